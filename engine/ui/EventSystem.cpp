/*
 * Finds the front-most graphic under the pointer, looks upwards from it for an object that takes
 * the event and calls the matching components there. A gesture runs from PointerDown through
 * PointerMove to PointerUp, which share the press and last positions, the state flags and the
 * press and drag receivers; EndGesture clears the flags and receivers. Objects that must outlast a
 * handler call are kept in Refs and fetched again, since a handler may destroy them. Input comes
 * from ProcessInput, run as a frame hook, or from Click, Drag and Tap, which use the same gesture
 * methods.
 */
#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A new kind needs a case in TriggerSlot, Handles and Call alike.
enum class Ev { Enter, Exit, Down, Up, Click, InitDrag, BeginDrag, Drag, EndDrag, Drop, Scroll };

// Null stands both for a kind without a slot here and for a slot nobody filled, so a trigger lets
// events without a callback pass on to the objects above it.
const EventTrigger::Slot* TriggerSlot(const EventTrigger& t, Ev ev) {
    const EventTrigger::Slot* s = nullptr;
    switch (ev) {
        case Ev::Enter:
            s = &t.onPointerEnter;
            break;
        case Ev::Exit:
            s = &t.onPointerExit;
            break;
        case Ev::Down:
            s = &t.onPointerDown;
            break;
        case Ev::Up:
            s = &t.onPointerUp;
            break;
        case Ev::Click:
            s = &t.onPointerClick;
            break;
        case Ev::BeginDrag:
            s = &t.onBeginDrag;
            break;
        case Ev::Drag:
            s = &t.onDrag;
            break;
        case Ev::EndDrag:
            s = &t.onEndDrag;
            break;
        case Ev::Drop:
            s = &t.onDrop;
            break;
        case Ev::InitDrag:
        case Ev::Scroll:
            return nullptr;
    }
    return s && *s ? s : nullptr;
}

// An EventTrigger is judged by its filled slots alone; other components by the interface they
// implement.
bool Handles(Component& c, Ev ev) {
    if (auto* t = dynamic_cast<EventTrigger*>(&c)) return TriggerSlot(*t, ev) != nullptr;
    switch (ev) {
        case Ev::Enter:
            return dynamic_cast<IPointerEnterHandler*>(&c);
        case Ev::Exit:
            return dynamic_cast<IPointerExitHandler*>(&c);
        case Ev::Down:
            return dynamic_cast<IPointerDownHandler*>(&c);
        case Ev::Up:
            return dynamic_cast<IPointerUpHandler*>(&c);
        case Ev::Click:
            return dynamic_cast<IPointerClickHandler*>(&c);
        case Ev::InitDrag:
            return dynamic_cast<IInitializePotentialDragHandler*>(&c);
        case Ev::BeginDrag:
            return dynamic_cast<IBeginDragHandler*>(&c);
        case Ev::Drag:
            return dynamic_cast<IDragHandler*>(&c);
        case Ev::EndDrag:
            return dynamic_cast<IEndDragHandler*>(&c);
        case Ev::Drop:
            return dynamic_cast<IDropHandler*>(&c);
        case Ev::Scroll:
            return dynamic_cast<IScrollHandler*>(&c);
    }
    return false;
}

