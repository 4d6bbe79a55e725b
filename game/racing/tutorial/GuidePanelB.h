#pragma once

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class Slot;

// The merge tutorial's overlay on the main screen: a guided quick buy ("GuideAnimB1"), then a
// guided merge of the grid's first two cells ("GuideAnimB2"), lifted above the overlay for it.
// The first completed merge ends the tutorial for good ("IsGuide" 1) and opens the sign-in
// calendar when it is due.
class GuidePanelB : public engine::Component {
  public:
    // Scene values, set by the template.
    engine::Ref<engine::Animation> anim;
    std::vector<engine::Ref<engine::GameObject>> anim1Objs, anim2Objs;
    engine::Ref<engine::Button> quickBuyBtn;
    // The grid cells lifted above the overlay during the guided merge.
    std::vector<engine::Ref<Slot>> guideSlots;

    void Start() override;

    // Shown each time the main screen shows while the tutorial is not done.
    void PlayGuideBAnim();
    // The overlay's quick-buy button: the tutorial buy, then the guided merge.
    void QuickBuyBtnClick();
    // A merge completed while the tutorial is not done.
    void EndGuide();

  private:
    // The merge clip from the lifted cells' places: the hand drags from the first to the second.
    void DrawMergeClip();
    struct Lifted {
        engine::Ref<engine::GameObject> parent;
        int sibling = 0;
    };
    std::vector<Lifted> lifted_;
    bool bound_ = false;
};

}  // namespace game
