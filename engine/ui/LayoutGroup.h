#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// A component that places its object's children. The canvas runs every enabled one, parents
// before children, in UpdateLayout (every frame, and before the pointer is tested), when
// anything below the canvas changed since its last layout: a transform written, an object
// switched on or off, a child added, removed or reordered, a rectangle resized, a component
// added or removed, a group's settings changed. A layout whose result depends on anything
// else calls SetLayoutDirty when that changes.
class LayoutGroup : public Component {
  public:
    ~LayoutGroup() override;
    virtual void ApplyLayout() = 0;
    // The groups that are enabled and active now, in no order: what the canvas walks for, so
    // that a frame whose UI has none walks nothing.
    static const std::vector<LayoutGroup*>& Enabled();

    // They keep the list above: a group is listed while it is enabled and active.
    void OnEnable() final;
    void OnDisable() final;

    // Has the canvas run the layouts again at its next update.
    void SetLayoutDirty();

  protected:
    // The rectangles a layout places: the active children that have one, in child order.
    std::vector<RectTransform*> LaidOutChildren();
};

}  // namespace engine
