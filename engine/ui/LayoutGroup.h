#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// A component that places its object's children. The canvas runs every enabled one, parents
// before children, in UpdateLayout (every frame, and before the pointer is tested).
class LayoutGroup : public Component {
  public:
    virtual void ApplyLayout() = 0;

  protected:
    // The rectangles a layout places: the active children that have one, in child order.
    std::vector<RectTransform*> LaidOutChildren();
};

}  // namespace engine
