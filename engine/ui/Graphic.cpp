/*
 * Works out the colour a graphic is drawn with and, when the graphic is enabled, has the
 * selectable widgets on its object refresh their tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

Color Graphic::RenderColor() const {
    float groupAlpha = CanvasGroup::EffectiveAlpha(gameObject());
    // Groups scale alpha only: alpha 0.8, tint 0.5 and group 0.5 give 0.2.
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * groupAlpha};
}

void Graphic::OnEnable() {
    for (auto& c : gameObject().components())
        if (auto* s = dynamic_cast<Selectable*>(c.get())) s->RefreshTint();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

}  // namespace engine
