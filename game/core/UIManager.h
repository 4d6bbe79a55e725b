#pragma once

#include <map>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/BasePanel.h"
#include "game/core/PanelType.h"

namespace game {

// The only way to reach a panel: made from its template under "Canvas/Panel" the first time it
// is asked for, then kept for the run.
class UIManager {
  public:
    static UIManager& Instance();

    // The panel of the type, loading it first if needed; null (with a log line) when it cannot
    // be loaded.
    BasePanel* GetPanel(PanelType type);
    template <class T>
    T* GetPanel(PanelType type) {
        return dynamic_cast<T*>(GetPanel(type));
    }
    // Whether a panel of the type has been loaded; never loads.
    bool IsGetPanel(PanelType type) const;
    // The panel root "Canvas/Panel" of the current scene, or null.
    engine::Transform* CanvasTransform();

    // Forgets every panel (a new scene).
    void Reset();

  private:
    std::map<PanelType, engine::Ref<BasePanel>> panelDic_;
    engine::Ref<engine::GameObject> canvas_;
};

}  // namespace game
