/*
 * Counts idle time and, when it runs out, shows one hint: a hand dragging between two slots, the
 * quick-buy object, or a hand dragging to the trash. Update drives it: FindHint chooses, MoveHand
 * builds either drag as an endless tween, and FollowEnds builds it again once an end has moved.
 * isPlaying holds the count while a hint is up, and Hide clears it on a pointer release.
 */
#include "game/racing/tutorial/GuideCompos.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "game/core/profile/GameData.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/racing/hub/GameController.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void GuideCompos::Update() {
    GameData* profile = GameData::Instance();
    GameController* hub = GameController::Instance();
    if (profile && profile->currentUserLevel <= GameData::kMaxUserLevel && !isPlaying) {
        // Leaves the whole update, so before the tutorial is done neither a release nor a moved
        // end is looked at here.
        if (!hub || hub->isGuide != 1) return;
        timer += engine::Time::deltaTime();
        if (timer >= kIdleSeconds) {
            timer = 0;
            FindHint();
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        timer = 0;
        Hide();
    }
    FollowEnds();
}

void GuideCompos::FollowEnds() {
    const engine::GameObject* from = handFrom_.get();
    const engine::GameObject* to = handTo_.get();
    if (!isPlaying || !sequence.IsActive() || !from || !to) return;
    // An exact compare is enough: both places were copied from these transforms, and MoveHand
    // stores the new ones, so one move causes one rebuild.
    if (from->transform().position() == handFromAt_ && to->transform().position() == handToAt_)
        return;
    MoveHand(*from, *to);
}

void GuideCompos::Hide() {
    sequence.Kill();
    isPlaying = false;
    Show(composHand, false);
    Show(quickBuy, false);
}

void GuideCompos::FindHint() {
    SlotPanel* grid = SlotPanel::Instance();
    if (!grid) return;
    composList.clear();
    for (Slot* s : grid->FindSameSlot())
        composList.emplace_back(s);
    if (composList.size() >= 2 && composList[0] && composList[1]) {
        MoveHand(composList[0]->gameObject(), composList[1]->gameObject());
        return;
    }
    if (grid->IsHaveEmptySlot()) {
        sequence.Kill();
        isPlaying = true;
        Show(composHand, false);
        Show(quickBuy, true);
        return;
    }
    // With no slot or no trash nothing starts and isPlaying stays false, so the search runs again
    // after another 5 s.
    Slot* lowest = grid->FindMinCarSlot();
    engine::CanvasGroup* trash = grid->trashObj.get();
    if (lowest && trash) MoveHand(lowest->gameObject(), trash->gameObject());
}

void GuideCompos::MoveHand(const engine::GameObject& from, const engine::GameObject& to) {
    engine::GameObject* hand = composHand.get();
    if (!hand) return;
    isPlaying = true;
    hand->SetActive(true);
    const engine::Vector3 a = from.transform().position();
    const engine::Vector3 b = to.transform().position();
    handFrom_ = &from, handTo_ = &to;
    handFromAt_ = a, handToAt_ = b;
    hand->transform().setPosition(a);
    // Two live loops would pull the hand to different places, so the old one goes first.
    sequence.Kill();
    sequence =
        engine::Sequence::Create()
            .Append(
                engine::Tween::Move(hand->transform(), b, 1.0f).SetEase(engine::Ease::InOutQuart))
            .AppendInterval(0.5f)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetLink(*this);
    Show(quickBuy, false);
}

}  // namespace game
