#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Component;

// The clock readings routines are scheduled against; the frame loop sets them each frame.
struct RoutineClock {
    double scaledTime = 0;
    double unscaledTime = 0;
    long frame = 0;
};

// Runs every routine of a scene. Routines resume in the order they were started. Starting a
// name again runs a second instance; stopping a name stops every instance of it.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void SetClock(const RoutineClock& clock) { clock_ = clock; }
    const RoutineClock& clock() const { return clock_; }

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component* owner, std::string name, Routine routine);
    void Stop(RoutineHandle handle);
    void StopByName(const Component* owner, std::string_view name);
    void StopAllOf(const Component* owner);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    size_t CountRunning(const Component* owner, std::string_view name) const;
    size_t size() const;

    // Resumes every routine whose wait is over (the loop's routine phase).
    void ResumeDue();

  private:
    struct Entry;
    void Advance(Entry& entry);  // resumes the top of the entry's stack and handles its new wait
    bool IsDue(const Entry& entry) const;
    void Finish(Entry& entry);
    void Compact();

    RoutineClock clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    unsigned long long nextId_ = 1;
    int depth_ = 0;  // > 0 while a routine body runs; entries are then only marked, not freed
    bool anyFinished_ = false;  // some entry is marked finished and not yet freed
};

}  // namespace engine
