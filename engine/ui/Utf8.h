#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Code points of a UTF-8 text; each malformed byte becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
void Append(std::string& out, char32_t cp);
std::string Encode(const std::vector<char32_t>& cps);
bool IsValid(std::string_view text);
// The text with malformed bytes replaced by U+FFFD.
std::string Sanitize(std::string_view text);
size_t Length(std::string_view text);  // in code points
// The first `count` code points.
std::string Prefix(std::string_view text, size_t count);
// Drops the last code point.
std::string DropLast(std::string_view text);
// Ideographs, kana, hangul and full-width forms: the glyphs as wide as they are high.
bool IsWide(char32_t cp);

}  // namespace engine::utf8
