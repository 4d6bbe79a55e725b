/*
 * Keeps named timers and changes the active table mostly at one point of the step. AddTimer and
 * its kin fill a waiting table, Destroy queues names for removal, and Update applies both before
 * it walks the active table by index, testing with Due and firing through Run and Fire.
 * AddDelayTimer and ClearTimer change the active table at once. A lower bound on the next due time
 * lets a step skip the walk, so boundKnown_ must be cleared whenever the active table or a timer's
 * times change. Time and count triggers pair an entry in mTriggers with a timer of the same name.
 */
#include "game/core/services/TimerService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/base/Log.h"

namespace game {
namespace {

// Catching here keeps a throwing callback from ending the walk in Update, and lets the cleanup
// after the call run, such as the Destroy of a fired timer.
template <class F>
void Guarded(std::string_view what, const std::string& name, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(what) + " " + name + " failed: " + error.what());
    } catch (...) {
        engine::Log::Error(std::string(what) + " " + name + " failed: unknown exception");
    }
}

}  // namespace

double TimerService::Timer::TimeLeft(double now) const {
    return std::max(0.0, m_duration - (now - m_StartTime));
}

TimerService::TimerService(Clock clock) : clock_(std::move(clock)) {}

std::shared_ptr<TimerService::Timer> TimerService::MakeTimer(std::string_view key, TIMER_MODE mode,
                                                             double duration,
                                                             TimerManagerHandler handler,
                                                             TimerArgs args) const {
    auto timer = std::make_shared<Timer>();
    timer->m_Name.assign(key);
    timer->m_Mode = mode;
    // The time runs from here, not from the step that makes the timer active. m_time stays 0, so a
    // count-down is due at its first walk once the clock has passed 1.
    timer->m_StartTime = clock_();
    timer->m_duration = duration;
    timer->m_TimerEvent = std::move(handler);
    timer->m_Args = std::move(args);
    return timer;
}

bool TimerService::AddTimer(std::string_view key, double duration, TimerManagerHandler handler,
                            TimerArgs args) {
    return Internal_AddTimer(key, TIMER_MODE::NORMAL, duration, std::move(handler),
                             std::move(args));
}

bool TimerService::AddTimerRepeat(std::string_view key, double duration,
                                  TimerManagerHandler handler, TimerArgs args) {
    return Internal_AddTimer(key, TIMER_MODE::REPEAT, duration, std::move(handler),
                             std::move(args));
}

bool TimerService::AddTimerCount(std::string_view key, double duration,
                                 TimerManagerCountHandler handler, TimerArgs args) {
    TimerManagerHandler wrapper;
    wrapper.owner = handler.owner;
    if (handler.call) {
        wrapper.call = [call = std::move(handler.call)](const TimerArgs& tick) {
            // Unpacks the pair that Run builds for COUNTTIME: the int seconds left, then the
            // caller's args. The types must match exactly, or any_cast throws.
            call(std::any_cast<int>(tick.at(0)), std::any_cast<const TimerArgs&>(tick.at(1)));
        };
    }
    return Internal_AddTimer(key, TIMER_MODE::COUNTTIME, duration, std::move(wrapper),
                             std::move(args));
}

bool TimerService::Internal_AddTimer(std::string_view key, TIMER_MODE mode, double duration,
                                     TimerManagerHandler handler, TimerArgs args) {
    if (key.empty() || duration < 0) return false;
    const std::string name(key);
    m_AddTimerList.Set(name, MakeTimer(key, mode, duration, std::move(handler), std::move(args)));
    // Destroy in turn takes the name out of the waiting table, so a name never stands in both and
    // the later call wins.
    DropFromDestroyList(name);
    return true;
}

bool TimerService::AddDelayTimer(std::string_view key, double duration, TimerManagerHandler handler,
                                 TimerArgs args) {
    if (key.empty()) return false;
    const std::string name(key);
    if (duration < 0) {
        if (handler.call) Guarded("Timer", name, [&] { handler.call(args); });
        return true;
    }
    m_TimerList.Set(
        name, MakeTimer(key, TIMER_MODE::DELAYTIME, duration, std::move(handler), std::move(args)));
    boundKnown_ = false;
    // The new timer is already active, so a removal still queued for this key would take it out at
    // the next step.
    DropFromDestroyList(name);
    return true;
}

