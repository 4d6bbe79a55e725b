/*
 * Checks vibration requests and passes the accepted ones to Take, which drives the motor if one is
 * installed and then appends to a bounded record. Motor and record share one State, created at
 * first use. A refused request reaches neither.
 */
#include "engine/base/Vibration.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct State {
    Vibration::Motor motor;
    std::deque<Vibration::Request> requests;
};

State& state() {
    static State s;
    return s;
}

void Take(Vibration::Request request) {
    State& s = state();
    // The motor runs before the move below empties the request, so the record does not hold it yet
    // at that point.
    if (s.motor) s.motor(request);
    s.requests.push_back(std::move(request));
    while (s.requests.size() > Vibration::kKept)
        s.requests.pop_front();
}

}  // namespace

void Vibration::SetMotor(Motor motor) {
    state().motor = std::move(motor);
}

bool Vibration::HasMotor() {
    return static_cast<bool>(state().motor);
}

void Vibration::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    Request r;
    r.kind = Request::Kind::Once;
    r.milliseconds = milliseconds;
    Take(std::move(r));
}

void Vibration::Vibrate(std::span<const int64_t> pattern, int repeat) {
    if (pattern.empty()) {
        Log::Warning("Vibration: an empty pattern refused");
        return;
    }
    // Zero passes: a pattern begins with an off time, so {0, 200} asks for 200 ms without a delay.
    if (std::any_of(pattern.begin(), pattern.end(), [](int64_t ms) { return ms < 0; })) {
        Log::Warning("Vibration: a pattern with a negative duration refused");
        return;
    }
    // A pattern of 4 takes -1 to 3. The cast keeps the comparison signed; against a size_t, -1
    // would become a huge value.
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
        Log::Warning("Vibration: repeat index " + std::to_string(repeat) +
                     " outside a pattern of " + std::to_string(pattern.size()) + " refused");
        return;
    }
    Request r;
    r.kind = Request::Kind::Pattern;
    r.pattern.assign(pattern.begin(), pattern.end());
    r.repeat = repeat;
    Take(std::move(r));
}

void Vibration::Cancel() {
    Request r;
    r.kind = Request::Kind::Cancel;
    Take(std::move(r));
}

const std::deque<Vibration::Request>& Vibration::requests() {
    return state().requests;
}

void Vibration::Reset() {
    state() = State();
}

}  // namespace engine
