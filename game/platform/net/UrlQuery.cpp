/*
 * Percent-encodes a text byte by byte, so a UTF-8 character of several bytes becomes several %XX
 * groups.
 */
#include "game/platform/net/UrlQuery.h"

namespace game::platform {

std::string EncodeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (char c : value) {
        // Unsigned, since a negative char would index outside kHex: byte 0xC3 gives digits 12 and
        // 3, "%C3".
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                     (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                     byte == '~';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace game::platform
