#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget calls (a button's click, a toggle's change). Listeners added or
// removed while it runs take effect from the next call.
template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy)
            e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
