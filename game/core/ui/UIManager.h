#pragma once

#include <array>
#include <map>
#include <string>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PanelType.h"

namespace game {

// The only way code reaches a panel. A panel is made from its template ("UI/" + the type's
// name) under the panel root "Canvas/Panel" the first time it is asked for, and kept for the
// rest of the run: every later request returns the same object with the state it had when it
// was last closed. Fetching never shows a panel; callers call OnEnter. Main thread only.
class UIManager {
  public:
    static UIManager& Instance();

    // The loaded panel of the type, loading it first if needed. Null, with a log line, when the
    // type has no template, the template carries no panel, or there is no scene.
    BasePanel* GetPanel(PanelType type);
    template <class T>
    T* GetPanel(PanelType type) {
        return As<T>(GetPanel(type));
    }
    // The panel of the type if it is loaded and alive, else null; never loads anything (for
    // code that only looks at a panel: one never loaded shows nothing).
    BasePanel* LoadedPanel(PanelType type) const {
        const size_t i = static_cast<size_t>(type);
        return i < panels_.size() ? panels_[i].panel.get() : nullptr;
    }
    template <class T>
    T* LoadedPanel(PanelType type) const {
        return As<T>(LoadedPanel(type));
    }
    // True once a panel of the type has been loaded; never loads anything.
    bool IsGetPanel(PanelType type) const;
    // The panel root "Canvas/Panel" of the current scene (looked up again once destroyed).
    engine::Transform* CanvasTransform();

    const std::map<PanelType, std::string>& panelPath() const { return panelPath_; }

    // Forgets every panel and the panel root; for a new scene.
    void Reset();

  private:
    UIManager();

    // The panel as a T: an exact type is one compare of type identities, where a cast walks the
    // class tree; anything else is left to the cast.
    template <class T>
    static T* As(BasePanel* panel) {
        if (!panel) return nullptr;
        if (typeid(*panel) == typeid(T)) return static_cast<T*>(panel);
        return dynamic_cast<T*>(panel);
    }

    struct Slot {
        bool loaded = false;  // stays set when the panel is destroyed by other means
        engine::Ref<BasePanel> panel;
    };
    // Indexed by the panel type: asked for several times a frame.
    std::array<Slot, kPanelTypeCount> panels_;
    std::map<PanelType, std::string> panelPath_;
    engine::Ref<engine::GameObject> canvasTransform_;
};

}  // namespace game
