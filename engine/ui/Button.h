#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable widget: a press and release over it (with no drag between) runs onClick, unless
// it is not interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;
    // Runs onClick as a click would (it honours interactable).
    void Press();

  private:
    UiEvent<> onClick_;
};

}  // namespace engine
