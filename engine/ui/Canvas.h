#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/VisibleChanges.h"
#include "engine/ui/Rect.h"

namespace engine {

class FrameLoop;
class GameObject;
class Graphic;
class Image;
class Scene;
class Text;

// One graphic of a canvas, as the renderer draws it.
struct DrawItem {
    Graphic* graphic = nullptr;
    Image* image = nullptr;  // one of the two, by kind
    Text* text = nullptr;
    // In canvas units: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> corners;
    // The rectangle in its own space (where text lines and fill fans are given) and the map
    // from that space to canvas units.
    Rect localRect;
    Matrix4 localToCanvas{1.0f};
    Color color;               // colour x tint x alpha of the canvas groups above
    std::optional<Rect> clip;  // canvas units, from the masks above
};

// The root of a UI tree, on a root object with a RectTransform. Its units are those of the
// reference resolution (720 x 1280, portrait): the window shows the whole reference area at the
// largest scale that fits, aspect kept, and the canvas widens or heightens by what is left, so
// anchored widgets follow the window's edges. Canvas points have their origin at the lower-left
// corner of the window, y up, as screen points do.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    // Makes a root object with a RectTransform and a Canvas, sized for a window of the
    // reference size.
    static Canvas& Create(Scene& scene, std::string name = "Canvas");
    // Every active canvas of a scene, back to front.
    static std::vector<Canvas*> AllIn(Scene& scene);
    static void AllIn(Scene& scene, std::vector<Canvas*>& out);

    void Awake() override;

    void SetScreenSize(float width, float height);
    Vector2 screenSize() const { return screen_; }
    float scaleFactor() const { return scale_; }
    Vector2 size() const { return screen_ / scale_; }  // in canvas units
    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scale_; }
    Vector2 CanvasToScreen(Vector2 point) const { return point * scale_; }

    // Canvases draw in order of sortingOrder, then of their roots.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { VisibleChanges::Assign(sortingOrder_, order); }

    // Runs the layout groups and brings every rectangle up to date; nothing when nothing below
    // the canvas changed since the last time (see LayoutGroup), as the result would be the same.
    void UpdateLayout();
    // Adds a late hook that updates the layout of every canvas of the loop's scene each frame;
    // attach it after the tween manager so that a frame's tweens are laid out before drawing.
    // (DrawList and the event system update the layout themselves as well.)
    static int Attach(FrameLoop& loop);
    // What the hook runs: UpdateLayout of every canvas of the scene, back to front; `order` is
    // room for the canvases, reused from call to call.
    static void UpdateLayouts(Scene& scene, std::vector<Canvas*>& order);

    // The graphics to draw, back to front: depth first, parents before children, siblings in
    // order; inactive objects and disabled graphics are left out.
    std::vector<DrawItem> DrawList();

    // A graphic under a screen point that takes the pointer.
    struct Hit {
        Graphic* graphic;
        int depth;  // place in drawing order (higher is in front) for a full ray cast
    };
    // Every graphic under the point that takes the pointer, front-most first; or only the
    // front-most one.
    void Raycast(Vector2 screen, std::vector<Hit>& out, bool frontOnly = false);

  private:
    void Apply();
    // Whether this is the first canvas of its object (the one that stands for it), kept until
    // the object's components change.
    bool FirstOfItsObject() const;

    mutable bool firstKnown_ = false, first_ = false;
    mutable uint32_t firstAt_ = 0;  // the object's components version then

    Vector2 screen_{kReferenceWidth, kReferenceHeight};
    float scale_ = 1;
    int sortingOrder_ = 0;
};

}  // namespace engine