// The reference casts throw std::bad_cast when the interface is absent, so Handles must have
// accepted the same event first. A trigger's slot is looked up again, as an earlier handler may
// have emptied it.
void Call(Component& c, Ev ev, PointerEventData& d) {
    if (auto* t = dynamic_cast<EventTrigger*>(&c)) {
        if (auto* slot = TriggerSlot(*t, ev)) (*slot)(d);
        return;
    }
    switch (ev) {
        case Ev::Enter:
            dynamic_cast<IPointerEnterHandler&>(c).OnPointerEnter(d);
            break;
        case Ev::Exit:
            dynamic_cast<IPointerExitHandler&>(c).OnPointerExit(d);
            break;
        case Ev::Down:
            dynamic_cast<IPointerDownHandler&>(c).OnPointerDown(d);
            break;
        case Ev::Up:
            dynamic_cast<IPointerUpHandler&>(c).OnPointerUp(d);
            break;
        case Ev::Click:
            dynamic_cast<IPointerClickHandler&>(c).OnPointerClick(d);
            break;
        case Ev::InitDrag:
            dynamic_cast<IInitializePotentialDragHandler&>(c).OnInitializePotentialDrag(d);
            break;
        case Ev::BeginDrag:
            dynamic_cast<IBeginDragHandler&>(c).OnBeginDrag(d);
            break;
        case Ev::Drag:
            dynamic_cast<IDragHandler&>(c).OnDrag(d);
            break;
        case Ev::EndDrag:
            dynamic_cast<IEndDragHandler&>(c).OnEndDrag(d);
            break;
        case Ev::Drop:
            dynamic_cast<IDropHandler&>(c).OnDrop(d);
            break;
        case Ev::Scroll:
            dynamic_cast<IScrollHandler&>(c).OnScroll(d);
            break;
    }
}

bool HasHandler(GameObject& o, Ev ev) {
    for (auto& c : o.components()) {
        if (c->enabled() && Handles(*c, ev)) return true;
    }
    return false;
}

// The nearest object from `from` upwards that takes the event.
GameObject* FindHandler(GameObject* from, Ev ev) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        // Whether the object is active is not asked here: Execute drops the event for an inactive
        // one instead of passing it further up.
        if (HasHandler(t->gameObject(), ev)) return &t->gameObject();
    }
    return nullptr;
}

// The handlers are collected before the first call, because a handler may change the component
// list. Each is checked again at its turn, so one that was destroyed or disabled by an earlier
// handler is skipped. A std::exception is logged and the remaining handlers still run.
void Execute(GameObject* target, Ev ev, PointerEventData& d) {
    if (!target || !target->activeInHierarchy()) return;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components()) {
        if (c->enabled() && Handles(*c, ev)) handlers.emplace_back(c.get());
    }
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || !c->enabled()) continue;
        try {
            Call(*c, ev, d);
        } catch (const std::exception& ex) {
            Log::Error("pointer handler of '" + c->gameObject().name() + "' failed: " + ex.what());
        }
    }
}

// Unlike Execute, this also reaches disabled components and inactive objects, and lets exceptions
// through to the caller.
template <typename Iface, typename Fn>
void ForEach(GameObject* target, Fn&& fn) {
    if (!target) return;
    std::vector<Ref<Component>> found;
    for (auto& c : target->components()) {
        if (dynamic_cast<Iface*>(c.get())) found.emplace_back(c.get());
    }
    for (auto& ref : found) {
        if (Component* c = ref.get()) fn(*dynamic_cast<Iface*>(c));
    }
}

}  // namespace

void EventSystem::UpdateLayouts() {
    for (Canvas* c : Canvas::AllIn(scene_))
        c->UpdateLayout();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Canvas::Hit> hits;
    std::vector<Graphic*> out;
    auto canvases = Canvas::AllIn(scene_);
    // AllIn lists the canvases back to front, so they are walked in reverse; with each canvas
    // giving its own hits front-most first, the joined list is in front-to-back order.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits.clear();
        (*it)->Raycast(screen, hits);
        for (auto& h : hits)
            out.push_back(h.graphic);
    }
    return out;
}

GameObject* EventSystem::RaycastFront(Vector2 screen) {
    std::vector<Canvas::Hit> hits;
    auto canvases = Canvas::AllIn(scene_);
    for (auto it = canvases.rbegin(); it != canvases.rend() && hits.empty(); ++it)
        (*it)->Raycast(screen, hits, true);
    return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
}

