/*
 * Makes panels on demand and remembers them by type. GetPanel returns the remembered panel, or
 * instantiates the template "UI/" plus the type's name under the canvas and stores its BasePanel.
 * Both the panels and the canvas are held as Refs, which are tested before use.
 */
#include "game/core/UIManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace game {

UIManager& UIManager::Instance() {
    static UIManager manager;
    return manager;
}

engine::Transform* UIManager::CanvasTransform() {
    // Looked up again as long as no canvas is held, so a call made before the scene has one does
    // no lasting harm.
    if (!canvas_) {
        engine::Scene* scene = engine::Scene::Current();
        if (scene) canvas_ = scene->Find("Canvas/Panel");
    }
    return canvas_ ? &canvas_->transform() : nullptr;
}

BasePanel* UIManager::GetPanel(PanelType type) {
    auto it = panelDic_.find(type);
    if (it != panelDic_.end() && it->second) return it->second.get();
    engine::Scene* scene = engine::Scene::Current();
    const std::string path = "UI/" + std::string(ToString(type));
    if (!scene) {
        engine::Log::Error("Panel " + path + " asked for without a scene");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*scene, path, CanvasTransform(), false);
    if (!object) return nullptr;
    BasePanel* panel = object->GetComponent<BasePanel>();
    if (!panel) {
        engine::Log::Error("Panel template " + path + " carries no panel component");
        return nullptr;
    }
    // A destroyed panel's stale entry is replaced, so a type never has two entries.
    panelDic_[type] = panel;
    return panel;
}

bool UIManager::IsGetPanel(PanelType type) const {
    // Tests for the entry alone, not whether its Ref still holds a panel.
    return panelDic_.count(type) != 0;
}

void UIManager::Reset() {
    panelDic_.clear();
    canvas_.reset();
}

}  // namespace game
