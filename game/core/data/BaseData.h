#pragma once

namespace game {

// The interface of every data-table row: its unique id within the table and the step the
// text reader runs on each row after filling it.
class BaseData {
  public:
    virtual ~BaseData() = default;
    virtual int UID() const = 0;
    virtual void PostLoad() {}
};

}  // namespace game
