/*
 * Wires the consent form's buttons and decides whether the form stays up. Awake finds the toggle
 * and the buttons, Start hides the object when the stored consent reads as anything but 0, and
 * FirstStartGame stores that consent as 1 once the toggle is on.
 */
#include "game/core/panels/FirstStart.h"

#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/ui/PanelBinding.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/sdk/RuxAppApi.h"

namespace game {

FirstStart::FirstStart() {
    sendEvent = [](const std::string& event) { AdManager::Event(event); };
}

void FirstStart::Awake() {
    if (!hasRead) hasRead = gameObject().GetComponentInChildren<engine::Toggle>(true);
    BindButton(gameObject(), "Body/Enter", [this] { FirstStartGame(); });
    BindButton(gameObject(), "Body/Agree/UserAgreement", [this] { yhxy(); });
    BindButton(gameObject(), "Body/Agree/PrivacyPolicy", [this] { yszc(); });
}

void FirstStart::Start() {
    // A consent that does not read is asked for again; its value is kept aside.
    if (stored_record::ReadWhole("FirstStart", {.lowest = INT_MIN}) != 0)
        gameObject().SetActive(false);
}

void FirstStart::FirstStartGame() {
    if (!hasRead || !hasRead->isOn()) return;
    gameObject().SetActive(false);
    engine::PlayerPrefs::SetInt("FirstStart", 1);
    // Only a stored 1 sends the event, and it moves to 2 first, so a later pass finds 2 and sends
    // nothing.
    if (engine::PlayerPrefs::GetInt("PlayerNew", 0) == 1) {
        engine::PlayerPrefs::SetInt("PlayerNew", 2);
        if (sendEvent) sendEvent(analytics::kNewMain);
    }
}

void FirstStart::yhxy() {
    Rux::APP::Api::UserAgreement();
}

void FirstStart::yszc() {
    Rux::APP::Api::PrivacyPolicy();
}

}  // namespace game
