#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class Slot;

// The merge hint after the tutorial: after 5 s (scaled time) without a pointer release, a hand
// moves again and again from one car to an equal one; with no pair it shows the quick-buy hint
// when a cell is free, else it moves from the lowest car to the trash. Any release hides it
// and starts the wait again. It stays quiet before the tutorial is done and above player
// level 30. The hand follows its two objects: when they move (the window resized, F11), its loop
// starts again from where they are now.
class GuideCompos : public engine::Component {
  public:
    static constexpr float kIdleSeconds = 5;

    // Scene values, set by the template.
    engine::Ref<engine::GameObject> composHand;
    engine::Ref<engine::GameObject> quickBuy;

    bool isPlaying = false;
    float timer = 0;
    std::vector<engine::Ref<Slot>> composList;
    // A tween slot for the hand beside its looping sequence; nothing plays on it.
    engine::Tween handTweener;

    void Update() override;

  private:
    void FindHint();
    void MoveHand(const engine::GameObject& from, const engine::GameObject& to);
    // Moves the hand anew when either end of its loop is no longer where the loop was made.
    void FollowEnds();
    void Hide();

    engine::Sequence sequence;
    // The ends of the hand's loop and their places when it was made.
    engine::Ref<const engine::GameObject> handFrom_, handTo_;
    engine::Vector3 handFromAt_{0}, handToAt_{0};
};

}  // namespace game
