#pragma once

#include <functional>
#include <string_view>

#include "game/core/services/CallIdentity.h"

namespace game {

// A listener of the event bus: a callback taking the record TEvent, with an identity so that
// it can be removed again. Two listeners made for the same owner and operation are equal,
// even when made separately.
template <class TEvent>
class EventListener {
  public:
    using Callback = std::function<void(const TEvent&)>;

    template <class Owner>
    EventListener(Owner* owner, void (Owner::*method)(const TEvent&))
        : call_([owner, method](const TEvent& event) { (owner->*method)(event); }),
          identity_(CallIdentity::Member(owner, method)) {}

    // A free function; its owner is none.
    explicit EventListener(void (*function)(const TEvent&))
        : call_(function), identity_(CallIdentity::Free(function)) {}

    // Any callable, identified by its owner and an operation name chosen by the caller.
    EventListener(const void* owner, std::string_view operation, Callback call)
        : call_(std::move(call)), identity_(CallIdentity::Named(owner, operation)) {}

    void operator()(const TEvent& event) const { call_(event); }

    bool operator==(const EventListener& other) const { return identity_ == other.identity_; }

  private:
    Callback call_;
    CallIdentity identity_;
};

}  // namespace game
