#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Components of a scene in creation order, as the scene's registry and the lists of its frame
// steps keep them. A component is a member at most once, however often it is added; removal
// leaves a hole, so that walks in progress go on. A walk visits each component that is a member
// when its turn comes: one added ahead of the walk is visited in it, one added behind it is not,
// one removed before its turn is skipped. The registry walks only the components created before
// the walk began (it only ever gains new ones, which come last).
class ComponentList {
  public:
    void Add(Component& c) {
        // Mostly the newest component of all, which goes last.
        auto it =
            members_.empty() || members_.back().order < c.order_ ? members_.end() : Find(c.order_);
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
    template <typename Fn>
    void ForEach(Fn&& fn) {
        ForEachCreatedBefore(UINT64_MAX, fn);
    }
    template <typename Fn>
    void ForEachCreatedBefore(uint64_t order, Fn&& fn) {
        size_t i = 0;
        cursors_.push_back(&i);
        struct EndWalk {
            std::vector<size_t*>& cursors;
            ~EndWalk() { cursors.pop_back(); }
        } end{cursors_};
        for (; i < members_.size() && members_[i].order < order; ++i) {
            if (Component* c = members_[i].component) fn(*c);
        }
    }
    // Closes the holes once they are more than the members, which every walk steps over; not
    // while a walk is in progress. Each close removes at least as many holes as it moves
    // members, so closing costs little more than the removals did.
    void Compact() {
        if (!cursors_.empty() || holes_ == 0 || holes_ * 2 <= members_.size()) return;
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

    std::vector<Member> members_;
    std::vector<size_t*> cursors_;  // the place of each walk in progress, innermost last
    size_t holes_ = 0;
};

}  // namespace engine
