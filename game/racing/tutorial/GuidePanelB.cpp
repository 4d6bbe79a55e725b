/*
 * Leads the player through one purchase and one merge on the main screen. PlayGuideBAnim shows the
 * first step with its button over the real one; QuickBuyBtnClick makes the tutorial purchase,
 * moves two grid cells into the overlay and starts a hand clip measured from their places.
 * EndGuide gives the cells back to their parents, records the tutorial as done and closes the
 * overlay. guideSlots and lifted_ carry the cells between these two calls.
 */
#include "game/racing/tutorial/GuidePanelB.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/ads/SignInCalendar.h"
#include "game/racing/hub/GameController.h"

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
    bound_ = true;
    if (engine::Button* buy = quickBuyBtn.get())
        buy->onClick().AddListener([this] { QuickBuyBtnClick(); });
}

void GuidePanelB::PlayGuideBAnim() {
    // The listener has to be there before the overlay can be clicked; bound_ turns later calls
    // into nothing.
    Start();
    gameObject().SetActive(true);
    ShowAll(anim2Objs, false);
    ShowAll(anim1Objs, true);
    // The overlay's button lies over the main screen's quick buy, wherever the layout put it.
    auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel);
    engine::Button* target = main ? main->buyCatrItem.get() : nullptr;
    if (engine::Button* buy = quickBuyBtn.get(); buy && target)
        buy->transform().setPosition(target->transform().position());
    if (engine::Animation* a = anim.get()) a->Play("GuideAnimB1");
}

void GuidePanelB::QuickBuyBtnClick() {
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
        main->GuideBuy();
    ShowAll(anim1Objs, false);
    ShowAll(anim2Objs, true);
    SlotPanel* grid = SlotPanel::Instance();
    // Child 0 is the layer the template adds first for lifted cells; another first child would
    // take its place.
    engine::Transform* above = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // A second purchase before EndGuide finds lifted_ filled and leaves the cells alone; lifting
    // again would record the overlay's own layer as their parent.
    if (grid && above && lifted_.empty()) {
        for (size_t i = 0; i < 2 && i < grid->slotList.size(); ++i) {
            Slot* slot = grid->slotList[i].get();
            if (!slot) continue;
            guideSlots.emplace_back(slot);
            engine::Transform* from = slot->transform().parent();
            if (!from) continue;
            lifted_.push_back({&from->gameObject(), slot->transform().GetSiblingIndex()});
            // Kept where it shows, but drawn above the overlay's dark layer.
            slot->transform().SetParent(above, true);
        }
    }
    // Comes after the lift because it reads guideSlots, and before Play so that the clip starts
    // with the current places.
    DrawMergeClip();
    if (engine::Animation* a = anim.get()) a->Play("GuideAnimB2");
}

void GuidePanelB::DrawMergeClip() {
    engine::Animation* a = anim.get();
    if (!a || guideSlots.size() < 2 || !guideSlots[0] || !guideSlots[1] || anim2Objs.empty() ||
        !anim2Objs[0])
        return;
    engine::Transform& step = anim2Objs[0]->transform();
    engine::Transform* hand = step.Find("Hand");
    if (!hand) return;
    // The hand presses on the first cell, drags to the second, lifts and starts again.
    auto at = [&](Slot* s) {
        // The clip sets positions relative to the step, so the cell's world position is converted
        // first. A cell at (-100, 200) there puts the hand at (-70, 150).
        const engine::Vector3 p = step.InverseTransformPoint(s->transform().position());
        return engine::Vector4(p.x + 30, p.y - 50, 0, 0);
    };
    const engine::Vector4 from = at(guideSlots[0].get()), to = at(guideSlots[1].get());
    const std::string path = std::string(anim2Objs[0]->name()) + "/Hand";
    // One round lasts 1.6 s: pressed in by 0.3 s, dragged for 0.8 s, let go from 1.1 s to 1.3 s,
    // then at rest until the loop starts again.
    engine::AnimationClip clip{"GuideAnimB2", 1.6f, true, {}};
    clip.Track(path, engine::AnimationTrack::Property::AnchoredPosition,
               {{0, from}, {0.3f, from}, {1.1f, to}, {1.6f, to}});
    clip.Track(path, engine::AnimationTrack::Property::LocalScale,
               {{0, engine::Vector4(1)},
                {0.3f, engine::Vector4(0.85f)},
                {1.1f, engine::Vector4(0.85f)},
                {1.3f, engine::Vector4(1)}});
    a->AddClip(std::move(clip));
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
    // The hub's flag serves this run, and GuideCompos starts counting on it; the stored value
    // lasts beyond the run.
    if (GameController* hub = GameController::Instance()) hub->isGuide = 1;
    engine::PlayerPrefs::SetInt(profile_keys::kIsGuide, 1);
    if (engine::Animation* a = anim.get()) a->Stop();
    gameObject().SetActive(false);
    // The sign-in calendar opens when the player may sign today.
    QvAdManager* ads = QvAdManager::Instance();
    if (SignInCalendar* calendar = ads ? ads->qiandaoScript.get() : nullptr)
        calendar->ActiveQianDaoPanel();
}

}  // namespace game
