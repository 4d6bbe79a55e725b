#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {
namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

GameObject::GameObject(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), transform_(*this) {}

GameObject::~GameObject() {
    life_.MarkDead();
    // Children first, then components; the transform's child list refers to owned children.
    ownedChildren_.clear();
    for (auto& c : components_)
        c->life_.MarkDead();
    components_.clear();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_.children())
        child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // After the enable steps as well: a canvas made active marks its tree as a canvas's there.
    transform_.MarkVisible();
    transform_.MarkLayoutTouched();  // what lays out the parent's children sees a change
    RefreshActiveInHierarchy();
    if (!scene_) return;
    bool now = activeInHierarchy();
    if (was == now) return;
    // A step run meanwhile may destroy this object at once.
    const std::shared_ptr<LifeToken> life = lifeToken();
    if (now) {
        scene_->Activate(*this);
    } else {
        scene_->Deactivate(*this);
    }
    if (life->alive) transform_.MarkVisible();
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* child : transform_.children())
        child->gameObject().SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // Most objects carry a few components: room for them at once rather than one at a time.
    if (components_.capacity() == 0) components_.reserve(4);
    components_.push_back(std::move(component));
    ComponentsChanged();
    if (scene_) {
        scene_->Register(c);
        if (activeInHierarchy()) scene_->AwakeAndEnable(c);
    }
}

GameObject& GameObject::AddChild(std::string name) {
    if (scene_) return scene_->CreateObject(std::move(name), &transform_);
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *child;
    AdoptChild(std::move(child));
    return ref;
}

void GameObject::SendMessage(std::string_view method, const std::string& payload) {
    std::vector<Ref<Component>> targets;
    for (auto& c : components_)
        targets.emplace_back(c.get());
    for (auto& ref : targets) {
        if (Component* c = ref.get(); c && !c->destroyed_) {
            Scene::Guard(*c, "OnMessage", [&] { c->OnMessage(method, payload); });
        }
    }
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject& child) {
    child.transform_.DetachFromParent();
    child.RefreshActiveInHierarchy();
    auto it = std::find_if(ownedChildren_.begin(), ownedChildren_.end(),
                           [&](auto& p) { return p.get() == &child; });
    if (it == ownedChildren_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    ownedChildren_.erase(it);
    return out;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int siblingIndex) {
    Transform& t = child->transform_;
    t.parent_ = &transform_;
    auto& order = transform_.children_;
    // Room for a few children at the first, as for components.
    if (order.capacity() == 0) order.reserve(4);
    if (ownedChildren_.capacity() == 0) ownedChildren_.reserve(4);
    if (siblingIndex < 0 || siblingIndex >= static_cast<int>(order.size())) {
        order.push_back(&t);
    } else {
        order.insert(order.begin() + siblingIndex, &t);
    }
    t.CountWatchesAbove(1);
    t.MarkJoined();
    child->RefreshActiveInHierarchy();
    ownedChildren_.push_back(std::move(child));
}

}  // namespace engine
