/*
 * Lets the player keep, type or draw a name. Start shows the stored name; Submit either saves the
 * typed text or hands it to Refuse, while RandomName saves its pick at once, without waiting for
 * Submit. The name goes on to the outside through setPlayName and the ad through showInsert, both
 * skipped when empty.
 */
#include "game/core/NamePanel.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/NameCreater.h"
#include "game/core/TipManager.h"
#include "game/platform/QvAdManager.h"

namespace game {

NamePanel::NamePanel() {
    showInsert = [] {
        if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowInsert();
    };
}

void NamePanel::Awake() {
    if (!inputField) inputField = gameObject().GetComponentInChildren<TextField>(true);
    engine::Transform& root = gameObject().transform();
    if (auto* t = root.Find("Body/Submit"))
        if (auto* b = t->gameObject().GetComponent<PressButton>())
            b->AddListener([this] { Submit(); });
    if (auto* t = root.Find("Body/Random"))
        if (auto* b = t->gameObject().GetComponent<PressButton>())
            b->AddListener([this] { RandomName(); });
}

void NamePanel::Start() {
    std::string name = NameCreater::GetPlayerName();
    if (inputField) inputField->text = name;
    engine::Log::Info("-----------------------------------" + name);
    PlayName(name);
}

void NamePanel::PlayName(const std::string& name) {
    if (setPlayName) setPlayName(name);
}

// Puts the field and the setPlayName listener back to the stored name, so the rejected text does
// not stay in the field.
void NamePanel::Refuse(std::string_view toast) {
    TipManager::Toast(toast);
    std::string stored = NameCreater::GetPlayerName();
    if (inputField) inputField->text = stored;
    PlayName(stored);
}

void NamePanel::Submit() {
    if (!inputField) return;
    const std::string text = inputField->text;
    // The checks stop at the first failure, so a submit gives at most one toast, and only a text
    // that passes all three is saved and followed by the ad.
    if (text.empty()) return Refuse(kEmptyToast);
    // The field stops typing at its limit, but a pasted or code-set text can pass it.
    if (inputField->characterLimit > 0 &&
        CountCharacters(text) > static_cast<size_t>(inputField->characterLimit))
        return Refuse(kTooLongToast);
    if (NameCreater::CheckInSensitiveList(text)) return Refuse(kSensitiveToast);
    NameCreater::SetPlayerName(text);
    PlayName(text);
    if (showInsert) showInsert();
}

void NamePanel::RandomName() {
    std::vector<std::string> names = NameCreater::GetName(1, 0);
    // With no name left, the field and the stored name stay as they are.
    if (names.empty()) {
        engine::Log::Warning("no list name left for a random name");
        return;
    }
    if (inputField) inputField->text = names.front();
    NameCreater::SetPlayerName(names.front());
}

}  // namespace game
