#pragma once

#include "engine/scene/Math.h"

namespace engine {

// The part of a window the game draws in: the largest rectangle of the canvas's aspect that
// fits, centred (bars left and right, or above and below). Pixels, (0, 0) at the top left.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;

    static Viewport Fit(int windowWidth, int windowHeight, float canvasWidth, float canvasHeight);
    // A window pixel as a canvas point (y down); points in the bars map outside the canvas.
    Vector2 WindowToCanvas(Vector2 window, Vector2 canvasSize) const;
    Vector2 CanvasToWindow(Vector2 canvas, Vector2 canvasSize) const;
};

}  // namespace engine
