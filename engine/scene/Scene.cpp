/*
 * Brings objects and components into a scene, calls their steps and takes them out again. Adopt
 * numbers a subtree's components through Register, then wakes and enables them through Activate;
 * RunStarts later gives them their first frame and puts them in the step lists that the Run
 * methods walk. Destroy queues weak references for RunDestroys, while DestroyImmediate does the
 * work inside the call. Steps may change the scene under a walk, so the walks here go by Refs or
 * positions, and a component's flags are set before its step is called. The template table at the
 * end builds detached objects, which Instantiate hands to Adopt.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/Log.h"

namespace engine {
namespace {
Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}
}  // namespace

Scene::Scene() = default;

// Each DestroyImmediate takes its root out of `roots_`, so the loop ends once none is left, roots
// added by destruction steps included.
Scene::~Scene() {
    while (!roots_.empty())
        DestroyImmediate(*roots_.back());
    routines_.StopAll();
    // Another scene may have been made current since; its entry must stay.
    if (CurrentScene() == this) CurrentScene() = nullptr;
}

Scene* Scene::Current() {
    return CurrentScene();
}
void Scene::MakeCurrent() {
    CurrentScene() = this;
}

// `what` is null when Guard caught something that is not a std::exception.
void Scene::LogStepFailure(Component& c, const char* step, const char* what) {
    Log::Error(c.typeName() + "." + step + " on '" + c.gameObject().name() +
               "': " + (what ? what : "unknown exception"));
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent, false);
}

// The order matters: the object is attached first, then the whole subtree is registered, then
// activated. The first Awake thus runs with the object in its place and with an order number on
// each component of the subtree.
GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, Transform* parent,
                         bool worldPositionStays) {
    GameObject& o = *object;
    // A parent outside any scene fails this test too, and the object then becomes a root of this
    // scene.
    if (parent && parent->gameObject().scene() != this) {
        Log::Error("cannot place '" + o.name() + "' under an object of another scene");
        parent = nullptr;
    }
    // The object has no parent yet, so its local pose is its world pose. It is re-expressed
    // relative to the parent before attaching: a scale of 2 under a parent scale of 4 becomes 0.5.
    // An axis on which the parent's scale is 0 gets 0, which avoids a division by zero.
    if (worldPositionStays && parent) {
        Vector3 p = o.transform_.localPosition();
        Quaternion q = o.transform_.localRotation();
        Vector3 s = o.transform_.localScale();
        Vector3 ps = parent->lossyScale();
        o.transform_.setLocalPosition(parent->InverseTransformPoint(p));
        o.transform_.setLocalRotation(glm::inverse(parent->rotation()) * q);
        o.transform_.setLocalScale(Vector3(ps.x != 0 ? s.x / ps.x : 0, ps.y != 0 ? s.y / ps.y : 0,
                                           ps.z != 0 ? s.z / ps.z : 0));
    }
    if (parent) {
        parent->gameObject().AdoptChild(std::move(object));
    } else {
        AppendRoot(std::move(object));
        o.transform_.MarkJoined();
    }
    Register(o);
    if (o.activeInHierarchy()) Activate(o);
    o.transform_.MarkVisible();  // a canvas it holds has woken up and marked its tree
    return o;
}

void Scene::AppendRoot(std::unique_ptr<GameObject> object) {
    // Keys keep growing and are not reused when a root leaves, so gaps are normal; just their
    // order counts until RenumberRoots makes them 1, 2, 3 again.
    object->rootOrder_ = ++lastRootOrder_;
    roots_.push_back(std::move(object));
}

void Scene::RenumberRoots() {
    lastRootOrder_ = 0;
    for (auto& r : roots_)
        r->rootOrder_ = ++lastRootOrder_;
}

// Hands ownership of a root to the caller, or returns null when the object is not a root here. The
// remaining roots keep their order keys.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &object; });
    if (it == roots_.end()) return nullptr;
    object.transform_.MarkVisible();
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// An object's own components are numbered before those of its children. With `nextOrder_` at 5, an
// object with two components and a child with one get 5, 6 and 7.
void Scene::Register(GameObject& object) {
    object.transform_.MarkVisible();
    object.scene_ = this;
    for (auto& c : object.components_)
        Register(*c);
    for (Transform* child : object.transform_.children())
        Register(child->gameObject());
}

void Scene::Register(Component& c) {
    // Numbers start at 1, so 0 means the component has not been registered yet.
    if (c.order_ != 0) return;  // already in
    c.order_ = nextOrder_++;
    registry_.Add(c);
    QueueStart(c);
    ClassIndexes& cls = ClassOf(c);
    // What earlier instances of the class taught the scene is copied here, so JoinSteps needs no
    // class lookup.
    c.lacksSteps_ |= cls.lacksSteps;
    // The number just given is the highest so far, so appending keeps each index sorted, which the
    // binary search in Unregister relies on.
    for (size_t at : IndexesOf(cls, c))
        typeIndexes_[at].members.push_back({c.order_, &c});
}

// Returns a position rather than a reference, since adding another index may move the vector. A
// new index is filled from the registry, so components that joined before the first query are in
// it as well.
size_t Scene::IndexOf(const void* key, bool (*matches)(Component&)) {
    for (size_t i = 0; i < typeIndexes_.size(); ++i) {
        if (typeIndexes_[i].key == key) return i;
    }
    TypeIndex& index = typeIndexes_.emplace_back(TypeIndex{key, matches, {}, 0});
    registry_.ForEach([&](Component& c) {
        if (matches(c)) index.members.push_back({c.order_, &c});
    });
    return typeIndexes_.size() - 1;
}

Scene::ClassIndexes& Scene::ClassOf(Component& c) {
    // typeid on a reference gives the object's actual class, not Component. A class seen for the
    // first time gets an empty entry here.
    return classIndexes_[&typeid(c)];
}

void Scene::LearnLacksStep(Component& c, uint8_t step) {
    // This changes the class entry alone; components already registered keep the bits they copied
    // in Register.
    ClassOf(c).lacksSteps |= step;
}

const std::vector<size_t>& Scene::IndexesOf(ClassIndexes& known, Component& c) {
    // Goes on where the last call for this class stopped: if 2 indexes were tried and there are 5
    // now, just positions 2, 3 and 4 are tested. Indexes are not removed, so stored positions stay
    // valid.
    for (; known.known < typeIndexes_.size(); ++known.known) {
        if (typeIndexes_[known.known].matches(c)) known.members.push_back(known.known);
    }
    return known.members;
}

void Scene::ForgetStart(Component& c) {
    if (!c.startQueued_) return;
    c.startQueued_ = false;
    // While the first frames run, the queue still holds the entries already reached, so one
    // queued behind the walk may have a stale entry there as well as its own behind it.
    auto at =
        std::lower_bound(pendingStarts_.begin(), pendingStarts_.end(), c.order_,
                         [](const PendingStart& p, uint64_t order) { return p.order < order; });
    // The entry is emptied, not erased: RunStarts may be walking the queue by position, and the
    // order number left behind keeps the queue sorted for searches.
    if (at != pendingStarts_.end() && at->component == &c) at->component = nullptr;
    for (PendingStart& p : startsBehind_) {
        if (p.component == &c) p.component = nullptr;
    }
}

// May be called twice for one component, by the destroy steps and again by MarkDead. The second
// time its index entry is already null, so the hole is not counted again.
void Scene::Unregister(Component& c) {
    if (c.order_ == 0) return;
    ForgetStart(c);
    registry_.Remove(c);
    LeaveSteps(c);
    // IndexesOf also tries indexes made after the component joined, so its entry is found in those
    // too.
    for (size_t at : IndexesOf(ClassOf(c), c)) {
        TypeIndex& index = typeIndexes_[at];
        auto it = std::lower_bound(
            index.members.begin(), index.members.end(), c.order_,
            [](const TypeIndex::Member& m, uint64_t order) { return m.order < order; });
        if (it != index.members.end() && it->component == &c) {
            // Erasing here would shift the members under a ForEachOfType in progress, which goes
            // by position. RunDestroys removes the holes later.
            it->component = nullptr;
            ++index.holes;
        }
    }
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

namespace {
GameObject* FindActiveByName(GameObject& o, std::string_view name, bool includeInactive) {
    // Testing the object's own flag is enough, because the walk starts at the roots and does not
    // go below an inactive object.
    if (!includeInactive && !o.activeSelf()) return nullptr;
    if (o.name() == name) return &o;
    for (Transform* child : o.transform().children()) {
        if (GameObject* g = FindActiveByName(child->gameObject(), name, includeInactive)) return g;
    }
    return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto& r : roots_) {
            if (GameObject* g = FindActiveByName(*r, nameOrPath, false)) return g;
        }
        return nullptr;
    }
    // "a/b/c" splits into the root name "a" and the rest "b/c", which is looked up below that
    // root. Several roots may share a name, so a miss moves on to the next one.
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (auto& r : roots_) {
        if (r->name() != first || !r->activeSelf()) continue;
        Transform* t = r->transform().Find(rest);
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

// The name is compared whole; a '/' in it does not make it a path.
GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (auto& r : roots_) {
        if (GameObject* g = FindActiveByName(*r, name, true)) return g;
    }
    return nullptr;
}

// Every step below may destroy the component or its object at once; the Refs taken before
// a step tell whether there is anything left to go on with.
void Scene::AwakeAndEnable(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> self(&c);
    if (!c.awoken_) {
        // Set before the call, so that a step which switches the object off and on again does not
        // run Awake twice.
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        if (!self) return;
    }
    // Checked after Awake, which may have disabled the component, switched its object off or
    // already caused it to be enabled through a nested activation.
    if (!c.destroyed_ && c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy()) {
        c.enableCalled_ = true;
        // Needed on each enabling: an earlier turn in the start queue may have passed while the
        // component was disabled. Once started, this does nothing and JoinSteps takes effect
        // instead.
        QueueStart(c);
        JoinSteps(c);
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

bool Scene::TakesSteps(const Component& c) {
    // `enableCalled_` is tested rather than `enabled_`, so membership follows the enable and
    // disable steps actually begun.
    return c.started_ && c.enableCalled_ && !c.destroyed_ && c.order_ != 0;
}

void Scene::JoinSteps(Component& c) {
    if (!TakesSteps(c)) return;
    if (!(c.lacksSteps_ & Component::kFixedUpdateStep)) fixedUpdates_.Add(c);
    if (!(c.lacksSteps_ & Component::kUpdateStep)) updates_.Add(c);
    if (!(c.lacksSteps_ & Component::kLateUpdateStep)) lateUpdates_.Add(c);
}

void Scene::LeaveSteps(Component& c) {
    fixedUpdates_.Remove(c);
    updates_.Remove(c);
    lateUpdates_.Remove(c);
}

void Scene::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_ || c.destroyed_) return;
    c.startQueued_ = true;
    PendingStart entry{c.order_, &c};
    // Inserting at or before the position RunStarts has reached would shift the entries under its
    // index. With 7 reached, component 3 goes to `startsBehind_`, while 9 still goes into the
    // queue and can start in this walk.
    if (runningStarts_ && c.order_ <= startsReached_) {
        startsBehind_.push_back(std::move(entry));
        return;
    }
    // Mostly a component just created, the newest of the queue.
    if (pendingStarts_.empty() || pendingStarts_.back().order < c.order_) {
        pendingStarts_.push_back(std::move(entry));
        return;
    }
    // With 4, 9 and 12 queued, order 7 goes in before 9.
    auto at =
        std::upper_bound(pendingStarts_.begin(), pendingStarts_.end(), c.order_,
                         [](uint64_t order, const PendingStart& p) { return order < p.order; });
    pendingStarts_.insert(at, std::move(entry));
}

void Scene::Disable(Component& c) {
    // Pairs OnDisable with an earlier enabling; a component not enabled, or already disabled, is
    // left alone. Its place in the start queue stays, as RunStarts checks readiness itself.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    LeaveSteps(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::PushComponents(GameObject& object, Span<Component>& span) {
    for (auto& c : object.components_)
        span.push(c.get());
}

void Scene::PushChildren(GameObject& object, Span<GameObject>& span) {
    for (Transform* t : object.transform_.children())
        span.push(&t->gameObject());
}

// Components come before children, so a parent's steps run before those below it. Calling this on
// a partly active subtree is fine, since AwakeAndEnable skips what is already done.
void Scene::Activate(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    Ref<GameObject> self(&object);
    {
        Span<Component> components(componentWalks_);
        PushComponents(object, components);
        for (size_t i = 0; i < components.size(); ++i) {
            if (Component* c = components[i]) AwakeAndEnable(*c);
            if (!self || !object.activeInHierarchy()) return;  // a step switched the object off
        }
    }
    Span<GameObject> children(objectWalks_);
    PushChildren(object, children);
    for (size_t i = 0; i < children.size(); ++i) {
        if (!self) return;
        // An earlier step may have destroyed the child, switched it off or moved it to another
        // parent; it is then no longer this walk's concern.
        if (GameObject* g = children[i];
            g && g->activeSelf() && g->transform().parent() == &object.transform())
            Activate(*g);
    }
}

void Scene::StopAndDisable(GameObject& object, Span<Component>& components, bool untilReactivated) {
    Ref<GameObject> self(&object);
    PushComponents(object, components);
    for (size_t i = 0; i < components.size(); ++i) {
        if (!self || (untilReactivated && object.activeInHierarchy())) break;
        if (Component* c = components[i]) {
            // Routines are stopped before OnDisable runs, so those the disable step starts are not
            // ended here; the destroy paths stop them with a second call.
            routines_.StopAllOf(c);
            Disable(*c);
        }
    }
}

void Scene::Deactivate(GameObject& object) {
    // A disable step may switch the object on again; its activation then enabled what this
    // call had not reached yet, so the rest is left alone.
    Ref<GameObject> self(&object);
    {
        Span<Component> components(componentWalks_);
        StopAndDisable(object, components, true);
    }
    if (!self) return;
    Span<GameObject> children(objectWalks_);
    PushChildren(object, children);
    for (size_t i = 0; i < children.size(); ++i) {
        if (!self || object.activeInHierarchy()) return;
        // A child that is itself switched off was inactive before this call, so nothing below it
        // needs disabling.
        if (GameObject* g = children[i]; g && g->activeSelf()) Deactivate(*g);
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    if (!object.scene_) {
        // Outside a scene there is no end of frame: a detached child goes at once.
        if (object.transform_.parent()) {
            object.transform_.parent()->gameObject().ReleaseChild(object).reset();
        } else {
            Log::Error("cannot destroy '" + object.name() + "': it is the root of a detached tree");
        }
        return;
    }
    // The flag makes further requests in the same frame do nothing. The queue holds a Ref, because
    // DestroyImmediate may remove the object before the queue is worked off.
    object.destroyPending_ = true;
    pendingObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending_ || component.destroyed_) return;
    component.destroyPending_ = true;
    pendingComponents_.emplace_back(&component);
}

// Runs the steps without freeing the objects. All components of an object are disabled before the
// first OnDestroy, so no OnDestroy meets a sibling from the walk that is still enabled. The object
// comes before its children.
void Scene::DestroySubtreeSteps(GameObject& object) {
    Ref<GameObject> self(&object);
    {
        Span<Component> components(componentWalks_);
        StopAndDisable(object, components);
        for (size_t i = 0; i < components.size(); ++i) {
            if (Component* c = components[i]; c && !c->destroyed_) {
                // Set before OnDestroy, so that a nested destroy from inside the step passes over
                // this component.
                c->destroyed_ = true;
                c->gameObject().ComponentsChanged();
                routines_.StopAllOf(c);  // the ones its disable step started
                Unregister(*c);
                // A component that was not awoken, such as one on an object that was not yet
                // active, gets no OnDestroy.
                if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    if (!self) return;
    Span<GameObject> children(objectWalks_);
    PushChildren(object, children);
    for (size_t i = 0; i < children.size(); ++i) {
        if (GameObject* g = children[i]) DestroySubtreeSteps(*g);
    }
}

void Scene::MarkDead(GameObject& object) {
    object.life_.MarkDead();
    for (auto& c : object.components_) {
        c->life_.MarkDead();
        // Catches components added during the destruction steps, which were not in the spans those
        // steps walked.
        Unregister(*c);
    }
    for (Transform* t : object.transform_.children())
        MarkDead(t->gameObject());
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object.scene_ != this) {
        Destroy(object);
        return;
    }
    Ref<GameObject> self(&object);
    // The steps run while the object still hangs in the tree, so they can reach its parent and
    // children. After that it is marked dead, detached and freed, in that order.
    DestroySubtreeSteps(object);
    if (!self) return;  // a destroy step already removed it
    MarkDead(object);
    std::unique_ptr<GameObject> owned =
        object.transform_.parent() ? object.transform_.parent()->gameObject().ReleaseChild(object)
                                   : ReleaseRoot(object);
    owned.reset();
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> self(&c);
    routines_.StopAllOf(&c);
    Disable(c);
    // OnDisable may have destroyed the component itself or its whole object.
    if (!self || c.destroyed_) return;
    c.destroyed_ = true;
    c.gameObject().ComponentsChanged();
    routines_.StopAllOf(&c);
    Unregister(c);
    if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (!self) return;
    c.life_.MarkDead();
    // Taken before the erase, since `c` can no longer be asked for its object afterwards.
    GameObject& owner = c.gameObject();
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);  // `c` is gone from here on
    owner.ComponentsChanged();
}

void Scene::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
}

void Scene::Unload() {
    // Collected first because each destroy changes `roots_`; as Refs because one root's
    // destruction steps may remove another.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_) {
        if (!r->dontDestroyOnLoad()) doomed.emplace_back(r.get());
    }
    for (auto& ref : doomed) {
        if (GameObject* g = ref.get()) DestroyImmediate(*g);
    }
}

// In creation order, each component in the first frame in which it is active, enabled and
// awake when its turn comes. One enabled during this walk ahead of the walk starts in it; one
// behind the walk, or created during it, starts next frame.
void Scene::RunStarts() {
    if (runningStarts_) return;
    runningStarts_ = true;
    // Components registered during the walk get this number or a higher one. With `nextOrder_` at
    // 20, one created by a Start gets 20, and the sorted queue lets the walk stop there.
    const uint64_t createdBefore = nextOrder_;
    size_t i = 0;
    for (; i < pendingStarts_.size(); ++i) {
        if (pendingStarts_[i].order >= createdBefore) break;
        startsReached_ = pendingStarts_[i].order;
        // Copied out, since a step may add to the queue and move its storage.
        Component* c = pendingStarts_[i].component;
        if (!c) continue;
        c->startQueued_ = false;
        // One that is not ready loses its entry here; AwakeAndEnable queues it again when it is
        // enabled.
        if (c->started_ || c->destroyed_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        // Joining comes before Start, as Start may destroy the component. If Start disables it,
        // Disable takes it off the lists again.
        JoinSteps(*c);
        Guard(*c, "Start", [&] { c->Start(); });
    }
    // `i` counts exactly the entries passed, because insertions during the walk land behind its
    // position.
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<long>(i));
    runningStarts_ = false;
    std::vector<PendingStart> behind;
    behind.swap(startsBehind_);
    // Merged in creation order for the next frame. Entries emptied by ForgetStart come along and
    // are skipped then.
    for (PendingStart& p : behind) {
        auto at =
            std::upper_bound(pendingStarts_.begin(), pendingStarts_.end(), p.order,
                             [](uint64_t order, const PendingStart& q) { return order < q.order; });
        pendingStarts_.insert(at, std::move(p));
    }
}

// The step lists hold exactly the components that take the step now (see JoinSteps), so a
// walk calls every member it reaches.
void Scene::RunFixedUpdate() {
    fixedUpdates_.ForEach([](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
}

void Scene::RunUpdate() {
    updates_.ForEach([](Component& c) { Guard(c, "Update", [&] { c.Update(); }); });
}

void Scene::RunRoutines(const RoutineClock& clock) {
    // The clock must be set first, as waits are judged against it.
    routines_.SetClock(clock);
    routines_.ResumeDue();
}

void Scene::RunLateUpdate() {
    lateUpdates_.ForEach([](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); });
}

void Scene::Build() {
    if (!builder_) {
        Log::Warning("scene has no builder; nothing to build");
        return;
    }
    try {
        builder_(*this);
    } catch (const std::exception& e) {
        // Objects built before the failure stay in the scene.
        Log::Error(std::string("scene build failed: ") + e.what());
    }
}

void Scene::RunDestroys() {
    FlushDestroys();
    if (reloadRequested_) {
        // Cleared before the reload, so that a request made by a destruction step or by the
        // builder holds for the next frame's destroy phase.
        reloadRequested_ = false;
        Unload();
        FlushDestroys();  // destroys asked for by the destruction steps
        Build();
    }
    for (ComponentList* list : {&registry_, &fixedUpdates_, &updates_, &lateUpdates_})
        list->Compact();
    for (TypeIndex& index : typeIndexes_) {
        // Closing holes costs a pass over the list, so it waits until they number over 16 and make
        // up more than half. With 40 members, 20 holes stay and 21 are removed.
        if (index.holes > 16 && index.holes * 2 > index.members.size()) {
            std::erase_if(index.members,
                          [](const TypeIndex::Member& m) { return m.component == nullptr; });
            index.holes = 0;
        }
    }
}

void Scene::FlushDestroys() {
    // Destruction steps may ask for more destroys, so rounds go on until both queues are empty.
    // Each queue is swapped out first, because those requests would otherwise grow the vector
    // being walked.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pendingComponents_);
        for (auto& ref : components) {
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(pendingObjects_);
        for (auto& ref : objects) {
            if (GameObject* g = ref.get()) DestroyImmediate(*g);
        }
    }
}

// Templates -----------------------------------------------------------------------------------

namespace {
// `is_transparent`, together with std::equal_to<>, lets the map be searched by string_view without
// making a string. This works because the standard gives a string and a view of the same text
// equal hashes.
struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
// Looked up at every instantiation, so by hash rather than by comparing paths.
using TemplateMap = std::unordered_map<std::string, Templates::Builder, PathHash, std::equal_to<>>;
TemplateMap& TemplateTable() {
    // Created at first use, so templates can be registered while globals are still being
    // initialised.
    static TemplateMap table;
    return table;
}
}  // namespace

void Templates::Register(std::string path, Builder builder) {
    // Registering a path again replaces its builder.
    TemplateTable()[std::move(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) {
    return TemplateTable().find(path) != TemplateTable().end();
}

namespace {
// Builds the template at `path` into a new object named after the last part of the path and
// `suffix`, the name made in one go.
std::unique_ptr<GameObject> BuildNamed(std::string_view path, std::string_view suffix) {
    auto it = TemplateTable().find(path);
    if (it == TemplateTable().end()) return nullptr;
    // "UI/MainPanel" with the suffix "(Clone)" gives "MainPanel(Clone)"; a path without a slash is
    // used whole.
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string name;
    name.reserve(last.size() + suffix.size());
    name.append(last).append(suffix);
    auto root = std::make_unique<GameObject>(std::move(name));
    // The builder fills an object that is in no scene yet; its components are numbered and woken
    // once Adopt takes the object in.
    it->second(*root);
    return root;
}

std::unique_ptr<GameObject> BuildClone(std::string_view path) {
    std::unique_ptr<GameObject> root = BuildNamed(path, "(Clone)");
    if (!root) Log::Error("no template at '" + std::string(path) + "'");
    return root;
}
}  // namespace

std::unique_ptr<GameObject> Templates::Build(std::string_view path) {
    return BuildNamed(path, {});
}

GameObject* Instantiate(Scene& scene, std::string_view path, Transform* parent,
                        bool worldPositionStays) {
    std::unique_ptr<GameObject> root = BuildClone(path);
    if (!root) return nullptr;
    return &scene.Adopt(std::move(root), parent, worldPositionStays);
}

GameObject* Instantiate(Scene& scene, std::string_view path, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    std::unique_ptr<GameObject> root = BuildClone(path);
    if (!root) return nullptr;
    // The pose is a world one; the template's own scale stays the local scale.
    if (parent && parent->gameObject().scene() == &scene) {
        root->transform().setLocalPosition(parent->InverseTransformPoint(position));
        root->transform().setLocalRotation(glm::inverse(parent->rotation()) * rotation);
    } else {
        root->transform().setLocalPosition(position);
        root->transform().setLocalRotation(rotation);
    }
    // Passes false because the pose is already local to the parent; true would convert it a second
    // time.
    return &scene.Adopt(std::move(root), parent, false);
}

}  // namespace engine
