/*
 * Handles the two ways out of the rating pop-up. Both end in OnExit, which reports the closing and
 * hides the object, so a press on the rate button sends the rate event and then the close event.
 */
#include "game/core/panels/RatePanel.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/PanelBinding.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/rating/RateApp.h"

namespace game {

RatePanel::RatePanel() {
    sendEvent = [](const std::string& event) { AdManager::Event(event); };
    rateGame = [] { RateApp::RateGame(); };
}

void RatePanel::Awake() {
    BindButton(gameObject(), "Body/Rate", [this] { Rate(); });
    BindButton(gameObject(), "Body/CloseBtn", [this] { CloseBtnClick(); });
}

void RatePanel::OnExit() {
    if (sendEvent) sendEvent(analytics::kCloseRate);
    gameObject().SetActive(false);
}

void RatePanel::Rate() {
    if (sendEvent) sendEvent(analytics::kGoodRate);
    // Stored before the store page opens: it records the press, not whether a rating was given.
    engine::PlayerPrefs::SetInt("hasRate", 1);
    if (rateGame) rateGame();
    OnExit();
    // Kept for the timer table's sake: nothing waits on it.
    TimerManager::AddTimer("waitRate", 1, [](const TimerArgs&) {});
}

}  // namespace game
