#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// Catches clicks on its element: `position` becomes the click's offset from the element's
// pivot, in units of a 720 x 1280 reference screen, and `onClick` runs.
class IPointer : public engine::Component, public engine::IPointerClickHandler {
  public:
    engine::Vector2 position{0, 0};
    std::function<void()> onClick;

    void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace game
