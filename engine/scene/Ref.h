#pragma once

#include <memory>

namespace engine {

// The life of a scene object or component, shared with every weak reference to it. Marked dead
// when the object is really destroyed (at the end of the frame for a deferred destroy).
struct LifeToken {
    bool alive = true;
};

// Where an object keeps its token: made at the first ask, since most objects never hand out a
// weak reference; made dead when asked for after the object died.
class LifeSlot {
  public:
    const std::shared_ptr<LifeToken>& token() const {
        if (!token_) token_ = std::make_shared<LifeToken>(LifeToken{alive_});
        return token_;
    }
    void MarkDead() {
        alive_ = false;
        if (token_) token_->alive = false;
    }

  private:
    mutable std::shared_ptr<LifeToken> token_;
    bool alive_ = true;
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
