/*
 * Draws world labels as flat text on the canvas. For each active label PaintAll has Place project
 * its position and height through the main camera, lays the text out, and lets KeptOnCanvas choose
 * the corner to draw from. SubjectShows runs Place on the label's parent to decide whether the
 * label is held inside the edges.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Glyphs are rendered at whole pixel sizes; labels outside this range are too small to read or
// fill the screen.
constexpr float kMinLine = 4, kMaxLine = 160;

}  // namespace

std::optional<TextMesh::Placement> TextMesh::Place(const Camera& camera, const Vector3& world,
                                                   float characterSize, const Vector2& canvasSize) {
    const Vector2 pixels = camera.pixelSize;
    if (pixels.x <= 0 || pixels.y <= 0) return std::nullopt;
    const Vector3 screen = camera.WorldToScreenPoint(world, pixels);
    const float depth = screen.z;
    if (depth <= camera.nearClipPlane || depth >= camera.farClipPlane) return std::nullopt;
    const float halfFov = camera.fieldOfView * 0.5f * 3.14159265f / 180.0f;
    // The world height the camera sees at this depth. At 60 degrees and depth 10 it is about
    // 11.55, so a label of size 1 on a canvas 1080 high gets a line of about 93.5.
    const float viewHeight = 2 * depth * std::tan(halfFov);
    Placement p;
    p.centre = {screen.x / pixels.x * canvasSize.x, (1 - screen.y / pixels.y) * canvasSize.y};
    p.lineHeight = characterSize / viewHeight * canvasSize.y;
    // Text reaches beyond its centre, so a centre up to eight line heights outside still counts:
    // with a line of 20, down to x = -160.
    const float margin = p.lineHeight * 8;
    if (p.centre.x < -margin || p.centre.x > canvasSize.x + margin || p.centre.y < -margin ||
        p.centre.y > canvasSize.y + margin)
        return std::nullopt;
    return p;
}

Vector2 TextMesh::KeptOnCanvas(const Vector2& centre, const Vector2& size, const Vector2& canvas,
                               float pad, std::optional<bool> keep) {
    Vector2 origin = centre - size * 0.5f;
    const bool onCanvas = keep.value_or(centre.x >= 0 && centre.x <= canvas.x && centre.y >= 0 &&
                                        centre.y <= canvas.y);
    if (!onCanvas) return origin;
    // The condition keeps the clamp's lower bound from exceeding its upper one, which std::clamp
    // requires. On a canvas 800 wide, a label 100 wide centred at x = 10 with pad 4 moves from -40
    // to 4.
    if (size.x + 2 * pad <= canvas.x) origin.x = std::clamp(origin.x, pad, canvas.x - pad - size.x);
    if (size.y + 2 * pad <= canvas.y) origin.y = std::clamp(origin.y, pad, canvas.y - pad - size.y);
    return origin;
}

std::optional<bool> TextMesh::SubjectShows(const Camera& camera, const TextMesh& label,
                                           const Vector2& canvasSize) {
    const Transform* parent = label.transform().parent();
    // No value here makes KeptOnCanvas fall back to the label's own centre, while false below
    // tells it not to hold the label.
    if (!(label.subjectRadius > 0) || !parent) return std::nullopt;
    // Placed as a label of its radius's height: its centre and its radius on the canvas.
    const auto subject = Place(camera, parent->position(), label.subjectRadius, canvasSize);
    if (!subject) return false;
    const float r = subject->lineHeight;
    const Vector2 c = subject->centre;
    return c.x + r >= 0 && c.x - r <= canvasSize.x && c.y + r >= 0 && c.y - r <= canvasSize.y;
}

void TextMesh::PaintAll(Scene& scene, CanvasBatch& batch, TextRenderer& text) {
    Camera* camera = Camera::main(&scene);
    if (!camera || !text.ok()) return;
    const Vector2 canvas{batch.width, batch.height};
    scene.ForEachOfType<TextMesh>([&](TextMesh& label) {
        if (!label.isActiveAndEnabled() || label.text.empty()) return;
        const auto place =
            Place(*camera, label.transform().position(), label.characterSize, canvas);
        if (!place || place->lineHeight < kMinLine) return;
        TextStyle style;
        style.size = static_cast<int>(std::lround(std::min(place->lineHeight, kMaxLine)));
        style.wrap = false;
        const GlyphLayout layout = text.Layout(label.text, style);
        const Vector2 size = text.Measure(label.text, style.size);
        // The outline's offset grows with the text: 1 up to size 16, 2 at size 32. The pad of o +
        // 2 leaves room for it at the canvas edge.
        const float o = std::max(1.0f, style.size / 16.0f);
        const Vector2 origin =
            KeptOnCanvas(place->centre, size, canvas, o + 2, SubjectShows(*camera, label, canvas));
        if (label.outlineColor.a > 0) {
            // Four shifted copies go first, so the label's own colour lands on top of them.
            for (Vector2 d : {Vector2(-o, 0), Vector2(o, 0), Vector2(0, -o), Vector2(0, o)})
                text.Draw(batch, layout, origin + d, label.outlineColor);
        }
        text.Draw(batch, layout, origin, label.color);
    });
}

}  // namespace engine