// Copies the gesture state as it is now, so it is built anew for events that follow other
// handlers. The delta counts from lastPosition_, which therefore must not move on until the
// handlers have run: from (100, 200) to (104, 197) it is (4, -3).
PointerEventData EventSystem::Data(Vector2 position, GameObject* hit) const {
    PointerEventData d;
    d.position = position;
    d.pressPosition = pressPosition_;
    d.delta = position - lastPosition_;
    d.hit = hit;
    d.pointerPress = press_.get();
    d.pointerDrag = drag_.get();
    d.dragging = dragging_;
    d.eligibleForClick = eligibleForClick_;
    return d;
}

// Moving from button A to button B in the same panel sends exit to A and enter to B, while the
// panel and everything above it hear nothing. hovered_ is replaced before the handlers run, so
// their event data already names the new object.
void EventSystem::Hover(GameObject* hit, Vector2 position) {
    GameObject* old = hovered_.get();
    if (old == hit) return;
    hovered_ = Ref<GameObject>(hit);
    // The nearest object both chains share keeps the pointer.
    GameObject* common = nullptr;
    for (Transform* t = old ? &old->transform() : nullptr; t && !common; t = t->parent()) {
        if (hit && hit->transform().IsChildOf(*t)) common = &t->gameObject();
    }
    auto chain = [&](GameObject* from) {
        std::vector<Ref<GameObject>> out;
        // Without a shared object `common` is null and the chain runs up to the root, as when the
        // pointer leaves the canvas.
        for (Transform* t = from ? &from->transform() : nullptr; t && &t->gameObject() != common;
             t = t->parent())
            out.emplace_back(&t->gameObject());
        return out;
    };
    auto exits = chain(old), enters = chain(hit);
    // Handlers may destroy what was hit; every pointer handed on is checked again.
    for (auto& ref : exits) {
        PointerEventData d = Data(position, hovered_.get());
        if (GameObject* g = ref.get()) Execute(g, Ev::Exit, d);
    }
    for (auto& ref : enters) {
        PointerEventData d = Data(position, hovered_.get());
        if (GameObject* g = ref.get()) Execute(g, Ev::Enter, d);
    }
}

