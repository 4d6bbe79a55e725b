#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Pointer events as plain function slots, for objects that need no class of their own. Only the
// slots that are set make the object a receiver of their event.
class EventTrigger : public Component {
  public:
    using Slot = std::function<void(PointerEventData&)>;
    Slot onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onBeginDrag,
        onDrag, onEndDrag, onDrop;
};

}  // namespace engine
