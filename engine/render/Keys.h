#pragma once

#include <string>
#include <string_view>

namespace engine {

// The keys the game and the script driver name. Letters and digits map to themselves.
enum class Key {
    Unknown,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
};

// "Space", "Escape" (or "Esc"), "Return" (or "Enter"), "F11", "A".."Z", "0".."9", arrow names;
// case does not matter. Key::Unknown for anything else.
Key KeyFromName(std::string_view name);
std::string KeyName(Key key);

}  // namespace engine
