/*
 * Ties a component to the scene that drives it. The scene is reached through the owning object, so
 * calls that need one do nothing, or report failure, while there is none. Enabling and disabling
 * move the component in and out of the scene's step lists and run its callbacks, and coroutine
 * calls pass on to the scene's routine runner with this component as owner. The flags kept here
 * record which callbacks have run and which steps the type lacks.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    life_.MarkDead();
}

Transform& Component::transform() const {
    // Needs an owning object, whereas scene() copes without one.
    return gameObject_->transform();
}

Scene* Component::scene() const {
    return gameObject_ ? gameObject_->scene() : nullptr;
}

// Reached only by a type without the step: the component never takes it again.
void Component::FixedUpdate() {
    // The bit outlasts the removal from the list, so a later enable can tell that the type has no
    // such step.
    lacksSteps_ |= kFixedUpdateStep;
    if (Scene* s = scene()) s->fixedUpdates_.Remove(*this);
}
void Component::Update() {
    lacksSteps_ |= kUpdateStep;
    if (Scene* s = scene()) s->updates_.Remove(*this);
}
void Component::LateUpdate() {
    lacksSteps_ |= kLateUpdateStep;
    if (Scene* s = scene()) s->lateUpdates_.Remove(*this);
}

// Sets no bit in lacksSteps_, unlike the base LateUpdate, so the component can come back.
void Component::StepOutOfLateUpdate() {
    if (Scene* s = scene()) s->lateUpdates_.Remove(*this);
}

void Component::StepBackIntoLateUpdate() {
    Scene* s = scene();
    // A component already in the list may pass these checks too; the list ignores a second Add.
    if (!s || !Scene::TakesSteps(*this) || (lacksSteps_ & kLateUpdateStep)) return;
    s->lateUpdates_.Add(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->scene() &&
           gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Marked before the early return below, so the change counts as visible even when no callback
    // is due.
    if (gameObject_) {
        gameObject_->transform().MarkVisible();
    } else {
        VisibleChanges::Mark();
    }
    Scene* s = scene();
    // Before Awake, or on an inactive object, only the flag changes.
    if (!s || destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    // enableCalled_ keeps OnEnable and OnDisable paired. It is set before OnEnable runs, so an
    // OnEnable that calls setEnabled(false) reaches the Disable branch.
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        s->QueueStart(*this);
        s->JoinSteps(*this);
        Scene::Guard(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!enabled && enableCalled_) {
        s->Disable(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return StartCoroutine("", std::move(routine));
}

RoutineHandle Component::StartCoroutine(std::string name, Routine routine) {
    Scene* s = scene();
    // A scene implies an owning object, so gameObject_ needs no null check of its own once s is
    // known to be set.
    if (!s || !isActiveAndEnabled()) {
        // A disabled component on an active object may still run routines.
        if (!s || destroyed_ || !gameObject_->activeInHierarchy()) {
            Log::Warning("routine '" + name + "' not started: " + typeName() + " on '" +
                         (gameObject_ ? gameObject_->name() : std::string("?")) +
                         "' is not active");
            return {};
        }
    }
    return s->routines().Start(this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(std::string_view name) {
    if (Scene* s = scene()) s->routines().StopByName(this, name);
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (Scene* s = scene()) s->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Scene* s = scene()) s->routines().StopAllOf(this);
}

bool Component::IsRunning(RoutineHandle handle) const {
    Scene* s = scene();
    return s && s->routines().IsRunning(handle);
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The demangled name is a malloc'd buffer, copied here before it is freed; if demangling
    // fails, the mangled name serves.
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}

}  // namespace engine
