/*
 * Converts between UTF-8 bytes and code points. Decode, IsValid, Length and Prefix step through
 * text with Next, which consumes at least one byte, so their loops end and they agree on what
 * counts as one code point, malformed bytes included.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at `i`; returns its length in bytes (1 for a malformed byte).
size_t Next(std::string_view s, size_t i, char32_t& cp) {
    // Unsigned because a plain char may be negative, and bytes from 0x80 up would then pass as
    // ASCII.
    auto b = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        // min is the smallest value that needs this many bytes; the check after the loop uses it
        // to refuse overlong forms.
        len = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, cp = b & 0x07, min = 0x10000;
    } else {
        cp = kReplacement;
        return 1;
    }
    // A sequence cut off by the end costs only its lead byte, so a trailing E4 B8 yields two
    // replacements.
    if (i + len > s.size()) {
        cp = kReplacement;
        return 1;
    }
    for (size_t k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            cp = kReplacement;
            return 1;
        }
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms, values past Unicode's end and surrogates. C0 80 gives 0, below 0x80,
    // so both bytes are replaced separately.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacement;
        return 1;
    }
    return len;
}
}  // namespace

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    // Enough for any input, since a code point takes at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        i += Next(text, i, cp);
        out.push_back(cp);
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Encode(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t cp : cps)
        Append(out, cp);
    return out;
}

bool IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t n = Next(text, i, cp);
        // A real U+FFFD in the text is three bytes long, so a length of 1 marks a malformed byte.
        if (cp == kReplacement && n == 1 && static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
        i += n;
    }
    return true;
}

std::string Sanitize(std::string_view text) {
    return IsValid(text) ? std::string(text) : Encode(Decode(text));
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) {
        char32_t cp;
        i += Next(text, i, cp);
    }
    return n;
}

// Cuts the original bytes, so malformed ones are kept rather than replaced; a count past the end
// returns the whole text.
std::string Prefix(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) {
        char32_t cp;
        i += Next(text, i, cp);
    }
    return std::string(text.substr(0, i));
}

// Counts from the start, so a malformed last byte is dropped alone.
std::string DropLast(std::string_view text) {
    size_t n = Length(text);
    return n == 0 ? std::string() : Prefix(text, n - 1);
}

bool IsWide(char32_t cp) {
    // The range ending at 0xFF60 leaves out the half-width katakana that follow.
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace engine::utf8
