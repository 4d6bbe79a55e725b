#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The row of counters (coins, diamonds, the third currency) a pop-up shows over its card, kept
// on the pop-up's root. Pop-ups open over one another and each card is of its own height, so
// only the front one's row shows: a row behind would peek out above or below it. The shown row
// reads the profile's totals every frame, so a total spent or earned in the pop-up in front
// never leaves an old figure on the screen.
class CounterStrip : public engine::Component {
  public:
    // The row itself and its texts (the coin text may be absent).
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::Text> coin, diamond, currency;

    void LateUpdate() override;

    // True when an active pop-up with its own row lies in front of this one: a later sibling
    // under the same parent, as those are drawn later.
    bool Covered() const;

  private:
    void Refresh();
};

}  // namespace game
