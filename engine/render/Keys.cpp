/*
 * Translates between key codes and their names, both ways. Special keys come from one table, while
 * letters and digits are worked out by their distance from KeyCode::A and KeyCode::Alpha0, which
 * relies on those codes running without gaps. Names are compared in lower case, and what neither
 * way knows becomes KeyCode::None or "None".
 */
#include "engine/render/Keys.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

struct Named {
    const char* name;
    KeyCode key;
};
// A key may stand here under several names. KeyName returns the first match, so the preferred name
// goes before its aliases: KeyCode::Escape gives "Escape", not "Esc".
constexpr Named kNames[] = {
    {"Space", KeyCode::Space},   {"Escape", KeyCode::Escape},  {"Esc", KeyCode::Escape},
    {"Return", KeyCode::Return}, {"Enter", KeyCode::Return},   {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},       {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow},
    {"Up", KeyCode::UpArrow},    {"Down", KeyCode::DownArrow}, {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
    std::string lower = Lower(name);
    for (const Named& n : kNames) {
        if (lower == Lower(n.name)) return n.key;
    }
    // A single letter counts from A: "D" is lowered to 'd', 'd' - 'a' is 3, and the result is the
    // code three after KeyCode::A.
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower[0] - 'a'));
    }
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
    }
    return KeyCode::None;
}

std::string KeyName(KeyCode key) {
    int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) {
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(KeyCode::A)));
    }
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) {
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(KeyCode::Alpha0)));
    }
    for (const Named& n : kNames) {
        if (n.key == key) return n.name;
    }
    return "None";
}

}  // namespace engine
