#include "game/core/RatePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Widgets.h"

namespace game {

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

void RatePanel::Rate() {
    if (sendEvent) sendEvent("goodRate");
    engine::PlayerPrefs::SetInt("hasRate", 1);
    if (rateGame) rateGame();
    OnExit();
}

}  // namespace game
