/*
 * Connects the rating pop-up's two buttons to event reports, the stored "hasRate" flag and
 * closing. Reporting and the store page are replaceable callbacks, skipped when empty.
 */
#include "game/core/RatePanel.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Widgets.h"
#include "game/platform/QvAdManager.h"

namespace game {

RatePanel::RatePanel() {
    sendEvent = [](const std::string& event) { AdManager::Event(event); };
    rateGame = [] { engine::Log::Info("rate: no store page on this platform"); };
}

void RatePanel::Awake() {
    engine::Transform& root = gameObject().transform();
    if (auto* t = root.Find("Body/Rate"))
        if (auto* b = t->gameObject().GetComponent<PressButton>())
            b->AddListener([this] { Rate(); });
    if (auto* t = root.Find("Body/CloseBtn"))
        if (auto* b = t->gameObject().GetComponent<PressButton>())
            b->AddListener([this] { CloseBtnClick(); });
}

void RatePanel::OnExit() {
    if (sendEvent) sendEvent("closeRate");
    gameObject().SetActive(false);
}

// Closes through OnExit, so one rating sends "goodRate" and then "closeRate"; a count of
// "closeRate" includes players who rated.
void RatePanel::Rate() {
    if (sendEvent) sendEvent("goodRate");
    engine::PlayerPrefs::SetInt("hasRate", 1);
    if (rateGame) rateGame();
    OnExit();
}

}  // namespace game
