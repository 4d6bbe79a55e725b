/*
 * Answers time queries from one process-wide State, which FrameLoop fills as a friend at the start
 * of a frame.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() {
    // Code called from both Update and FixedUpdate can use this one reading.
    return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float seconds) {
    // FrameLoop subtracts this step until too little time is left, a loop that would not end with
    // a step of 0.
    state().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float scale) {
    if (std::isnan(scale)) {
        Log::Warning("time scale NaN ignored");
        return;
    }
    // A negative scale becomes 0, so scaled time can stop but not run back.
    state().timeScale = std::max(scale, 0.0f);
}
float Time::maximumDeltaTime() {
    return state().maximumDeltaTime;
}
double Time::time() {
    return state().inFixedStep ? state().fixedTime : state().time;
}
double Time::unscaledTime() {
    return state().unscaledTime;
}
double Time::fixedTime() {
    return state().fixedTime;
}
double Time::realtimeSinceStartup() {
    return state().realtime;
}
long Time::frameCount() {
    return state().frameCount;
}
bool Time::inFixedTimeStep() {
    return state().inFixedStep;
}
void Time::Reset() {
    state() = State();
}

}  // namespace engine
