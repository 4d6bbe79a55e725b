/*
 * Builds a bar from two rounded images and sizes the inner one to an amount. The fill is a child
 * of the track, and SetBarFill finds the track again through that parent, so the two must stay
 * nested.
 */
#include "game/cake/FillBar.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/core/ui/UiKit.h"

namespace game::cake {
namespace {

constexpr float kInset = 4;  // between the track's edge and the fill

}  // namespace

engine::Image& RoundedBar(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 at, engine::Color color) {
    engine::Image& track =
        kit::Rounded(parent, name + "Back", size, at, engine::Color::FromHex(0xFFFFFF, 0.8f),
                     static_cast<int>(size.y / 2));
    track.setRaycastTarget(false);
    const float height = size.y - 2 * kInset;
    engine::Image& fill = kit::Rounded(track.gameObject(), name, {height, height}, {0, 0}, color,
                                       static_cast<int>(height / 2));
    fill.setRaycastTarget(false);
    if (auto* rect = engine::RectTransform::Of(fill.gameObject())) {
        // Anchored and pivoted at the left middle, so a wider fill grows to the right only.
        rect->setAnchors({0, 0.5f}, {0, 0.5f});
        rect->setPivot({0, 0.5f});
        rect->setAnchoredPosition({kInset, 0});
    }
    SetBarFill(fill, 0);
    return fill;
}

void SetBarFill(engine::Image& fill, float amount) {
    fill.setFillAmount(amount);
    auto* rect = engine::RectTransform::Of(fill.gameObject());
    const engine::Transform* parent = fill.transform().parent();
    auto* track = parent ? engine::RectTransform::Of(parent->gameObject()) : nullptr;
    // Uses the amount read back from the image, which is the clamped one.
    fill.setEnabled(fill.fillAmount() > 0);
    if (!rect || !track) return;
    const float height = rect->sizeDelta().y;
    const float inner = track->sizeDelta().x - 2 * kInset;
    // For a 200 by 40 track the inner width is 192 and the height 32: an amount of 0.5 gives 96,
    // while 0.1 would give 19.2 and is held at 32.
    rect->setSizeDelta({std::max(height, inner * fill.fillAmount()), height});
}

}  // namespace game::cake
