#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of a UTF-8 text; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
