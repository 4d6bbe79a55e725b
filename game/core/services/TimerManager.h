/*
 * Gives game code static calls into one shared TimerService, so that no caller needs a reference
 * to the component. TimerManager forwards the timer calls and, as a component, drives the step;
 * AsyncTrigger forwards the trigger calls to the same service. Both therefore share its keys and
 * its clock, and a waiting timer goes off only while Update is run.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/core/services/TimerService.h"

namespace game {

// The process-wide timer service, usable from anywhere at any time, on the unscaled real-time
// clock. The one TimerManager component of the scene runs its step every frame.
class TimerManager : public engine::Component {
  public:
    static TimerService& Service();

    // Goes off once. A second call under the same key before that replaces the timer and starts
    // its time anew.
    static bool AddTimer(std::string_view key, double duration, TimerManagerHandler handler,
                         TimerArgs args = {}) {
        return Service().AddTimer(key, duration, std::move(handler), std::move(args));
    }
    static bool AddTimerRepeat(std::string_view key, double duration, TimerManagerHandler handler,
                               TimerArgs args = {}) {
        return Service().AddTimerRepeat(key, duration, std::move(handler), std::move(args));
    }
    static bool AddTimerCount(std::string_view key, double duration,
                              TimerManagerCountHandler handler, TimerArgs args = {}) {
        return Service().AddTimerCount(key, duration, std::move(handler), std::move(args));
    }
    // Unlike AddTimer, a timer stored here is in the active table on return, so IsHaveTimer finds
    // it at once.
    static bool AddDelayTimer(std::string_view key, double duration, TimerManagerHandler handler,
                              TimerArgs args = {}) {
        return Service().AddDelayTimer(key, duration, std::move(handler), std::move(args));
    }
    static bool Destroy(std::string_view key) { return Service().Destroy(key); }
    static void ClearTimer() { Service().ClearTimer(); }
    static void ClearTimerWithPrefix(std::string_view prefix) {
        Service().ClearTimerWithPrefix(prefix);
    }
    static bool IsHaveTimer(std::string_view key) { return Service().IsHaveTimer(key); }
    static bool IsRunning(std::string_view key) { return Service().IsRunning(key); }
    // Swaps the handler and keeps the start time and duration, so the timer goes off when it would
    // have before.
    static void RefreshTimer(std::string_view key, TimerManagerHandler handler) {
        Service().RefreshTimer(key, std::move(handler));
    }

    // The per-frame step, at the frame's time scale.
    void Update() override;
};

// The triggers that run with the timer service's step.
struct AsyncTrigger {
    static bool IsTargetValid(const std::shared_ptr<engine::LifeToken>& owner) {
        return TimerService::IsTargetValid(owner);
    }
    static bool CreateTimeTrigger(std::string_view name, double delay, TriggerHandler onTrigger,
                                  TimerArgs args = {}) {
        return TimerManager::Service().CreateTimeTrigger(name, delay, std::move(onTrigger),
                                                         std::move(args));
    }
    static bool CreateCountTrigger(std::string_view name, double delay, int count,
                                   TriggerHandler onTrigger, TimerArgs args = {}) {
        return TimerManager::Service().CreateCountTrigger(name, delay, count, std::move(onTrigger),
                                                          std::move(args));
    }
    // Takes no name, so the trigger cannot be looked up or cancelled by one.
    static void CreateFrameTrigger(int frameDelay, TriggerHandler onTrigger, TimerArgs args = {}) {
        TimerManager::Service().CreateFrameTrigger(frameDelay, std::move(onTrigger),
                                                   std::move(args));
    }
    // Sets up a bare counter with no timer behind it; calls to Trigger count it down and bring the
    // handler themselves.
    static bool CreateTrigger(std::string_view name, int count) {
        return TimerManager::Service().CreateTrigger(name, count);
    }
    static void Trigger(std::string_view name, const TriggerHandler& onTrigger,
                        const TimerArgs& args = {}) {
        TimerManager::Service().Trigger(name, onTrigger, args);
    }
};

}  // namespace game
