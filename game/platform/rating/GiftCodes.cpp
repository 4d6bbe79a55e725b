/*
 * Decides whether a typed gift code pays and what it pays. CheckCode splits the text by
 * characters, matches the prefix against the settings, reads the number and then looks up the mark
 * of that kind. It only reads the marks: the caller has to pay out RewardOf the kind and store the
 * used mark, or the same kind would pass again.
 */
#include "game/platform/rating/GiftCodes.h"

#include <optional>
#include <vector>

namespace game {
namespace {

constexpr const char* kEmpty = "兑换码不能为空";
constexpr const char* kInvalid = "无效的兑换码";
constexpr const char* kUsed = "该兑换码已失效";

// Byte offsets where each UTF-8 character starts, the end included; nothing for a text that is
// not well-formed UTF-8.
std::optional<std::vector<size_t>> CharacterStarts(std::string_view text) {
    std::vector<size_t> starts;
    size_t i = 0;
    while (i < text.size()) {
        starts.push_back(i);
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length; 0 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return std::nullopt;
        }
        i += length;
    }
    starts.push_back(text.size());
    return starts;
}

// The six characters as a number, when they are all ASCII digits.
std::optional<int> CodeNumber(std::string_view digits) {
    // This counts bytes, so six characters of which one is multi-byte are refused. Six digits
    // reach at most 999999, which fits an int.
    if (digits.size() != GiftCodes::kNumberLength) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

GiftCodes::Settings& GiftCodes::settings() {
    static Settings s;
    return s;
}

GiftCodes::Reward GiftCodes::RewardOf(int kind) {
    switch (kind) {
        case 1:
            return {true, 10000, "恭喜获得10K金币"};
        case 2:
            return {false, 10, "恭喜获得10钻石"};
        case 3:
            return {false, 20, "恭喜获得20钻石"};
        default:
            return {};
    }
}

GiftCodes::Check GiftCodes::CheckCode(std::string_view code, std::string_view marks) {
    if (code.empty()) return {0, kEmpty};
    auto starts = CharacterStarts(code);
    // The starts include the end of the text, so a code of 11 characters has 12 entries.
    if (!starts || starts->size() != kPrefixLength + kNumberLength + 1) return {0, kInvalid};
    const size_t split = (*starts)[kPrefixLength];
    std::string_view prefix = code.substr(0, split);
    std::optional<int> number = CodeNumber(code.substr(split));
    if (!number) return {0, kInvalid};
    int kind = 0;
    for (int k = 0; k < kKinds; ++k) {
        // The loop runs on after a match, so if two kinds shared a prefix the higher kind would
        // win.
        if (settings().prefixes[k] == prefix) kind = k + 1;
    }
    if (kind == 0 || *number < 1) return {0, kInvalid};
    const size_t mark = static_cast<size_t>(kind - 1);
    // For kind 2 the second letter decides: "nyn" refuses it, "yny" pays it. Marks too short to
    // hold the letter count as used.
    if (mark >= marks.size() || marks[mark] != 'n') return {0, kUsed};
    return {kind, ""};
}

std::string GiftCodes::NormaliseMarks(std::string_view stored) {
    bool letters = stored.size() == kKinds;
    for (char c : stored)
        letters = letters && (c == 'n' || c == 'y');
    // "ynn" is kept as it is, while "yn" or "ynx" becomes "yyy".
    return std::string(letters ? stored : kUsedMarks);
}

}  // namespace game
