#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class FrameLoop;
class GameObject;
class Graphic;
class Scene;

// Turns the primary pointer of a scene into pointer events on its canvases. One gesture:
//   press:   pointer down to the nearest down handler above the hit (else the click handler);
//            the nearest drag handler above the hit becomes the drag receiver;
//   move:    past the drag threshold, begin drag and then drag events to the drag receiver (the
//            press receiver, if another object, gets its pointer up at once);
//   release: pointer up to the press receiver; click when no drag began and the release is over
//            the same click handler; drop to the drop handler under the pointer (if any); end
//            drag to the drag receiver.
// Enter and exit go to every object from the one under the pointer upwards as the pointer
// comes over or leaves it (and all of them when it leaves the canvas). A turn of the mouse
// wheel goes to the nearest scroll handler above what lies under the pointer.
// Hits go to the front-most graphic that takes the pointer; later siblings lie above earlier
// ones. Inactive objects, disabled graphics, graphics that do not take the pointer and anything
// under a canvas group that does not block raycasts are passed over.
class EventSystem {
  public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    // Movement (screen pixels) after which a press becomes a drag.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    // The wheel turned by `notches` with the pointer at `screen`.
    void Scroll(Vector2 screen, Vector2 notches);
    bool pointerHeld() const { return held_; }
    bool dragging() const { return held_ && dragging_; }

    // Replays this frame's pointer changes and wheel from Input.
    void ProcessInput();
    // Adds an input hook that runs ProcessInput each frame; add it after the hook that feeds
    // Input.
    int Attach(FrameLoop& loop);

    // Every graphic under a screen point that takes the pointer, front-most first, across the
    // scene's canvases (a higher sorting order lies in front).
    std::vector<Graphic*> RaycastAll(Vector2 screen);
    GameObject* RaycastFront(Vector2 screen);

    // The last pressed object that takes selection, if any.
    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* object);

    // Driving the UI from tests and scripts. A widget is pressed at the centre of its
    // rectangle, through the same hit test as a real pointer; the answer is false (with a log
    // line) when the path names no active UI object or something else lies in front of it.
    // These dispatch at once and leave the polled Input alone; a script whose gesture code
    // polling Input must see too feeds Input at ScreenPointOf(path) in the frame's input step
    // (Input::FeedTap) and lets ProcessInput dispatch it.
    bool Click(std::string_view path);
    // Press on one widget, move to another past the threshold, release there.
    bool Drag(std::string_view fromPath, std::string_view toPath, int steps = 4);
    // Press and release at a point of the front canvas, in canvas units.
    void Tap(Vector2 canvasPoint);
    // A screen point at the centre of the object at `path`; false when there is none.
    bool ScreenPointOf(std::string_view path, Vector2& screen);

    // The same on a short-lived event system of `scene`.
    static bool Click(Scene& scene, std::string_view path);
    static bool Drag(Scene& scene, std::string_view fromPath, std::string_view toPath);
    static void Tap(Scene& scene, Vector2 canvasPoint);

  private:
    void UpdateLayouts();
    void Hover(GameObject* hit, Vector2 position);
    void EndGesture();
    PointerEventData Data(Vector2 position, GameObject* hit) const;

    Scene& scene_;
    float dragThreshold_ = 10;
    bool held_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vector2 pressPosition_{0, 0};
    Vector2 lastPosition_{0, 0};
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;
};

}  // namespace engine
