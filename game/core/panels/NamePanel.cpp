/*
 * Connects the name form to the stored name, the word check and the race hub. Start shows the
 * stored name and passes it on; Submit either stores the typed text or goes through Refuse, which
 * restores the stored name in the field and the hub. RandomName takes its name from the shared
 * list of NameCreater.
 */
#include "game/core/panels/NamePanel.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/panels/NameCreater.h"
#include "game/core/services/Seams.h"
#include "game/core/ui/PanelBinding.h"
#include "game/core/ui/TipManager.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {

NamePanel::NamePanel() {
    showInsert = [] {
        // The service is looked up at each call, so it may be created after the panel.
        if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowInsert();
    };
}

void NamePanel::Awake() {
    if (!inputField) inputField = gameObject().GetComponentInChildren<engine::InputField>(true);
    BindButton(gameObject(), "Body/Submit", [this] { Submit(); });
    BindButton(gameObject(), "Body/Random", [this] { RandomName(); });
}

void NamePanel::Start() {
    std::string name = NameCreater::GetPlayerName();
    if (inputField) inputField->setText(name);
    engine::Log::Info("-----------------------------------" + name);
    PlayName(name);
}

void NamePanel::PlayName(const std::string& name) {
    core::SetPlayName(name);
}

void NamePanel::Refuse(std::string_view toast) {
    TipManager::Toast(toast);
    std::string stored = NameCreater::GetPlayerName();
    if (inputField) inputField->setText(stored);
    PlayName(stored);
}

void NamePanel::Submit() {
    if (!inputField) return;
    const std::string text = inputField->text();
    // Every check returns before anything is stored, so a refused text leaves the stored name as
    // it was.
    if (text.empty()) return Refuse(kEmptyToast);
    // Whatever the field lets through (its limit may be off or longer), a name that does not
    // fit the name plates is refused rather than stored.
    if (CountCharacters(text) > static_cast<size_t>(kMaxNameCharacters))
        return Refuse(kTooLongToast);
    if (NameCreater::CheckInSensitiveList(text)) return Refuse(kSensitiveToast);
    NameCreater::SetPlayerName(text);
    PlayName(text);
    if (showInsert) showInsert();
}

void NamePanel::RandomName() {
    // GetName erases the current name from the shared list first, so repeated presses use the list
    // up. Once it is empty, the field and the stored name stay as they are.
    std::vector<std::string> names = NameCreater::GetName(1, 0);
    if (names.empty()) {
        engine::Log::Warning("no list name left for a random name");
        return;
    }
    if (inputField) inputField->setText(names.front());
    NameCreater::SetPlayerName(names.front());
}

}  // namespace game