void TimerService::DropFromDestroyList(const std::string& key) {
    m_DestroyTimerList.erase(std::remove(m_DestroyTimerList.begin(), m_DestroyTimerList.end(), key),
                             m_DestroyTimerList.end());
}

// Queued rather than removed, since a callback may call this amid the walk in Update, which goes
// by index. A name is queued once, known or not.
bool TimerService::Destroy(std::string_view key) {
    const std::string name(key);
    if (std::find(m_DestroyTimerList.begin(), m_DestroyTimerList.end(), name) ==
        m_DestroyTimerList.end()) {
        m_DestroyTimerList.push_back(name);
    }
    m_AddTimerList.Remove(name);
    return true;
}

void TimerService::ClearTimer() {
    m_DestroyTimerList.clear();
    m_AddTimerList.Clear();
    m_TimerList.Clear();
    // Tells a walk under way that its indexes no longer hold, even if a callback fills the table
    // again after clearing it.
    ++clearCount_;
    boundKnown_ = false;
}

void TimerService::ClearTimerWithPrefix(std::string_view prefix) {
    const std::vector<std::string> keys = m_TimerList.Keys();
    for (const std::string& key : keys) {
        if (std::string_view(key).substr(0, prefix.size()) == prefix) Destroy(key);
    }
}

// False for a timer still in the waiting table, and for a fired one-shot queued for removal,
// though that one stays in the active table until the next running step.
bool TimerService::IsHaveTimer(std::string_view key) const {
    const std::string name(key);
    if (std::find(m_DestroyTimerList.begin(), m_DestroyTimerList.end(), name) !=
        m_DestroyTimerList.end()) {
        return false;
    }
    return m_TimerList.ContainsKey(name);
}

bool TimerService::IsRunning(std::string_view key) const {
    return m_TimerList.ContainsKey(std::string(key));
}

void TimerService::RefreshTimer(std::string_view key, TimerManagerHandler handler) {
    if (const auto* timer = m_TimerList.Find(std::string(key)))
        (*timer)->ResetTimerEvent(std::move(handler));
}

void TimerService::Update(float timeScale) {
    if (timeScale == 0) return;
    // Goes before the two lists are applied, so a timer that a frame trigger adds or destroys is
    // seen to in this same step.
    UpdateFrameTrigger();
    if (!m_DestroyTimerList.empty()) {
        for (const std::string& key : m_DestroyTimerList)
            m_TimerList.Remove(key);
        m_DestroyTimerList.clear();
        boundKnown_ = false;
    }
    if (m_AddTimerList.Count() != 0) {
        for (const std::string& key : m_AddTimerList.Keys())
            m_TimerList.Set(key, m_AddTimerList[key]);
        m_AddTimerList.Clear();
        boundKnown_ = false;
    }
    const size_t count = m_TimerList.Count();
    if (count == 0) return;
    // Most steps find nothing due: one reading of the clock tells so without the walk.
    double first = clock_();
    if (NoneDue(first)) return;
    // What runs may re-arm or replace timers.
    boundKnown_ = false;
    const unsigned clears = clearCount_;
    for (size_t i = 0; i < count; ++i) {
        if (clearCount_ != clears || i >= m_TimerList.Count()) break;
        const double now = i == 0 ? first : clock_();
        if (!Due(*m_TimerList.ValueAt(i), now)) continue;
        // Held here so that a callback replacing its own key cannot free the running timer.
        const std::shared_ptr<Timer> timer = m_TimerList.ValueAt(i);
        Run(timer, now);
    }
}

