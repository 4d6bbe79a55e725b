#pragma once

#include <optional>
#include <string>

#include "engine/render/CanvasBatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Camera;
class Scene;
class TextRenderer;

// A line of text standing in the world at its object's position, always turned to face the
// camera (name labels over cars, markers). Its height is `characterSize` world units, so it
// shrinks with distance like the meshes around it; it is drawn under the user interface.
class TextMesh : public Component {
  public:
    std::string text;
    float characterSize = 1;  // world units of a line's height
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0.75f};  // alpha 0 draws no outline

    // Where a label at `world` shows on a canvas of `canvasSize` (top left origin, y down) seen
    // by `camera`, and its line height in canvas units; none behind the camera or off screen.
    struct Placement {
        Vector2 centre;
        float lineHeight = 0;
    };
    static std::optional<Placement> Place(const Camera& camera, const Vector3& world,
                                          float characterSize, const Vector2& canvasSize);

    // The top left corner of a label of `size` around `centre`: a label whose centre is on a
    // canvas of `canvas` is moved inside it, `pad` from its edges, so a car near the edge keeps
    // its whole name (one wider than the canvas stays centred); others stay where they fall.
    static Vector2 KeptOnCanvas(const Vector2& centre, const Vector2& size, const Vector2& canvas,
                                float pad);

    // Draws every active label of `scene` as the scene's main camera sees it.
    static void PaintAll(Scene& scene, CanvasBatch& batch, TextRenderer& text);
};

}  // namespace engine
