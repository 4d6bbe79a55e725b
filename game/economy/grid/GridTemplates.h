#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

// The templates of the merge grid: "UI/CarItem" (a car view), "UI/Slot" (a cell) and
// "UI/MergeGrid" (the grid with its trash cell, burst effect, merge animation and the floating
// copy of a dragged car), with the pictures they show. The main screen puts the grid in its
// middle. Safe to call more than once.
void RegisterMergeGridTemplates();

// A short burst each time its object is activated: it grows and fades, then hides itself.
class BurstEffect : public engine::Component {
  public:
    static constexpr float kSeconds = 0.4f;
    void OnEnable() override;

  private:
    engine::Tween scale_, fade_;
};

}  // namespace game