// A missing handler or a destroyed owner skips just the call: Run still re-arms or destroys the
// timer as if it had fired.
void TimerService::Fire(const Timer& timer, const TimerArgs& args) {
    if (!timer.m_TimerEvent.call || !IsTargetValid(timer.m_TimerEvent.owner)) return;
    // A copy, so that a callback may refresh or replace its own timer while it runs.
    const std::function<void(const TimerArgs&)> call = timer.m_TimerEvent.call;
    Guarded("Timer", timer.m_Name, [&] { call(args); });
}

// Destroy after firing would drop a timer that the handler has just added under its own key.
// AddTimer leaves such a timer in the waiting table and AddDelayTimer in the active one, where
// only the pointer tells it from the old.
bool TimerService::Replaced(const std::shared_ptr<Timer>& timer) const {
    if (m_AddTimerList.ContainsKey(timer->m_Name)) return true;
    const auto* active = m_TimerList.Find(timer->m_Name);
    return active != nullptr && *active != timer;
}

// With start 10 and duration 2, NORMAL and REPEAT are due at 12 itself, DELAYTIME only past 12.
// COUNTTIME goes by the last tick, not the duration. The comparisons are negated so that a NaN
// counts as due.
bool TimerService::Due(const Timer& timer, double now) {
    switch (timer.m_Mode) {
        case TIMER_MODE::NORMAL:
        case TIMER_MODE::REPEAT:
            return !(timer.TimeLeft(now) > 0);
        case TIMER_MODE::DELAYTIME:
            return !(now - timer.m_StartTime <= timer.m_duration);
        case TIMER_MODE::COUNTTIME:
            return !(now - timer.m_time <= 1.0);
    }
    return false;
}

double TimerService::NotDueBefore(const Timer& timer) {
    // Due tests an elapsed time against a period; below the sum, with room for the rounding of
    // the subtraction, that test cannot pass. A NaN leaves no bound (Due is true with one).
    double from = timer.m_StartTime, period = timer.m_duration;
    if (timer.m_Mode == TIMER_MODE::COUNTTIME) from = timer.m_time, period = 1.0;
    const double at = from + period;
    if (std::isnan(at)) return -std::numeric_limits<double>::infinity();
    if (std::isinf(at)) return at;
    // Start 10 and period 2 give 12 less 13e-9. A bound too low costs a needless walk; one too
    // high would hold back a due timer.
    return at - 1e-9 * (1 + std::fabs(from) + std::fabs(period));
}

bool TimerService::NoneDue(double now) {
    if (!boundKnown_) {
        notDueBefore_ = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < m_TimerList.Count(); ++i)
            notDueBefore_ = std::min(notDueBefore_, NotDueBefore(*m_TimerList.ValueAt(i)));
        boundKnown_ = true;
    }
    return now < notDueBefore_;
}

void TimerService::Run(const std::shared_ptr<Timer>& timer, double now) {
    switch (timer->m_Mode) {
        case TIMER_MODE::NORMAL:
        case TIMER_MODE::REPEAT: {
            Fire(*timer, timer->m_Args);
            if (timer->m_Mode == TIMER_MODE::REPEAT) {
                // Counted from the end of the callback, with no catching up: a 2 second repeat
                // that fires at 12.3 is next due no earlier than 14.3.
                timer->m_StartTime = clock_();
            } else if (!Replaced(timer)) {
                Destroy(timer->m_Name);
            }
            return;
        }
        case TIMER_MODE::DELAYTIME: {
            Fire(*timer, timer->m_Args);
            if (!Replaced(timer)) Destroy(timer->m_Name);
            return;
        }
        case TIMER_MODE::COUNTTIME: {
            // A 3 second count-down from 10, first stepped at 10.02, ticks ceil(2.98) = 3, then 2
            // at 11.03, 1 at 12.04 and 0 at 13.05.
            timer->m_time = now;
            const double left = timer->TimeLeft(now);
            // Goes before Fire, since Destroy also drops a waiting timer of this name: a handler
            // that adds its key again at the last tick keeps the new one.
            if (left == 0) Destroy(timer->m_Name);
            Fire(*timer, TimerArgs{static_cast<int>(std::ceil(left)), timer->m_Args});
            return;
        }
    }
}

