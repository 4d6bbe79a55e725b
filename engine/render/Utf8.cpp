/*
 * Decodes in one forward pass: the lead byte gives the sequence length, the continuation bytes add
 * six bits each, and a failed check yields U+FFFD for a single byte.
 */
#include "engine/render/Utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: C3 A9 gives 0xC3 & 0x1F = 3, then 3 <<
        // 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin refuses overlong forms, such as C0 80 for 0. Stepping one byte, not the whole
        // length, lets a good character after a cut sequence still decode.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
