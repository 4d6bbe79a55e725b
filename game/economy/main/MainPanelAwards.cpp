/*
 * Runs two timed displays of the main screen, the air-drop bubble and the prize banner. The bubble
 * cycles through wait, pop, pulse and shrink, each stage started by the timer or tween before it;
 * a press cuts the cycle short and begins the next wait itself. The banner is driven by
 * lotteryGift, which is consumed when shown. Callbacks hold Refs and test them, since the objects
 * may be gone when they fire.
 */
#include <string>

#include "engine/tween/Tween.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/PopAnimation.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/platform/ads/QvAdManager.h"

// The main screen's air-drop bubble and its prize banner.
namespace game {
namespace {

constexpr float kBubbleScale = 0.8f;
constexpr float kPulseSeconds = 0.3f;
// Even, so the yoyo between 0.8 and 1 finishes back at 0.8, where the closing shrink picks up.
constexpr int kPulseLoops = 100;

}  // namespace

void MainPanel::WaitAirBag() {
    engine::Ref<MainPanel> self(this);
    TimerManager::AddDelayTimer(kAirBagTimer, kAirBagSeconds,
                                TimerManagerHandler(*this, [self](const TimerArgs&) {
                                    if (self) self->AddAirBag();
                                }));
}

void MainPanel::AddAirBag() {
    engine::GameObject* bubble = airBag.get();
    if (!bubble) return;
    engine::Transform& t = bubble->transform();
    // Ends a shrink or pulse still running on this transform, which would otherwise fight the new
    // pop from zero.
    engine::Tween::Kill(t);
    t.setLocalScale({0, 0, 0});
    bubble->SetActive(true);
    engine::Ref<MainPanel> self(this);
    engine::Ref<engine::GameObject> ref(bubble);
    engine::Tween::Scale(t, kBubbleScale, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([self, ref] {
            if (!ref) return;
            // 100 passes of 0.3 s on the game clock: 30 s of pulsing, then it goes.
            engine::Tween::Scale(ref->transform(), 1, kPulseSeconds)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(kPulseLoops, engine::LoopType::Yoyo)
                .OnComplete([self, ref] {
                    if (!ref) return;
                    engine::Tween::Scale(ref->transform(), 0, kPopSeconds)
                        .SetEase(engine::Ease::InBack)
                        .SetUpdate(true)
                        .OnComplete([self, ref] {
                            if (ref) ref->SetActive(false);
                            if (self) self->WaitAirBag();
                        });
                });
        });
    QvAdManager::Event("findairz");
}

void MainPanel::ClickAirBag() {
    engine::GameObject* bubble = airBag.get();
    if (!bubble) return;
    // Stops the pop or pulse, so that it no longer scales the bubble against the shrink below.
    engine::Tween::Kill(bubble->transform());
    engine::Ref<engine::GameObject> ref(bubble);
    engine::Tween::Scale(bubble->transform(), 0, kPopSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([ref] {
            if (ref) ref->SetActive(false);
            if (BasePanel* panel = UIManager::Instance().GetPanel(PanelType::AirBagPanel))
                panel->OnEnter();
        });
    // Counted from the press, not from the closing of the panel.
    WaitAirBag();
}

void MainPanel::CheckShowAwardRoot() {
    if (lotteryGift < 0) return;
    auto showOnly = [this](const std::vector<engine::Ref<engine::GameObject>>& entries) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (engine::GameObject* o = entries[i].get())
                o->SetActive(static_cast<int>(i) == lotteryGift);
    };
    showOnly(rewardTexts);
    showOnly(rewardGos);
    engine::GameObject* banner = awardPanel.get();
    if (banner) banner->SetActive(false);
    // Drops the previous banner's timer: a prize shown 1.5 s after another would otherwise be
    // hidden after 0.5 s.
    TimerManager::Destroy(kAwardTimer);
    // Cleared only after showOnly has compared it with the entries, and even without a banner, so
    // a prize is never announced twice.
    lotteryGift = -1;
    if (!banner) return;
    banner->SetActive(true);
    engine::Ref<engine::GameObject> ref(banner);
    TimerManager::AddDelayTimer(kAwardTimer, kAwardSeconds,
                                TimerManagerHandler(*this, [ref](const TimerArgs&) {
                                    if (ref) ref->SetActive(false);
                                }));
}

}  // namespace game
