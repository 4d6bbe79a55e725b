#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {
// Game time is a sum of frame steps; without some slack a wait of 1 s over ten 0.1 s frames
// would miss its frame by a rounding error.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

struct RoutineScheduler::Entry {
    unsigned long long id = 0;
    Component* owner = nullptr;
    std::string name;
    // The running routine and the nested routines it awaits; the back one runs.
    std::vector<Routine::Handle> stack;
    WaitRequest wait;
    double deadline = 0;
    long suspendedFrame = 0;
    bool finished = false;
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        Finish(*e);
}

RoutineHandle RoutineScheduler::Start(Component* owner, std::string name, Routine routine) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->stack.push_back(routine.release());
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{e.id};
    Advance(e);
    return handle;
}

void RoutineScheduler::Advance(Entry& e) {
    ++depth_;
    while (!e.finished && !e.stack.empty()) {
        Routine::Handle top = e.stack.back();
        top.resume();
        if (e.finished) break;  // stopped from inside its own body
        if (top.promise().exception) {
            try {
                std::rethrow_exception(top.promise().exception);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine '") + e.name + "' failed: " + ex.what());
            } catch (...) {
                Log::Error("routine '" + e.name + "' failed with an unknown exception");
            }
            Finish(e);
            break;
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            continue;  // the awaiting routine goes on at once
        }
        WaitRequest& w = top.promise().wait;
        if (w.kind == WaitRequest::Kind::Child) {
            e.stack.push_back(Routine::Handle::from_address(w.child.address()));
            w.child = {};
            continue;  // a nested routine runs at once up to its first wait
        }
        e.wait = std::move(w);
        e.suspendedFrame = clock_.frame;
        if (e.wait.kind == WaitRequest::Kind::Seconds)
            e.deadline = clock_.scaledTime + e.wait.seconds;
        if (e.wait.kind == WaitRequest::Kind::UnscaledSeconds)
            e.deadline = clock_.unscaledTime + e.wait.seconds;
        break;
    }
    if (e.stack.empty()) e.finished = anyFinished_ = true;
    --depth_;
}

bool RoutineScheduler::IsDue(const Entry& e) const {
    if (e.finished || clock_.frame <= e.suspendedFrame) return false;
    switch (e.wait.kind) {
        case WaitRequest::Kind::NextFrame:
            return true;
        case WaitRequest::Kind::Seconds:
            return clock_.scaledTime + kTimeTolerance >= e.deadline;
        case WaitRequest::Kind::UnscaledSeconds:
            return clock_.unscaledTime + kTimeTolerance >= e.deadline;
        case WaitRequest::Kind::Until: {
            try {
                return !e.wait.condition || e.wait.condition();
            } catch (const std::exception& ex) {
                Log::Error("routine '" + e.name + "' wait condition failed: " + ex.what());
                return true;
            }
        }
        case WaitRequest::Kind::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::Finish(Entry& e) {
    e.finished = anyFinished_ = true;
    if (depth_ > 0) return;  // frames are freed once no routine body is on the stack
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it)
        it->destroy();
    e.stack.clear();
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this phase wait for the next frame.
    if (entries_.empty()) return;
    // Entries stopped meanwhile are only marked, and new ones go last, so the first `started`
    // entries stay in place (by index: a start may move the list).
    ++depth_;
    const size_t started = entries_.size();
    for (size_t i = 0; i < started; ++i) {
        if (Entry& e = *entries_[i]; IsDue(e)) Advance(e);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ > 0 || !anyFinished_) return;
    for (auto& e : entries_) {
        if (e->finished && !e->stack.empty()) Finish(*e);
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
    anyFinished_ = false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    bool stopped = false;
    for (auto& e : entries_) {
        if (e->id == handle.id && !e->finished) Finish(*e), stopped = true;
    }
    if (stopped) Compact();
}

void RoutineScheduler::StopByName(const Component* owner, std::string_view name) {
    if (name.empty()) return;  // routines started without a name are out of reach here
    bool stopped = false;
    for (auto& e : entries_) {
        if (e->owner == owner && e->name == name && !e->finished) Finish(*e), stopped = true;
    }
    if (stopped) Compact();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Called for every component that is disabled or destroyed: only a stop needs a compaction.
    bool stopped = false;
    for (auto& e : entries_) {
        if (e->owner == owner && !e->finished) Finish(*e), stopped = true;
    }
    if (stopped) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        Finish(*e);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->finished; });
}

size_t RoutineScheduler::CountRunning(const Component* owner, std::string_view name) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->owner == owner && e->name == name && !e->finished;
    });
}

size_t RoutineScheduler::size() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return !e->finished; });
}

}  // namespace engine
