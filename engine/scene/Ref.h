#pragma once

#include <memory>

namespace engine {

// The life of a scene object or component, shared with every weak reference to it. Marked dead
// when the object is really destroyed (at the end of the frame for a deferred destroy).
struct LifeToken {
    bool alive = true;
};

// A weak reference that turns null when its object dies; cheap to copy, safe to hold in timers,
// tweens, routines and panels.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), life_(object ? object->lifeToken() : nullptr) {}
    template <typename U>
    Ref(const Ref<U>& other) : object_(other.get()), life_(other.get() ? other.token() : nullptr) {}

    T* get() const { return life_ && life_->alive ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        object_ = nullptr;
        life_.reset();
    }
    const std::shared_ptr<LifeToken>& token() const { return life_; }

  private:
    T* object_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
