#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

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
          owner_(owner),
          operationType_(typeid(method)) {
        static_assert(sizeof(method) <= sizeof(Key), "member pointer too large for a listener key");
        std::memcpy(operation_.data(), &method, sizeof(method));
    }

    // A free function; its owner is none.
    explicit EventListener(void (*function)(const TEvent&))
        : call_(function), operationType_(typeid(function)) {
        std::memcpy(operation_.data(), &function, sizeof(function));
    }

    // Any callable, identified by its owner and an operation name chosen by the caller.
    EventListener(const void* owner, std::string_view operation, Callback call)
        : call_(std::move(call)),
          owner_(owner),
          operationType_(typeid(std::string)),
          name_(operation) {}

    void operator()(const TEvent& event) const { call_(event); }

    bool operator==(const EventListener& other) const {
        return owner_ == other.owner_ && operationType_ == other.operationType_ &&
               operation_ == other.operation_ && name_ == other.name_;
    }

  private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    Callback call_;
    const void* owner_ = nullptr;
    std::type_index operationType_;
    Key operation_{};
    std::string name_;
};

}  // namespace game
