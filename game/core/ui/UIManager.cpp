/*
 * Makes panels on first request and caches them in one slot per type. GetPanel tries the slot,
 * then instantiates the template, checks that it carries a BasePanel and stores it. The slots hold
 * references that turn null when a panel is destroyed, so the next request builds a new one.
 */
#include "game/core/ui/UIManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace game {

UIManager::UIManager() {
    for (int i = 0; i < kPanelTypeCount; ++i) {
        auto type = static_cast<PanelType>(i);
        // TaskPanel, for example, becomes "UI/TaskPanel".
        panelPath_[type] = "UI/" + std::string(ToString(type));
    }
}

UIManager& UIManager::Instance() {
    static UIManager manager;
    return manager;
}

engine::Transform* UIManager::CanvasTransform() {
    if (!canvasTransform_) {
        if (engine::Scene* scene = engine::Scene::Current())
            canvasTransform_ = scene->Find("Canvas/Panel");
    }
    return canvasTransform_ ? &canvasTransform_->transform() : nullptr;
}

BasePanel* UIManager::GetPanel(PanelType type) {
    if (BasePanel* loaded = LoadedPanel(type)) return loaded;

    const std::string& path = panelPath_.at(type);
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("panel " + path + " asked for with no scene");
        return nullptr;
    }
    engine::Transform* root = CanvasTransform();
    // Only a warning: the null root is passed on and the panel is still made.
    if (!root) engine::Log::Warning("no panel root Canvas/Panel; " + path + " made at the top");
    engine::GameObject* object = engine::Instantiate(*scene, path, root, false);
    if (!object) return nullptr;
    BasePanel* panel = object->GetComponent<BasePanel>();
    // The useless copy is removed at once, so repeated requests do not pile up objects, and the
    // slot stays untouched for another try.
    if (!panel) {
        engine::Log::Error("template " + path + " carries no panel component");
        scene->DestroyImmediate(*object);
        return nullptr;
    }
    // A panel destroyed by other means leaves a dead entry; it is replaced, never doubled.
    Slot& slot = panels_.at(static_cast<size_t>(type));
    slot.loaded = true;
    slot.panel = panel;
    return panel;
}

bool UIManager::IsGetPanel(PanelType type) const {
    const size_t i = static_cast<size_t>(type);
    return i < panels_.size() && panels_[i].loaded;
}

void UIManager::Reset() {
    // Drops the references only; the panel objects themselves are not destroyed here.
    panels_ = {};
    canvasTransform_.reset();
}

}  // namespace game
