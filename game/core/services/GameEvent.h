#pragma once

#include <string>
#include <utility>

namespace game {

// The records the event bus carries: GameEvent<> has only the event name, GameEvent<T> adds
// one payload and GameEvent<T, U> two.
template <class... T>
class GameEvent;

template <>
class GameEvent<> {
  public:
    explicit GameEvent(std::string type) : type_(std::move(type)) {}
    virtual ~GameEvent() = default;
    const std::string& type() const { return type_; }

  protected:
    std::string type_;
};

template <class T>
class GameEvent<T> : public GameEvent<> {
  public:
    GameEvent(std::string type, T data) : GameEvent<>(std::move(type)), data_(std::move(data)) {}
    const T& data() const { return data_; }

  protected:
    T data_;
};

template <class T, class U>
class GameEvent<T, U> : public GameEvent<> {
  public:
    GameEvent(std::string type, T first, U second)
        : GameEvent<>(std::move(type)), first_(std::move(first)), second_(std::move(second)) {}
    const T& first() const { return first_; }
    const U& second() const { return second_; }

  protected:
    T first_;
    U second_;
};

}  // namespace game
