#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace engine {

// The device's vibration motor. A desktop has none: without an installed motor every request
// is only recorded (the latest kKept of them, for tests and diagnostics) and nothing moves. A
// platform with a motor installs how to drive it; the record is kept either way.
class Vibration {
  public:
    struct Request {
        enum class Kind { Once, Pattern, Cancel };
        Kind kind = Kind::Once;
        int64_t milliseconds = 0;      // Once
        std::vector<int64_t> pattern;  // Pattern: off, on, off, on ... durations in ms
        int repeat = -1;               // Pattern: -1 plays it once, else the index to loop from
    };
    using Motor = std::function<void(const Request&)>;

    // Replaces the motor; an empty one means there is none.
    static void SetMotor(Motor motor);
    static bool HasMotor();

    // Runs the motor for that long; a duration of 0 or less does nothing.
    static void Vibrate(int64_t milliseconds);
    // Runs the pattern; an empty pattern, a negative duration, or a repeat index outside -1 ..
    // length - 1 is refused with a log line.
    static void Vibrate(std::span<const int64_t> pattern, int repeat);
    // Stops the motor.
    static void Cancel();

    static constexpr size_t kKept = 64;
    // The requests taken, oldest first.
    static const std::deque<Request>& requests();
    // Forgets the record and the motor (tests).
    static void Reset();
};

}  // namespace engine
