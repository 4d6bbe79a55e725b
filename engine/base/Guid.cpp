/*
 * Draws 16 random bytes, stamps the version and variant bits into them and writes them as hex
 * text; the validity check looks at form alone.
 */
#include "engine/base/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace engine {

std::string Guid::NewText() {
    thread_local std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t word = device();
        for (size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    // Byte 6 supplies digits 13 and 14 of the text, so digit 13 is always 4: a random 0xA7 becomes
    // 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (uint8_t byte : bytes) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0F]);
    }
    return text;
}

// Version and variant digits are not checked, so 32 zeros pass.
bool Guid::IsValidText(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace engine