bool TimerService::CreateTimeTrigger(std::string_view name, double delay, TriggerHandler onTrigger,
                                     TimerArgs args) {
    if (mTriggers.count(name) != 0) return false;
    const std::string key(name);
    mTriggers[key] = TriggerInfo{key, 0, std::move(onTrigger), std::move(args)};
    AddTimer(
        key, delay, [this](const TimerArgs& list) { OnTimeTrigger(list); }, TimerArgs{key});
    return true;
}

bool TimerService::CreateCountTrigger(std::string_view name, double delay, int count,
                                      TriggerHandler onTrigger, TimerArgs args) {
    if (mTriggers.count(name) != 0) return false;
    const std::string key(name);
    mTriggers[key] = TriggerInfo{key, count, std::move(onTrigger), std::move(args)};
    AddTimerRepeat(
        key, delay, [this](const TimerArgs& list) { OnCountTrigger(list); }, TimerArgs{key});
    return true;
}

void TimerService::OnTimeTrigger(const TimerArgs& args) {
    const std::string name = std::any_cast<std::string>(args.at(0));
    const auto it = mTriggers.find(name);
    if (it == mTriggers.end()) return;
    // Copied, and the entry later erased by name, as the callback may itself remove the entry.
    const TriggerHandler onTrigger = it->second.onTrigger;
    if (onTrigger) Guarded("Trigger", name, [&] { onTrigger(TimerArgs{name}); });
    mTriggers.erase(name);
    Destroy(name);
}

void TimerService::OnCountTrigger(const TimerArgs& args) {
    const std::string name = std::any_cast<std::string>(args.at(0));
    auto it = mTriggers.find(name);
    if (it == mTriggers.end()) return;
    // A count of 3 leaves 2, 1 and 0 over three runs, and the last removes entry and timer. The
    // end is tested as exactly 0, so a count created as 0 goes to -1 and repeats on.
    const int left = --it->second.iTriggerCount;
    const TriggerHandler onTrigger = it->second.onTrigger;
    if (onTrigger) Guarded("Trigger", name, [&] { onTrigger(TimerArgs{name}); });
    if (left == 0) {
        mTriggers.erase(name);
        Destroy(name);
    }
}

void TimerService::CreateFrameTrigger(int frameDelay, TriggerHandler onTrigger, TimerArgs args) {
    mFrameTrigger.push_back(
        FrameTriggerInfo{std::max(1, frameDelay), std::move(onTrigger), std::move(args)});
}

// A delay of 3 goes to 2 and waits, then to 1 and fires on the second step; delays of 1 and 2 both
// fire on the first.
void TimerService::UpdateFrameTrigger() {
    for (size_t i = 0; i < mFrameTrigger.size();) {
        if (--mFrameTrigger[i].iFrameDelay > 1) {
            ++i;
            continue;
        }
        // Moved out and erased before the call, as a callback that adds a frame trigger may
        // reallocate the vector.
        FrameTriggerInfo due = std::move(mFrameTrigger[i]);
        mFrameTrigger.erase(mFrameTrigger.begin() + static_cast<std::ptrdiff_t>(i));
        if (due.onTrigger) Guarded("Frame trigger", "", [&] { due.onTrigger(due.args); });
    }
}

bool TimerService::CreateTrigger(std::string_view name, int count) {
    if (mTriggers.count(name) != 0) return false;
    const std::string key(name);
    mTriggers[key] = TriggerInfo{key, count, nullptr, {}};
    return true;
}

// With a count of 3, two calls only count and the third runs the handler passed with it; earlier
// handlers are not kept. A count of 0 or 1 fires at the first call.
void TimerService::Trigger(std::string_view name, const TriggerHandler& onTrigger,
                           const TimerArgs& args) {
    auto it = mTriggers.find(name);
    if (it == mTriggers.end()) return;
    if (--it->second.iTriggerCount > 0) return;
    // Erased before the call, so the handler may create the same name again.
    mTriggers.erase(it);
    if (onTrigger) Guarded("Trigger", std::string(name), [&] { onTrigger(args); });
}

}  // namespace game
