#pragma once

namespace engine {

// The game's clock readings for the current frame, as the frame loop sets them. Scaled values
// stop while the time scale is 0; unscaled and real-time ones run on. Inside a fixed step,
// deltaTime is the fixed step.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);
    static float maximumDeltaTime();
    static double time();          // scaled game time since start
    static double unscaledTime();  // unscaled game time since start
    static double fixedTime();     // game time of the current or last fixed step
    static double realtimeSinceStartup();
    static long frameCount();
    static bool inFixedTimeStep();

    // Back to a fresh start (tests, a new frame loop).
    static void Reset();

  private:
    friend class FrameLoop;
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        double time = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        double realtime = 0;
        long frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
};

}  // namespace engine
