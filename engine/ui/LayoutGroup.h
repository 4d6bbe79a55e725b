#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A component that places its object's children. The canvas runs every enabled one, parents
// before children, in UpdateLayout (every frame, and before the pointer is tested).
class LayoutGroup : public Component {
  public:
    virtual void ApplyLayout() = 0;
};

}  // namespace engine
