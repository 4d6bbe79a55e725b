#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

class Scene;

// A named scene object: active flag, tag, layer, a transform, components and children (which
// it owns). An object outside a scene (being built from a template) runs no steps until it is
// adopted by a scene.
class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) {
        tag_ = std::move(tag);
        VisibleChanges::MarkWorld();  // the main camera is found by its tag
    }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and everything below it.
    void SetLayerRecursively(int layer);
    int GetInstanceID() const { return instanceId_; }
    Scene* scene() const { return scene_; }
    // For a root of a scene: a key that orders it among the roots as they stand now.
    uint64_t rootOrder() const { return rootOrder_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void setDontDestroyOnLoad(bool keep) { dontDestroyOnLoad_ = keep; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the enable steps (and first Awakes) below the object at once;
    // deactivation runs the disable steps and ends the routines owned there.
    void SetActive(bool active);

    // Adds a component. On an object that is active in a scene its Awake and OnEnable run
    // inside this call; otherwise they wait for the first activation.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first live component that is a T. The last few answers (none found included) are
    // kept until the object's components change, since walks ask the same every frame.
    template <typename T>
    T* GetComponent() const {
        const void* key = &kLookupKey<T>;
        for (const Lookup& l : lookups_) {
            if (l.type == key) return static_cast<T*>(l.found);
        }
        T* found = nullptr;
        for (auto& c : components_) {
            if (c->destroyed_) continue;
            if ((found = dynamic_cast<T*>(c.get()))) break;
        }
        lookups_[nextLookup_] = {key, found};
        nextLookup_ = (nextLookup_ + 1) % kLookups;
        return found;
    }
    // Changes whenever a component joins or leaves (a destroyed one counts as gone).
    uint32_t componentsVersion() const { return componentsVersion_; }
    template <typename T>
    T& GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        return FindInChildren<T>(*this, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Creates a child object, last among the children.
    GameObject& AddChild(std::string name);
    // Sends a text message to every component of this object.
    void SendMessage(std::string_view method, const std::string& payload = "");

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_.token(); }
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    template <typename T>
    static T* FindInChildren(GameObject& o, bool includeInactive) {
        if (T* c = o.GetComponent<T>()) return c;
        for (Transform* child : o.transform_.children()) {
            GameObject& g = child->gameObject();
            if (!includeInactive && !g.activeSelf()) continue;
            if (T* c = FindInChildren<T>(g, includeInactive)) return c;
        }
        return nullptr;
    }
    template <typename T>
    static void CollectInChildren(GameObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (auto& c : o.components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : o.transform_.children())
            CollectInChildren<T>(child->gameObject(), includeInactive, out);
    }
    // Releases ownership of a child (moving it elsewhere in the hierarchy).
    std::unique_ptr<GameObject> ReleaseChild(GameObject& child);
    void AdoptChild(std::unique_ptr<GameObject> child, int siblingIndex = -1);
    void RefreshActiveInHierarchy();
    void ComponentsChanged() {
        transform_.MarkVisible();
        lookups_ = {};
        ++componentsVersion_;
        transform_.MarkLayoutReplaced();  // a rectangle may have joined or left the chain
    }

    template <typename T>
    static constexpr char kLookupKey = 0;
    struct Lookup {
        const void* type = nullptr;
        void* found = nullptr;  // a T*, as the lookup of that type cast it
    };
    static constexpr int kLookups = 4;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int instanceId_;
    bool activeSelf_ = true;
    // Kept up to date on every activation and re-parenting: the every-step checks read it.
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    uint64_t rootOrder_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::array<Lookup, kLookups> lookups_{};
    mutable int nextLookup_ = 0;
    uint32_t componentsVersion_ = 0;
    std::vector<std::unique_ptr<GameObject>> ownedChildren_;  // order lives in transform_
    LifeSlot life_;
};

}  // namespace engine
