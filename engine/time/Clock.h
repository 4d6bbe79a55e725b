#pragma once

#include <chrono>

namespace engine {

// A monotonic source of seconds for the frame loop: real in the app, manual in tests and in
// --fixed-step runs, so that those are deterministic.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Seconds() = 0;
};

class RealClock : public Clock {
  public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
  public:
    double Seconds() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

  private:
    double now_ = 0;
};

}  // namespace engine
