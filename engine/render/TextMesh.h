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
    // What the label names lies within this many world units of its parent's position (a car
    // under its name): while any of that can show on the canvas, the label is kept whole on the
    // canvas, though its own centre may lie beyond the edge. 0: the label's centre stands for it.
    float subjectRadius = 0;

    // Where a label at `world` shows on a canvas of `canvasSize` (top left origin, y down) seen
    // by `camera`, and its line height in canvas units; none behind the camera or off screen.
    struct Placement {
        Vector2 centre;
        float lineHeight = 0;
    };
    static std::optional<Placement> Place(const Camera& camera, const Vector3& world,
                                          float characterSize, const Vector2& canvasSize);

    // The top left corner of a label of `size` around `centre`: a label kept on a canvas of
    // `canvas` is moved inside it, `pad` from its edges, so a car near the edge keeps its whole
    // name (one wider than the canvas stays centred); others stay where they fall. `keep` says
    // whether it is kept (what it names shows); without it, a label whose centre is on the
    // canvas is.
    static Vector2 KeptOnCanvas(const Vector2& centre, const Vector2& size, const Vector2& canvas,
                                float pad, std::optional<bool> keep = std::nullopt);
    // Whether anything of what `label` names (subjectRadius around its parent) can show on a
    // canvas of `canvasSize` seen by `camera`; none when it names nothing beyond itself.
    static std::optional<bool> SubjectShows(const Camera& camera, const TextMesh& label,
                                            const Vector2& canvasSize);

    // Draws every active label of `scene` as the scene's main camera sees it.
    static void PaintAll(Scene& scene, CanvasBatch& batch, TextRenderer& text);
};

}  // namespace engine
