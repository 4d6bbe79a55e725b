#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Components of a scene in creation order, as a scene's registry and the lists of its frame
// steps keep them. Removal leaves a hole, so that a walk in progress stays valid; a walk visits
// the members present when it began. Each list owns one slot of the component's positions.
class ComponentList {
  public:
    explicit ComponentList(int slot) : slot_(slot) {}

    void Add(Component& c) {
        c.listIndex_[slot_] = members_.size();
        members_.push_back(&c);
    }
    void Remove(Component& c) {
        size_t& at = c.listIndex_[slot_];
        if (at < members_.size() && members_[at] == &c) {
            members_[at] = nullptr;
            ++holes_;
        }
        at = Component::kNoIndex;
    }
    template <typename Fn>
    void ForEach(Fn&& fn) {
        size_t n = members_.size();
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = members_[i]) fn(*c);
        }
    }
    // Closes the holes once they are many; not during a walk.
    void Compact() {
        if (holes_ <= 64 || holes_ * 2 <= members_.size()) return;
        std::erase(members_, nullptr);
        for (size_t i = 0; i < members_.size(); ++i)
            members_[i]->listIndex_[slot_] = i;
        holes_ = 0;
    }

  private:
    int slot_;
    std::vector<Component*> members_;
    size_t holes_ = 0;
};

}  // namespace engine
