#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The rules of gift codes. A code is 11 characters: one of the three kind prefixes (5
// characters, compared exactly) and 6 ASCII digits reading 000001 to 999999. Each kind pays
// once per install; the marks text holds one letter per kind, "y" once used.
class GiftCodes {
  public:
    static constexpr int kKinds = 3;
    static constexpr int kPrefixLength = 5;
    static constexpr int kNumberLength = 6;

    // The build's kind prefixes, in kind order (kind 1 first).
    struct Settings {
        std::array<std::string, kKinds> prefixes = {"ZVCOI", "ZVDIA", "ZVDIB"};
    };
    static Settings& settings();

    struct Reward {
        bool coins = false;  // coins, else diamonds
        int amount = 0;
        const char* toast = "";
    };
    // Kind 1: 10,000 coins; kind 2: 10 diamonds; kind 3: 20 diamonds.
    static Reward RewardOf(int kind);

    // The outcome of a code against the marks: the kind it pays (1 to 3), or 0 and the refusal
    // to show ("兑换码不能为空", "无效的兑换码", "该兑换码已失效").
    struct Check {
        int kind = 0;
        std::string refusal;
    };
    static Check CheckCode(std::string_view code, std::string_view marks);

    // The stored marks when they are one "n" or "y" per kind, as the game writes them; any other
    // text is damaged and reads as every kind used (kUsedMarks): it may have named any kind, and
    // a used kind read as unused would pay twice.
    static std::string NormaliseMarks(std::string_view stored);
    static constexpr std::string_view kUnusedMarks = "nnn";
    static constexpr std::string_view kUsedMarks = "yyy";
};

}  // namespace game
