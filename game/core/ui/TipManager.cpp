/*
 * Shows each toast by copying a template, setting its text and moving it upward, with the end of
 * the move destroying the copy. Toast goes to the live component or, while there is none, queues
 * the text for the next Awake to show in order. The service pointer and the queue are static, so
 * they outlast any one component.
 */
#include "game/core/ui/TipManager.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

TipManager*& TipManager::instance() {
    static TipManager* service = nullptr;
    return service;
}

std::vector<std::string>& TipManager::waiting() {
    static std::vector<std::string> texts;
    return texts;
}

TipManager* TipManager::ins() {
    return instance();
}

void TipManager::Toast(std::string_view text) {
    if (TipManager* service = instance()) {
        service->ShowText(text);
        return;
    }
    auto& texts = waiting();
    // With 16 texts waiting, the newest is the one dropped.
    if (texts.size() >= kMaxWaiting) {
        engine::Log::Warning("toast dropped, too many waiting for the toast service: " +
                             std::string(text));
        return;
    }
    texts.emplace_back(text);
}

// Set at creation rather than at the first frame, so that toasts asked for in between show.
void TipManager::Awake() {
    instance() = this;
    // Taken out first, so the loop walks a list that nothing else can add to.
    auto texts = std::move(waiting());
    waiting().clear();
    for (auto& text : texts)
        ShowText(text);
}

void TipManager::OnDestroy() {
    // A later component may have taken over in its own Awake; destroying the older one must leave
    // it in place.
    if (instance() == this) instance() = nullptr;
}

void TipManager::ShowText(std::string_view text) {
    engine::Scene* s = scene();
    if (!s) return;
    engine::GameObject* copy = engine::Instantiate(*s, tipManeger, &transform(), false);
    if (!copy) return;
    if (auto* label = copy->GetComponentInChildren<engine::Text>(true)) {
        label->setText(text);
    } else {
        engine::Log::Warning("toast template " + tipManeger + " has no text");
    }
    engine::Ref<engine::GameObject> ref(copy);
    // The library's default ease, on the game clock: a paused game holds its toasts.
    engine::Tween::LocalMoveY(copy->transform(), kRise, kSeconds).OnComplete([ref] {
        if (ref && ref->scene()) ref->scene()->Destroy(*ref);
    });
    // Activated last, so the copy appears with its own text rather than the template's.
    copy->SetActive(true);
}

}  // namespace game
