/*
 * Leads a new player through a two-step guide drawn over the main screen. PlayGuideBAnim shows the
 * first set of objects; the buy button makes the guide's purchase, swaps to the second set and
 * lifts the first two grid slots into the overlay. EndGuide hands the slots back to the parents
 * noted in lifted_, records the guide as done and opens the sign-in.
 */
#include "game/racing/GuidePanelB.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/MainPanel.h"
#include "game/economy/Slot.h"
#include "game/economy/SlotPanel.h"
#include "game/racing/GameController.h"
#include "game/racing/RacingSeams.h"

namespace game {
namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on) {
    for (const auto& o : objects) {
        if (engine::GameObject* g = o.get()) g->SetActive(on);
    }
}

}  // namespace

void GuidePanelB::Start() {
    if (bound_) return;
    // PlayGuideBAnim calls Start itself, so the flag keeps a further call from adding a second
    // listener, with which one click would buy twice.
    bound_ = true;
    if (engine::Button* buy = quickBuyBtn.get())
        buy->onClick().AddListener([this] { QuickBuyBtnClick(); });
}

void GuidePanelB::PlayGuideBAnim() {
    Start();
    gameObject().SetActive(true);
    ShowAll(anim2Objs, false);
    ShowAll(anim1Objs, true);
    if (engine::Animation* a = anim.get()) a->Play("GuideAnimB1");
}

void GuidePanelB::QuickBuyBtnClick() {
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
        main->GuideBuy();
    ShowAll(anim1Objs, false);
    ShowAll(anim2Objs, true);
    SlotPanel* grid = SlotPanel::Instance();
    engine::Transform* above = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // Slots are lifted only while none are: on a second click their parent would already be the
    // overlay, and that would be noted as the place to return to.
    if (grid && above && lifted_.empty()) {
        for (size_t i = 0; i < 2 && i < grid->slotList.size(); ++i) {
            Slot* slot = grid->slotList[i].get();
            if (!slot) continue;
            guideSlots.emplace_back(slot);
            engine::Transform* from = slot->transform().parent();
            if (!from) continue;
            // Parent and index are read before the move, since SetParent changes both.
            lifted_.push_back({&from->gameObject(), slot->transform().GetSiblingIndex()});
            // Kept where it shows, but drawn above the overlay's dark layer.
            slot->transform().SetParent(above, true);
        }
    }
    if (engine::Animation* a = anim.get()) a->Play("GuideAnimB2");
}

void GuidePanelB::EndGuide() {
    for (size_t i = 0; i < guideSlots.size() && i < lifted_.size(); ++i) {
        Slot* slot = guideSlots[i].get();
        engine::GameObject* parent = lifted_[i].parent.get();
        if (!slot || !parent) continue;
        slot->transform().SetParent(&parent->transform(), true);
        slot->transform().SetSiblingIndex(lifted_[i].sibling);
    }
    guideSlots.clear();
    lifted_.clear();
    // Set in the running hub and in the stored preferences, so the guide counts as done both now
    // and after a restart.
    if (GameController* hub = GameController::Instance()) hub->isGuide = 1;
    engine::PlayerPrefs::SetInt(profile_keys::kIsGuide, 1);
    if (engine::Animation* a = anim.get()) a->Stop();
    gameObject().SetActive(false);
    racing::OpenSignIn();
}

}  // namespace game
