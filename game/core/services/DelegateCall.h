#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/services/CallIdentity.h"
#include "game/core/services/TimerService.h"

namespace game {

// The list of objects the delegate utilities hand their callbacks.
using DelegateArgs = std::vector<std::any>;

// A callback of the delegate utilities, with an identity (see CallIdentity) and an owner test:
// when its owner is a component or a scene object, the call is skipped by its users once that
// owner has been destroyed (the timers' owner test). An empty call is "not set".
template <class... Args>
class DelegateCall {
  public:
    using Function = std::function<void(Args...)>;

    DelegateCall() = default;
    DelegateCall(std::nullptr_t) {}

    template <class Owner>
    DelegateCall(Owner* owner, void (Owner::*method)(Args...))
        : call_([owner, method](Args... args) { (owner->*method)(args...); }),
          identity_(CallIdentity::Member(owner, method)),
          life_(LifeOf(owner)) {}
    explicit DelegateCall(void (*function)(Args...))
        : call_(function), identity_(CallIdentity::Free(function)) {}
    // Any callable, named by its owner and an operation name of the caller's choice; an owner
    // that is a component or scene object is watched.
    template <class Owner>
    DelegateCall(const Owner* owner, std::string_view operation, Function call)
        : call_(std::move(call)),
          identity_(CallIdentity::Named(owner, operation)),
          life_(LifeOf(owner)) {}
    DelegateCall(std::nullptr_t, std::string_view operation, Function call)
        : call_(std::move(call)), identity_(CallIdentity::Named(nullptr, operation)) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    bool operator==(const DelegateCall& other) const { return identity_ == other.identity_; }
    void operator()(Args... args) const { call_(args...); }
    // False once a component or scene object owner has been destroyed.
    bool OwnerAlive() const { return TimerService::IsTargetValid(life_); }

  private:
    template <class Owner>
    static std::shared_ptr<engine::LifeToken> LifeOf(const Owner* owner) {
        if constexpr (std::is_base_of_v<engine::Component, Owner> ||
                      std::is_base_of_v<engine::GameObject, Owner>) {
            if (owner) return owner->lifeToken();
        }
        return nullptr;
    }

    Function call_;
    CallIdentity identity_;
    std::shared_ptr<engine::LifeToken> life_;
};

}  // namespace game
