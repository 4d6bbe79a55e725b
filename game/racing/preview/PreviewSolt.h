#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace game {

// The drop target of the garage preview on the main screen: a car dragged from the merge grid
// and dropped here becomes the preview car and the race car; it stays in its grid cell. The
// other pointer handlers are empty: they make the element take the pointer.
class PreviewSolt : public engine::Component,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IDropHandler,
                    public engine::IEndDragHandler {
  public:
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnDrop(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData&) override {}
};

}  // namespace game
