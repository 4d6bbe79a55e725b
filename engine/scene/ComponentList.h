#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Components of a scene in creation order, as the scene's registry and the lists of its frame
// steps keep them. Removal leaves a hole, so that a walk in progress stays valid; a walk visits
// the members present when it began, in creation order. A member that joins out of order during
// a walk is held back until the walk ends, so it cannot shift what the walk has still to visit.
class ComponentList {
  public:
    void Add(Component& c) {
        if (members_.empty() || members_.back().order < c.order_) {
            members_.push_back({c.order_, &c});
        } else if (walks_ > 0) {
            heldBack_.push_back(&c);
        } else {
            Insert(c);
        }
    }
    void Remove(Component& c) {
        auto it = Find(c.order_);
        if (it != members_.end() && it->component == &c) {
            it->component = nullptr;
            ++holes_;
        }
        std::erase(heldBack_, &c);
    }
    template <typename Fn>
    void ForEach(Fn&& fn) {
        ++walks_;
        struct EndWalk {
            ComponentList& list;
            ~EndWalk() {
                if (--list.walks_ == 0) list.TakeHeldBack();
            }
        } end{*this};
        size_t n = members_.size();
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = members_[i].component) fn(*c);
        }
    }
    // Closes the holes once they are many; a walk in progress keeps them.
    void Compact() {
        if (walks_ > 0 || holes_ <= 64 || holes_ * 2 <= members_.size()) return;
        std::erase_if(members_, [](const Member& m) { return m.component == nullptr; });
        holes_ = 0;
    }

  private:
    struct Member {
        uint64_t order;
        Component* component;  // null once removed
    };
    // Holes keep their order, so the members stay sorted for the search.
    std::vector<Member>::iterator Find(uint64_t order) {
        return std::lower_bound(members_.begin(), members_.end(), order,
                                [](const Member& m, uint64_t o) { return m.order < o; });
    }
    void Insert(Component& c) {
        auto it = Find(c.order_);
        if (it != members_.end() && it->order == c.order_) {
            if (it->component == nullptr) --holes_;
            it->component = &c;
        } else {
            members_.insert(it, {c.order_, &c});
        }
    }
    void TakeHeldBack() {
        std::vector<Component*> held;
        held.swap(heldBack_);
        for (Component* c : held)
            Insert(*c);
    }

    std::vector<Member> members_;
    std::vector<Component*> heldBack_;
    size_t holes_ = 0;
    int walks_ = 0;
};

}  // namespace engine