void EventSystem::SetSelected(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // Stored before the callbacks, so selected() already gives the new object inside OnDeselect
    // and a nested call with that object returns at once.
    selected_ = Ref<GameObject>(object);
    ForEach<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ForEach<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::PointerDown(Vector2 screen) {
    if (held_) PointerUp(lastPosition_);  // a release we never saw
    UpdateLayouts();
    Ref<GameObject> hit(RaycastFront(screen));
    Hover(hit.get(), screen);
    held_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    // Set after Hover, whose events still measure their delta from the old position, and before
    // Data, so the press itself carries a zero delta.
    pressPosition_ = lastPosition_ = screen;
    press_.reset();
    drag_.reset();

    // The drag receiver is chosen with the press receiver, before any handler runs.
    GameObject* drag = FindHandler(hit.get(), Ev::Drag);
    drag_ = Ref<GameObject>(drag);
    PointerEventData d = Data(screen, hit.get());
    if (GameObject* press = FindHandler(hit.get(), Ev::Down)) {
        press_ = Ref<GameObject>(press);
        // The data was built while press_ was still empty, so the receiver is filled in by hand.
        d.pointerPress = press;
        Execute(press, Ev::Down, d);
    } else {
        // With no down handler anywhere above the hit, the nearest click handler becomes the press
        // receiver, so that the release can find it.
        press_ = Ref<GameObject>(FindHandler(hit.get(), Ev::Click));
    }

    // Stays null when the press receiver is gone or takes no selection; a press on such a place,
    // or on nothing, clears the current selection.
    GameObject* selectable = nullptr;
    if (GameObject* press = press_.get()) {
        for (auto& c : press->components()) {
            if (dynamic_cast<ISelectHandler*>(c.get())) selectable = press;
        }
    }
    SetSelected(selectable);

    // Read again from the Ref, as the down and selection handlers may have destroyed the drag
    // receiver.
    if ((drag = drag_.get())) {
        d = Data(screen, hit.get());
        Execute(drag, Ev::InitDrag, d);
    }
}

void EventSystem::PointerMove(Vector2 screen) {
    Hover(RaycastFront(screen), screen);
    if (!held_) {
        lastPosition_ = screen;
        return;
    }
    GameObject* drag = drag_.get();
    // The distance is measured from the press, not from the last move, so slow movement adds up.
    // With the threshold at 10, a press at (100, 100) becomes a drag at (106, 108), which is
    // exactly 10 away, but not at (106, 107). Without a drag receiver no drag begins, and the
    // press can still end in a click.
    if (drag && !dragging_ && glm::length(screen - pressPosition_) >= dragThreshold_) {
        dragging_ = true;
        eligibleForClick_ = false;
        PointerEventData d = Data(screen, hovered_.get());
        Execute(drag, Ev::BeginDrag, d);
        GameObject* press = press_.get();
        // A button inside a scroll view is released here, once the view takes over the gesture.
        // Clearing press_ keeps PointerUp from sending it a second pointer up; when one object
        // takes both press and drag, its pointer up waits for the release.
        if (press && press != drag_.get()) {
            d = Data(screen, hovered_.get());
            Execute(press, Ev::Up, d);
            press_.reset();
        }
    }
    // The move that begins the drag also sends the first drag event, with the same delta. The
    // receiver is fetched again because the handlers above may have destroyed it.
    if (dragging_ && (drag = drag_.get())) {
        PointerEventData d = Data(screen, hovered_.get());
        Execute(drag, Ev::Drag, d);
    }
    lastPosition_ = screen;
}

void EventSystem::PointerUp(Vector2 screen) {
    if (!held_) return;
    UpdateLayouts();
    GameObject* hit = RaycastFront(screen);
    Ref<GameObject> hitRef(hit);
    Hover(hit, screen);
    // The hover handlers may have destroyed the hit object, so the raw pointer is renewed from the
    // Ref.
    hit = hitRef.get();

    if (GameObject* press = press_.get()) {
        PointerEventData d = Data(screen, hit);
        Execute(press, Ev::Up, d);
    }
    if (GameObject* press = press_.get(); press && eligibleForClick_) {
        // Pressing one button and releasing over another clicks neither, since the nearest click
        // handler at the release must be the press receiver itself.
        GameObject* clickTarget = FindHandler(hitRef.get(), Ev::Click);
        if (clickTarget == press) {
            PointerEventData d = Data(screen, hitRef.get());
            Execute(press, Ev::Click, d);
        }
    }
    if (dragging_) {
        // Drop goes out before end drag, while the drag receiver is still set, so the drop target
        // can read from pointerDrag what was dropped on it.
        if (GameObject* target = FindHandler(hitRef.get(), Ev::Drop)) {
            PointerEventData d = Data(screen, hitRef.get());
            Execute(target, Ev::Drop, d);
        }
        if (GameObject* drag = drag_.get()) {
            PointerEventData d = Data(screen, hitRef.get());
            Execute(drag, Ev::EndDrag, d);
        }
    }
    lastPosition_ = screen;
    // Comes last, since Data reads the flags and receivers for each event above.
    EndGesture();
}

void EventSystem::EndGesture() {
    held_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    press_.reset();
    drag_.reset();
}

void EventSystem::ProcessInput() {
    // Replaying the changes in order keeps a press and release within one frame a complete
    // gesture. The wheel follows, so it meets the UI as the pointer handlers left it.
    for (const Input::PointerChange& change : Input::pointerChanges()) {
        switch (change.kind) {
            case Input::PointerChange::Down:
                PointerDown(change.position);
                break;
            case Input::PointerChange::Move:
                PointerMove(change.position);
                break;
            case Input::PointerChange::Up:
                PointerUp(change.position);
                break;
        }
    }
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel != Vector2(0, 0)) Scroll(Input::mousePosition(), wheel);
}

