#pragma once

#include "engine/scene/Math.h"

namespace engine {

class GameObject;

// What a pointer event tells its handler. Positions are screen pixels (origin lower left).
struct PointerEventData {
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 delta{0, 0};                 // since the last event of the gesture
    GameObject* hit = nullptr;           // the front-most object under the pointer, if any
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    int button = 0;
    Vector2 scrollDelta{0, 0};  // a wheel event's notches (y above 0: up, x above 0: right)
};

// A component takes an event by implementing its interface. The event goes to the nearest
// object, from the one hit upwards, that has an enabled component implementing it; every such
// component on that object is called. An empty handler still takes the event.
// The pointer came over the object or one below it, or left them all.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Called on the drag receiver at the press, before any move (a scroll view stops there).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

// The mouse wheel turned over the object or one below it.
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Selection: the last object pressed that takes it (an input field gets the keyboard).
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
