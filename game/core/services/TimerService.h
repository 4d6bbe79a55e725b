#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/util/DictionaryEx.h"

namespace game {

// The argument list handed to timer and trigger callbacks.
using TimerArgs = std::vector<std::any>;

// A callback that may be bound to an owner (a component or scene object); once the owner is
// destroyed the callback is no longer called.
template <class Signature>
struct OwnedCallback {
    std::function<Signature> call;
    std::shared_ptr<engine::LifeToken> owner;

    OwnedCallback() = default;
    OwnedCallback(std::nullptr_t) {}
    template <class F,
              class = std::enable_if_t<std::is_constructible_v<std::function<Signature>, F>>>
    OwnedCallback(F f) : call(std::move(f)) {}
    template <class F>
    OwnedCallback(const engine::Component& ownerComponent, F f)
        : call(std::move(f)), owner(ownerComponent.lifeToken()) {}
    template <class F>
    OwnedCallback(const engine::GameObject& ownerObject, F f)
        : call(std::move(f)), owner(ownerObject.lifeToken()) {}

    explicit operator bool() const { return static_cast<bool>(call); }
};

using TimerManagerHandler = OwnedCallback<void(const TimerArgs&)>;
using TimerManagerCountHandler = OwnedCallback<void(int count, const TimerArgs&)>;
using TriggerHandler = std::function<void(const TimerArgs&)>;

enum class TIMER_MODE { NORMAL = 0, REPEAT = 1, COUNTTIME = 2, DELAYTIME = 3 };

// Named timers (one-shot, repeating, count-down, delay) and the frame and named triggers that
// share their step. A key names at most one timer: adding under a key in use replaces the
// earlier timer. Times are readings of the injected clock in seconds; the whole step stands
// still at time scale 0, so a timer that fell due during a pause fires once on the first
// running frame. A callback that throws is logged and the step goes on. Main loop only.
class TimerService {
  public:
    using Clock = std::function<double()>;

    struct Timer {
        std::string m_Name;
        TIMER_MODE m_Mode = TIMER_MODE::NORMAL;
        double m_StartTime = 0;
        double m_duration = 0;
        double m_time = 0;  // clock of the last count-down tick
        TimerManagerHandler m_TimerEvent;
        TimerArgs m_Args;

        double StartTime() const { return m_StartTime; }
        double TimeLeft(double now) const;
        void ResetTimerEvent(TimerManagerHandler handler) { m_TimerEvent = std::move(handler); }
    };

    explicit TimerService(Clock clock);

    // Fail (false) for an empty key or a negative duration. The timer joins the active table
    // at the next running step, but its time runs from this call.
    bool AddTimer(std::string_view key, double duration, TimerManagerHandler handler,
                  TimerArgs args = {});
    bool AddTimerRepeat(std::string_view key, double duration, TimerManagerHandler handler,
                        TimerArgs args = {});
    // Ticks about every second with the whole seconds left, ending with a tick of 0.
    bool AddTimerCount(std::string_view key, double duration, TimerManagerCountHandler handler,
                       TimerArgs args = {});
    // Active at once. A negative duration calls the handler at once and stores nothing.
    bool AddDelayTimer(std::string_view key, double duration, TimerManagerHandler handler,
                       TimerArgs args = {});

    // The active timer goes at the next running step; a waiting one at once. Always true.
    bool Destroy(std::string_view key);
    void ClearTimer();
    void ClearTimerWithPrefix(std::string_view prefix);

    // Active and not waiting for removal.
    bool IsHaveTimer(std::string_view key) const;
    // Active, whatever removal waits.
    bool IsRunning(std::string_view key) const;
    void RefreshTimer(std::string_view key, TimerManagerHandler handler);

    // The per-frame step.
    void Update(float timeScale);

    // Triggers (the timer part of them shares the keys above).
    bool CreateTimeTrigger(std::string_view name, double delay, TriggerHandler onTrigger,
                           TimerArgs args = {});
    bool CreateCountTrigger(std::string_view name, double delay, int count,
                            TriggerHandler onTrigger, TimerArgs args = {});
    void CreateFrameTrigger(int frameDelay, TriggerHandler onTrigger, TimerArgs args = {});
    void UpdateFrameTrigger();
    bool CreateTrigger(std::string_view name, int count);
    void Trigger(std::string_view name, const TriggerHandler& onTrigger,
                 const TimerArgs& args = {});

    static bool IsTargetValid(const std::shared_ptr<engine::LifeToken>& owner) {
        return owner == nullptr || owner->alive;
    }

  private:
    struct TriggerInfo {
        std::string strTriggerName;
        int iTriggerCount = 0;
        TriggerHandler onTrigger;
        TimerArgs args;
    };
    struct FrameTriggerInfo {
        int iFrameDelay = 0;
        TriggerHandler onTrigger;
        TimerArgs args;
    };

    bool Internal_AddTimer(std::string_view key, TIMER_MODE mode, double duration,
                           TimerManagerHandler handler, TimerArgs args);
    std::shared_ptr<Timer> MakeTimer(std::string_view key, TIMER_MODE mode, double duration,
                                     TimerManagerHandler handler, TimerArgs args) const;
    // Whether the timer goes off with the clock at `now` (read once for it in the step).
    static bool Due(const Timer& timer, double now);
    // A clock reading below which Due is false for the timer; -infinity when there is none.
    static double NotDueBefore(const Timer& timer);
    // Whether no active timer can be due at `now`, by the bound of the earliest one. The bound
    // is found again at the first step after any change of the active timers.
    bool NoneDue(double now);
    // Runs a due timer.
    void Run(const std::shared_ptr<Timer>& timer, double now);
    // Calls the timer's handler when it is set and its owner lives.
    void Fire(const Timer& timer, const TimerArgs& args);
    // Whether a callback gave the key a new timer while this one was firing.
    bool Replaced(const std::shared_ptr<Timer>& timer) const;
    void DropFromDestroyList(const std::string& key);
    void OnTimeTrigger(const TimerArgs& args);
    void OnCountTrigger(const TimerArgs& args);

    Clock clock_;
    DictionaryEx<std::string, std::shared_ptr<Timer>> m_TimerList;
    DictionaryEx<std::string, std::shared_ptr<Timer>> m_AddTimerList;
    std::vector<std::string> m_DestroyTimerList;
    unsigned clearCount_ = 0;
    double notDueBefore_ = 0;
    bool boundKnown_ = false;

    std::map<std::string, TriggerInfo, std::less<>> mTriggers;
    std::vector<FrameTriggerInfo> mFrameTrigger;
};

}  // namespace game
