#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "PlatformFixture.h"
#include "engine/net/Http.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "tests/engine/net/LoopbackServer.h"

namespace game::testing {

// A platform test with a frame loop that polls HTTP, the loopback server, and the app's
// persistent data folder in a fresh temporary folder.
class NetTest : public PlatformTest {
  protected:
    NetTest() : loop(scene, clock), savedLimits(engine::Http::Limits()) {
        engine::Http::Attach(loop);
        dataDir = std::filesystem::temp_directory_path() /
                  ("zorvan-net-" + std::to_string(::getpid()) + "-" + Rux::Guid::New());
        std::filesystem::create_directories(dataDir);
        savedSettings = platform::Settings();
        platform::Settings().persistentDataPath = dataDir.string();
    }
    ~NetTest() override {
        engine::Http::CancelAll();
        engine::Http::Limits() = savedLimits;
        platform::Settings() = savedSettings;
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Frame() { loop.StepManual(clock, 1.0 / 60); }
    // Runs frames until `done` holds or `seconds` of real time have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames until no request is left, then one more for the routines that waited on them.
    bool Settle(double seconds = 10) {
        bool idle = RunUntil([] { return engine::Http::InFlight() == 0; }, seconds);
        Frame();
        return idle;
    }

    engine::ManualClock clock;
    engine::FrameLoop loop;
    engine::testing::LoopbackServer server;
    std::filesystem::path dataDir;

  private:
    engine::HttpLimits savedLimits;
    platform::PlatformSettings savedSettings;
};

}  // namespace game::testing
