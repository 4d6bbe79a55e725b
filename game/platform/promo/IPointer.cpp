/*
 * Converts a click into an offset from the element's pivot, scaled to the reference screen, and
 * stores it before onClick runs so that the handler can read it.
 */
#include "game/platform/promo/IPointer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void IPointer::OnPointerClick(engine::PointerEventData& e) {
    engine::Vector2 screen{engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
    engine::Vector2 pivot{transform().position().x, transform().position().y};
    if (engine::RectTransform* rect = engine::RectTransform::Of(gameObject())) {
        if (engine::Canvas* canvas = rect->canvas()) {
            screen = canvas->screenSize();
            auto corners = rect->WorldCorners();
            engine::Vector2 span = corners[2] - corners[0];
            pivot = canvas->CanvasToScreen(
                {corners[0].x + span.x * rect->pivot().x, corners[0].y + span.y * rect->pivot().y});
        }
    }
    engine::Vector2 offset = e.position - pivot;
    // On a screen 1440 wide with a reference width of 720, a click 100 right of the pivot gives
    // 50.
    position = {offset.x * engine::Canvas::kReferenceWidth / screen.x,
                offset.y * engine::Canvas::kReferenceHeight / screen.y};
    if (onClick) onClick();
}

}  // namespace game
