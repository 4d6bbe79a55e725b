#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "game/platform/sdk/JsonText.h"

namespace game::platform {

// Walks the objects of a JSON list text (`what` names it in errors and the log). `keep` reads one
// object and says whether it was kept; once `most` were kept the rest of the list is dropped
// unread, with a log line. Throws JsonError for a text that is not a list or an entry before
// that point that is not an object, and passes on what `keep` throws.
void ReadObjectList(std::string_view text, std::string_view what, size_t most,
                    const std::function<bool(const Json& object)>& keep);

}  // namespace game::platform
