#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Work for the very end of a frame, once it has been drawn: the frame loop runs what was
// queued, in the order queued, after its render hooks. Work queued while the queue runs waits
// for the end of the next frame. A piece of work that throws is logged; the rest still runs.
class FrameEnd {
  public:
    static void Queue(std::function<void()> work);
    // The frame loop's last step.
    static void Run();
    static size_t pending();
    // Drops what waits (tests).
    static void Clear();
};

}  // namespace engine
