/*
 * Gives UI tests a live scene with a canvas and an event system, frames stepped by hand, and a
 * component that records pointer events. A test sends events through the event system, calls
 * Frames to let time pass, then reads the widgets or the log.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiBuilder.h"

namespace engine {

// A scene with a canvas at the reference size and an event system.
class UiTest : public ::testing::Test {
  protected:
    // Time and Input keep static state, which would otherwise carry over into the next test.
    ~UiTest() override {
        Time::Reset();
        Input::Reset();
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            loop.StepManual(clock, dt);
    }
    // A screen point at canvas point `p`.
    Vector2 Screen(Vector2 p) const { return canvas.CanvasToScreen(p); }

    // Order matters: the loop, canvas and event system are built from members above them, and
    // destruction in reverse keeps the scene alive until they are gone.
    Scene scene;
    ManualClock clock;
    FrameLoop loop{scene, clock};
    Canvas& canvas = Canvas::Create(scene);
    GameObject& root = canvas.gameObject();
    EventSystem events{scene};
};

// Writes every pointer event it takes as "event:object".
class EventLog : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  public:
    explicit EventLog(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }

  private:
    // Two drags in a row on Item leave one drag:Item, but two downs leave two entries.
    void Add(const char* what) {
        std::string entry = std::string(what) + ":" + gameObject().name();
        // Consecutive drags of one gesture count once.
        if (!log_.empty() && log_.back() == entry && entry.rfind("drag:", 0) == 0) return;
        log_.push_back(entry);
    }
    // Held by reference, so the vector must outlive the component.
    std::vector<std::string>& log_;
};

}  // namespace engine
