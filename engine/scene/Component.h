#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// A behaviour attached to a scene object. The scene calls its steps:
// - Awake once, inside the call that creates it (or at its object's first activation);
// - OnEnable at every activation, right after Awake the first time;
// - Start once, at the start of the first frame after its creation in which it is active;
// - FixedUpdate every fixed step, Update and LateUpdate every frame, while active and enabled;
// - OnDisable at deactivation and before destruction; OnDestroy once, when it is destroyed;
// - OnTransformParentChanged, while active and enabled, when its object or one above it was
//   given a new parent (after the enable or disable steps that the move caused).
// An exception thrown by a step is logged and ends that step only. The base FixedUpdate, Update
// and LateUpdate take the component out of that step for good (its type has none), so an
// override never calls them. The scene keeps, for each frame step, the list of the components
// that take it now, so that a step walks only those.
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine; it runs at once up to its first wait. Routines end when the owner's
    // object is deactivated or destroyed. A routine on an inactive object is not started.
    RoutineHandle StartCoroutine(Routine routine);
    RoutineHandle StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(std::string_view name);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(RoutineHandle handle) const;

    // Takes this component out of the scene's LateUpdate walk, or back into it (only while it
    // is enabled and active; switching it on again brings it back too): for a component whose
    // LateUpdate has nothing to do until something outside it changes.
    void StepOutOfLateUpdate();
    void StepBackIntoLateUpdate();

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_.token(); }
    // When it joined its scene, against the scene's other components (earlier is less).
    uint64_t creationOrder() const { return order_; }
    // The component's type for log lines.
    std::string typeName() const;

    // Steps, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // A text message sent to the object by name (GameObject::SendMessage).
    virtual void OnMessage(std::string_view /*method*/, const std::string& /*payload*/) {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentList;
    // The frame steps its type turned out not to have (base FixedUpdate, Update, LateUpdate).
    enum StepBit : uint8_t { kFixedUpdateStep = 1, kUpdateStep = 2, kLateUpdateStep = 4 };

    GameObject* gameObject_ = nullptr;
    LifeSlot life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;  // waits in the scene's queue of first frames
    uint8_t lacksSteps_ = 0;    // StepBits
    uint64_t order_ = 0;        // creation order in the scene, from 1; 0 outside a scene
};

}  // namespace engine
