/*
 * Holds callbacks in one process-wide list and runs them as a batch.
 */
#include "engine/time/FrameEnd.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

}  // namespace

void FrameEnd::Queue(std::function<void()> work) {
    if (work) queue().push_back(std::move(work));
}

void FrameEnd::Run() {
    // The batch is taken out first: work that queues more then appends to an empty list and cannot
    // invalidate this loop's iterators.
    std::vector<std::function<void()>> due = std::exchange(queue(), {});
    for (std::function<void()>& work : due) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(std::string("end-of-frame work failed: ") + error.what());
        }
    }
}

size_t FrameEnd::pending() {
    return queue().size();
}

void FrameEnd::Clear() {
    queue().clear();
}

}  // namespace engine
