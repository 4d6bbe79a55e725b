/*
 * Keeps a widget's pressed flag and shows its state as a tint on a target graphic. State changes
 * end in ApplyTint, which works out the tint afresh from that flag and IsInteractable. Changes
 * from outside, such as a new parent, come in through RefreshTint, which skips widgets that are
 * not active and enabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    // The flag tells a target set to null, which means no tint, from one not set at all.
    return targetSet_ ? target_.get() : gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

void Selectable::setTargetGraphic(Graphic* g) {
    target_ = Ref<Graphic>(g);
    targetSet_ = true;
    ApplyTint();
}

void Selectable::setColors(const ColorBlock& c) {
    colors_ = c;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsInteractable()) {
        g->setTint(colors_.disabled);
    } else {
        g->setTint(pressed_ ? colors_.pressed : colors_.normal);
    }
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnTransformParentChanged() {
    RefreshTint();
}

void Selectable::RefreshTint() {
    if (isActiveAndEnabled()) ApplyTint();
}

void Selectable::RefreshTintsBelow(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (Selectable* s : object.GetComponentsInChildren<Selectable>())
        s->RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press on a blocked widget leaves the flag clear, so the disabled tint stays.
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

}  // namespace engine
