#include "engine/render/Keys.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct Named {
    const char* name;
    Key key;
};
constexpr Named kNames[] = {
    {"space", Key::Space},   {"escape", Key::Escape}, {"esc", Key::Escape},
    {"return", Key::Return}, {"enter", Key::Return},  {"backspace", Key::Backspace},
    {"tab", Key::Tab},       {"left", Key::Left},     {"right", Key::Right},
    {"up", Key::Up},         {"down", Key::Down},     {"f11", Key::F11},
};

}  // namespace

Key KeyFromName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Named& n : kNames) {
        if (lower == n.name) return n.key;
    }
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (lower[0] - 'a'));
    }
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (lower[0] - '0'));
    }
    return Key::Unknown;
}

std::string KeyName(Key key) {
    int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(Key::A)));
    if (key >= Key::Num0 && key <= Key::Num9) {
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(Key::Num0)));
    }
    switch (key) {
        case Key::Space:
            return "Space";
        case Key::Escape:
            return "Escape";
        case Key::Return:
            return "Return";
        case Key::Backspace:
            return "Backspace";
        case Key::Tab:
            return "Tab";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::F11:
            return "F11";
        default:
            return "Unknown";
    }
}

}  // namespace engine
