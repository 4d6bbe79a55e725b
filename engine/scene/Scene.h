#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/ComponentList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

// The world the frame loop runs: root objects, the registry of components in creation order
// (which is the order of every step), routines and the deferred destroys of the frame.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game plays in; set by the frame loop (or a test) with MakeCurrent.
    static Scene* Current();
    void MakeCurrent();

    // Creates an object under `parent` (the scene root when null), active, last among siblings.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Takes an object built outside the scene (and its subtree) into the scene; the steps of
    // its components start in this call. Keeps the local pose unless `worldPositionStays`.
    GameObject& Adopt(std::unique_ptr<GameObject> object, Transform* parent = nullptr,
                      bool worldPositionStays = false);

    // Objects by name: a plain name searches active objects depth-first from the roots;
    // "a/b/c" walks a path from a root. Inactive objects are skipped.
    GameObject* Find(std::string_view nameOrPath) const;
    // The same search, inactive objects included.
    GameObject* FindIncludingInactive(std::string_view name) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : roots()) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    std::vector<GameObject*> roots() const;
    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t index) const { return roots_[index].get(); }

    // Deferred: the object lives, with its children, until the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // At once: the subtree leaves its parent inside this call.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Destroys every object not marked to survive a reload, at once. Not for a step's own use,
    // since it would destroy the caller under its feet: a step asks for RequestReload.
    void Unload();

    // What builds the scene: at the first load (Build) and after every reload.
    using Builder = std::function<void(Scene&)>;
    void SetBuilder(Builder builder) { builder_ = std::move(builder); }
    void Build();
    // Reloads at the end of this frame's destroy phase, so that the caller (often a step or a
    // routine of an object about to go) returns first: Unload, then the builder runs again.
    void RequestReload() { reloadRequested_ = true; }
    bool reloadRequested() const { return reloadRequested_; }

    RoutineScheduler& routines() { return routines_; }

    // The loop's steps, in frame order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines(const RoutineClock& clock);
    void RunLateUpdate();
    void RunDestroys();
    // Every live component in creation order, of those created before the walk began.
    template <typename Fn>
    void ForEachComponent(Fn&& fn) {
        registry_.ForEachCreatedBefore(nextOrder_, fn);
    }
    // Every live component that is a T (a dynamic_cast succeeds), in creation order: the same
    // visit as ForEachComponent with a cast, without walking the whole scene. The first query
    // of a type walks the registry once; from then on the scene keeps that type's list as
    // components join and leave. Meant for the few types looked up every frame.
    template <typename T, typename Fn>
    void ForEachOfType(Fn&& fn) {
        // By position: a visited component may make the scene index another type.
        size_t at =
            IndexOf(&TypeKey<T>, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
        size_t n = typeIndexes_[at].members.size();
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = typeIndexes_[at].members[i].component) fn(*static_cast<T*>(c));
        }
    }
    // Calls a step of a component, logging an exception instead of letting it escape.
    template <typename Fn>
    static void Guard(Component& c, const char* step, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogStepFailure(c, step, e.what());
        } catch (...) {
            LogStepFailure(c, step, nullptr);
        }
    }
    static void LogStepFailure(Component& c, const char* step, const char* what);

  private:
    friend class GameObject;
    // Weak references to what a walk is about to visit, kept on a stack the scene reuses rather
    // than in a new vector per object: a walk takes its span on entry and gives it back on
    // leaving (steps it calls push and pop their own spans above it). Read by index only, since
    // a nested walk may move the stack.
    template <typename T>
    class Span {
      public:
        Span(std::vector<Ref<T>>& stack) : stack_(stack), base_(stack.size()) {}
        ~Span() { stack_.resize(base_); }
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;
        void push(T* item) { stack_.emplace_back(item); }
        size_t size() const { return stack_.size() - base_; }
        T* operator[](size_t i) const { return stack_[base_ + i].get(); }

      private:
        std::vector<Ref<T>>& stack_;
        size_t base_;
    };
    template <typename T>
    static constexpr char TypeKey = 0;
    struct TypeIndex {
        struct Member {
            uint64_t order;
            Component* component;  // null once removed
        };
        const void* key;
        bool (*matches)(Component&);
        std::vector<Member> members;  // creation order, holes included
        size_t holes = 0;
    };
    size_t IndexOf(const void* key, bool (*matches)(Component&));
    // The type indexes a component belongs to depend on its class alone: worked out once per
    // class (and again for the indexes made since), so that joining and leaving the scene casts
    // nothing. So do the frame steps it lacks: learnt from the first of its class to reach a
    // base step, so that the others never join that step's list.
    struct ClassIndexes {
        size_t known = 0;             // the type indexes already tried
        std::vector<size_t> members;  // those the class belongs to
        uint8_t lacksSteps = 0;       // Component::StepBits
    };
    ClassIndexes& ClassOf(Component& c);
    // The type indexes of `c`, whose class is `known`.
    const std::vector<size_t>& IndexesOf(ClassIndexes& known, Component& c);
    void LearnLacksStep(Component& c, uint8_t step);
    // The list of the frame step named by a Component::StepBit.
    ComponentList& StepList(uint8_t step) {
        return step == Component::kFixedUpdateStep ? fixedUpdates_
               : step == Component::kUpdateStep    ? updates_
                                                   : lateUpdates_;
    }

    friend class Transform;
    friend class Component;

    void Register(GameObject& object);  // the object and its subtree join the scene
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    // A new last root, and the roots' order keys after they were reordered.
    void AppendRoot(std::unique_ptr<GameObject> object);
    void RenumberRoots();
    void Register(Component& component);
    void Unregister(Component& component);
    // A component not yet started that may be ready for its first frame: it joined the scene or
    // was enabled. The queue keeps creation order; one not ready when its turn comes leaves it
    // until it is enabled again.
    void QueueStart(Component& c);
    void Activate(GameObject& object);    // enable steps below an object that became active
    void Deactivate(GameObject& object);  // disable steps below an object that became inactive
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    // The component takes its type's frame steps from now on (it is started and enabled), or
    // no longer (disabled). Both are harmless when already so.
    void JoinSteps(Component& c);
    // Whether the component is in the step lists its type takes (started, enabled, in a scene).
    static bool TakesSteps(const Component& c);
    void LeaveSteps(Component& c);
    // Ends the routines and runs the disable steps of the object's own components; with
    // `untilReactivated`, stops early once a step has switched the object on again.
    void StopAndDisable(GameObject& object, Span<Component>& components,
                        bool untilReactivated = false);
    void DestroyComponentNow(Component& c);
    void PushComponents(GameObject& object, Span<Component>& span);
    void PushChildren(GameObject& object, Span<GameObject>& span);
    void DestroySubtreeSteps(GameObject& object);
    void MarkDead(GameObject& object);
    void FlushDestroys();

    std::vector<std::unique_ptr<GameObject>> roots_;
    uint64_t lastRootOrder_ = 0;
    uint64_t nextOrder_ = 1;
    ComponentList registry_;
    // The started, enabled and active components whose type has the step, as far as the scene
    // has learnt.
    ComponentList fixedUpdates_;
    ComponentList updates_;
    ComponentList lateUpdates_;
    std::vector<TypeIndex> typeIndexes_;
    // By the address of the class's type record: a class seen under two records is only worked
    // out twice.
    std::unordered_map<const std::type_info*, ClassIndexes> classIndexes_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    // The queue holds plain pointers, so that queueing moves no reference counts: a component
    // leaving the scene takes its entry out (ForgetStart).
    struct PendingStart {
        uint64_t order;
        Component* component;  // null once it left the scene
    };
    void ForgetStart(Component& c);
    std::vector<PendingStart> pendingStarts_;     // creation order
    std::vector<Ref<Component>> componentWalks_;  // the spans of the walks in progress
    std::vector<Ref<GameObject>> objectWalks_;
    // While the first frames run: the last one reached, and those queued behind it meanwhile
    // (they wait for the next frame).
    bool runningStarts_ = false;
    uint64_t startsReached_ = 0;
    std::vector<PendingStart> startsBehind_;
    RoutineScheduler routines_;
    Builder builder_;
    bool reloadRequested_ = false;
};

// Builders of objects by resource path ("UI/MainPanel", "Cars/3/3"); the stand-in for loading a
// template asset. One registry per process.
class Templates {
  public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    // Builds the template into a new object named after the last part of its path, outside any
    // scene (nullptr when no template has that path).
    static std::unique_ptr<GameObject> Build(std::string_view path);
};

// Instantiates a template into the scene, named like the template + "(Clone)". Null (and a log
// line) when there is no such template.
GameObject* Instantiate(Scene& scene, std::string_view path, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(Scene& scene, std::string_view path, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
