#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"

namespace game {

// The consent screen of the very first start: it blocks the game until the read-and-agree box
// is ticked and the enter button pressed, and hides itself on every later start. A stored
// consent ("FirstStart") that does not read is asked for again, its value kept aside.
class FirstStart : public engine::Component {
  public:
    engine::Ref<engine::Toggle> hasRead;

    // The analytics event sink (the ad service's by default).
    std::function<void(const std::string& event)> sendEvent;

    FirstStart();

    void Awake() override;
    void Start() override;

    // Enters the game when the box is ticked; otherwise nothing happens and nothing is stored.
    void FirstStartGame();
    void yhxy();  // user agreement
    void yszc();  // privacy policy
};

}  // namespace game