void EventSystem::Scroll(Vector2 screen, Vector2 notches) {
    UpdateLayouts();
    GameObject* hit = RaycastFront(screen);
    PointerEventData d = Data(screen, hit);
    d.scrollDelta = notches;
    // FindHandler gives null when nothing takes the wheel, and Execute accepts that. Neither the
    // hover state nor lastPosition_ is touched.
    Execute(FindHandler(hit, Ev::Scroll), Ev::Scroll, d);
}

int EventSystem::Attach(FrameLoop& loop) {
    // The hook captures this object, so the event system must live as long as the hook can run.
    return loop.AddHook(FrameLoop::Phase::Input, [this] { ProcessInput(); });
}

bool EventSystem::ScreenPointOf(std::string_view path, Vector2& screen) {
    GameObject* object = scene_.Find(path);
    if (!object) {
        Log::Warning("UI: no active object at '" + std::string(path) + "'");
        return false;
    }
    RectTransform* rt = RectTransform::Of(*object);
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) {
        Log::Warning("UI: '" + std::string(path) + "' is not on a canvas");
        return false;
    }
    // The rectangle is read only after the layout is current; otherwise a widget moved since the
    // last update would give its old centre. `screen` is written on success alone.
    UpdateLayouts();
    screen = canvas->CanvasToScreen(rt->WorldRect().center());
    return true;
}

namespace {
std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool Reaches(EventSystem& events, Scene& scene, std::string_view path, Vector2 screen) {
    GameObject* target = scene.Find(path);
    GameObject* front = events.RaycastFront(screen);
    // A hit on something below the target counts too, such as the label on a button.
    if (target && front && front->transform().IsChildOf(target->transform())) return true;
    Log::Warning("UI: '" + std::string(path) + "' is covered by " +
                 (front ? "'" + PathOf(*front) + "'" : std::string("nothing that takes hits")));
    return false;
}
}  // namespace

bool EventSystem::Click(std::string_view path) {
    Vector2 p;
    if (!ScreenPointOf(path, p)) return false;
    // The result only reports whether the widget was reachable; the press and release are sent
    // either way and go to whatever lies in front.
    bool ok = Reaches(*this, scene_, path, p);
    PointerDown(p);
    PointerUp(p);
    return ok;
}

bool EventSystem::Drag(std::string_view fromPath, std::string_view toPath, int steps) {
    Vector2 from, to;
    if (!ScreenPointOf(fromPath, from) || !ScreenPointOf(toPath, to)) return false;
    bool ok = Reaches(*this, scene_, fromPath, from);
    PointerDown(from);
    // At least one step, which also keeps the division below from having a zero divisor. Four
    // steps from x = 0 to x = 100 move to 25, 50, 75 and 100, so the last move ends on the target.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    // Checked after the moves, as their handlers may have changed what lies in front, and before
    // the release. Reaches stands first so that it logs even when the start was already covered.
    ok = Reaches(*this, scene_, toPath, to) && ok;
    PointerUp(to);
    return ok;
}

void EventSystem::Tap(Vector2 canvasPoint) {
    auto canvases = Canvas::AllIn(scene_);
    // The last canvas is the front one. At a scale of 0.5 the point (360, 640) becomes the screen
    // point (180, 320); without a canvas the point is used as it is.
    Vector2 p = canvases.empty() ? canvasPoint : canvases.back()->CanvasToScreen(canvasPoint);
    PointerDown(p);
    PointerUp(p);
}

bool EventSystem::Click(Scene& scene, std::string_view path) {
    // The temporary system starts with no hover or selection and forgets its own on return, so an
    // object selected through another event system gets no OnDeselect from this press.
    EventSystem events(scene);
    return events.Click(path);
}

bool EventSystem::Drag(Scene& scene, std::string_view fromPath, std::string_view toPath) {
    EventSystem events(scene);
    return events.Drag(fromPath, toPath);
}

void EventSystem::Tap(Scene& scene, Vector2 canvasPoint) {
    EventSystem events(scene);
    events.Tap(canvasPoint);
}

}  // namespace engine
