#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The components that take one frame step now, in creation order: started, enabled, active and
// of a type that has the step. The scene adds and removes them as they are enabled, disabled,
// started and destroyed, during a walk too. A walk visits each component that is a member when
// its turn comes: one added ahead of the walk takes the step in this walk, one added behind it
// waits for the next, one removed before its turn is skipped. A component is a member at most
// once, however often it is added; removal leaves a hole, so that walks in progress go on.
class StepList {
  public:
    void Add(Component& c) {
        auto it = Find(c.order_);
        if (it != members_.end() && it->order == c.order_) {
            if (it->component == nullptr) {
                it->component = &c;
                --holes_;
            }
            return;
        }
        const size_t at = static_cast<size_t>(it - members_.begin());
        members_.insert(it, {c.order_, &c});
        // A walk at or behind the new member has its place moved along with the members.
        for (size_t* cursor : cursors_)
            if (*cursor >= at) ++*cursor;
    }
    void Remove(Component& c) {
        auto it = Find(c.order_);
        if (it != members_.end() && it->component == &c) {
            it->component = nullptr;
            ++holes_;
        }
    }
    bool Contains(const Component& c) const {
        auto it = std::lower_bound(members_.begin(), members_.end(), c.order_,
                                   [](const Member& m, uint64_t o) { return m.order < o; });
        return it != members_.end() && it->component == &c;
    }
    template <typename Fn>
    void ForEach(Fn&& fn) {
        size_t i = 0;
        cursors_.push_back(&i);
        struct EndWalk {
            std::vector<size_t*>& cursors;
            ~EndWalk() { cursors.pop_back(); }
        } end{cursors_};
        for (; i < members_.size(); ++i) {
            if (Component* c = members_[i].component) fn(*c);
        }
    }
    // Closes the holes once they are many; not while a walk is in progress.
    void Compact() {
        if (!cursors_.empty() || holes_ <= 64 || holes_ * 2 <= members_.size()) return;
        std::erase_if(members_, [](const Member& m) { return m.component == nullptr; });
        holes_ = 0;
    }

  private:
    struct Member {
        uint64_t order;
        Component* component;  // null once removed
    };
    std::vector<Member>::iterator Find(uint64_t order) {
        return std::lower_bound(members_.begin(), members_.end(), order,
                                [](const Member& m, uint64_t o) { return m.order < o; });
    }

    std::vector<Member> members_;   // sorted by creation order, holes included
    std::vector<size_t*> cursors_;  // the place of each walk in progress, innermost last
    size_t holes_ = 0;
};

}  // namespace engine
