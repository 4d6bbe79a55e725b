#pragma once

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <typeindex>

namespace game {

// Which owner a callback belongs to and which operation it runs, so that a callback made again
// for the same owner and operation is equal to the first: a member operation by its pointer, a
// free function by its address, any other callable by an operation name its maker gives.
class CallIdentity {
  public:
    CallIdentity() = default;

    template <class Owner, class Method>
    static CallIdentity Member(const Owner* owner, Method method) {
        static_assert(sizeof(method) <= sizeof(Key), "member pointer too large for a call key");
        CallIdentity id(owner, typeid(method));
        std::memcpy(id.operation_.data(), &method, sizeof(method));
        return id;
    }
    template <class Function>
    static CallIdentity Free(Function* function) {
        CallIdentity id(nullptr, typeid(function));
        std::memcpy(id.operation_.data(), &function, sizeof(function));
        return id;
    }
    static CallIdentity Named(const void* owner, std::string_view operation) {
        CallIdentity id(owner, typeid(std::string));
        id.name_ = operation;
        return id;
    }

    const void* owner() const { return owner_; }
    bool operator==(const CallIdentity&) const = default;

  private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    CallIdentity(const void* owner, std::type_index type) : owner_(owner), type_(type) {}

    const void* owner_ = nullptr;
    std::type_index type_ = typeid(void);
    Key operation_{};
    std::string name_;
};

}  // namespace game
