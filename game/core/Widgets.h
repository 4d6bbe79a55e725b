#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

// Stand-ins for the UI toolkit's widgets, holding exactly the state the panels of this folder
// read and write. Positions are canvas units (720 x 1280, origin at the centre, y up) in the
// objects' local positions; sizes and colours are what a renderer would draw.

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Rgba&) const = default;
};

// Group opacity of an object and everything below it.
class OpacityGroup : public engine::Component {
  public:
    float alpha = 1;
};

// A filled rounded box.
class Box : public engine::Component {
  public:
    float width = 100, height = 100;
    Rgba color;
    float radius = 24;
};

class Label : public engine::Component {
  public:
    std::string text;
    int fontSize = 32;
    Rgba color{0.114f, 0.165f, 0.227f, 1};  // dark slate
};

class PressButton : public engine::Component {
  public:
    std::vector<std::function<void()>> onClick;
    bool interactable = true;
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    // A press: runs the listeners when the button can be pressed.
    void Click();
};

class CheckBox : public engine::Component {
  public:
    bool isOn = false;
};

class TextField : public engine::Component {
  public:
    std::string text;
    // Longest text in characters (code points); 0 for no limit. Typing stops at the limit, but
    // code may still put a longer text into the field.
    int characterLimit = 0;
};

// Pressing the button found at a "/"-separated path below `root`; false when there is none.
bool ClickAt(engine::GameObject& root, std::string_view path);

}  // namespace game
