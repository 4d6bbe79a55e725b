/*
 * Places a canvas inside a window without distorting it, and converts points between the two by
 * the offset and size that Fit worked out.
 */
#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Viewport::Fit(int windowWidth, int windowHeight, float canvasWidth, float canvasHeight) {
    Viewport v;
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return v;
    // The tighter side sets the scale: a 450 x 800 canvas in a 1000 x 800 window gets min(2.22, 1)
    // = 1, so it is 450 wide with x = 275.
    float scale = std::min(windowWidth / canvasWidth, windowHeight / canvasHeight);
    // At least one pixel, so that a very thin fit still gives WindowToCanvas a size to divide by.
    v.width = std::max(1, static_cast<int>(std::lround(canvasWidth * scale)));
    v.height = std::max(1, static_cast<int>(std::lround(canvasHeight * scale)));
    v.width = std::min(v.width, windowWidth);
    v.height = std::min(v.height, windowHeight);
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

Vector2 Viewport::WindowToCanvas(Vector2 w, Vector2 canvas) const {
    // Fit's result for an empty window or canvas has zero size.
    if (width <= 0 || height <= 0) return {0, 0};
    return {(w.x - static_cast<float>(x)) * canvas.x / static_cast<float>(width),
            (w.y - static_cast<float>(y)) * canvas.y / static_cast<float>(height)};
}

Vector2 Viewport::CanvasToWindow(Vector2 c, Vector2 canvas) const {
    return {static_cast<float>(x) + c.x * static_cast<float>(width) / canvas.x,
            static_cast<float>(y) + c.y * static_cast<float>(height) / canvas.y};
}

}  // namespace engine
