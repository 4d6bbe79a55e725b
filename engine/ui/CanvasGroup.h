#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

class GameObject;

// Fades, locks or hides from the pointer a whole subtree. Alpha multiplies down the hierarchy
// and reads back exactly as set; `interactable` off disables the widgets below; `blocksRaycasts`
// off lets the pointer pass through everything below. The widgets below are re-tinted whenever
// the group's say on interaction changes (its flags, its enabling, its destruction).
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // Stops the groups above from applying here.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on);

    // Enabled and not destroyed: the group has its say on what lies below.
    bool applies() const { return enabled() && !gone_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the enabled groups on and above an object make of it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

  private:
    void WidgetsBelowChanged();

    bool gone_ = false;  // destroyed: no longer applies, though still on its object
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
