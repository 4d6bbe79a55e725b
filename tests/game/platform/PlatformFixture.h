/*
 * Gives platform tests a live scene, a captured log and a way to play the Java side of the SDK
 * bridge. A test takes a call recorded by FakeJavaSdk and queues a reply with Answer; nothing
 * reaches the game until Pump runs, so several answers can be lined up for one delivery. Teardown
 * resets process-wide state that would otherwise carry over into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/java/FakeJavaSdk.h"
#include "engine/java/JavaBridge.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/config/ZazirudarManager.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/PersistentObjects.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/sdk/RuxCfgApi.h"
#include "game/platform/services/PlatformServices.h"
#include "game/platform/services/Seams.h"

namespace game::testing {

// Every Java class the platform layer calls.
inline std::vector<std::string> SdkClasses() {
    return {"rux.ADS.ExApi",           "rux.GSA.ExApi",
            "rux.IAP.ExApi",           "rux.APP.ExApi",
            "rux.CFG.ExApi",           "rux.CFG.Api",
            "rux.sdk.reyun.Api",       "rux.tools.hostkit.AppHelper",
            "rux.sdk.zazirudar.launch"};
}

// A current scene with the SDK's persistent objects (so the configuration starts unsynced), a
// captured log, and the platform's process-wide state put back afterwards.
class PlatformTest : public ::testing::Test {
  protected:
    PlatformTest() {
        scene.MakeCurrent();
        platform::CreatePersistentObjects(scene);
    }
    ~PlatformTest() override {
        engine::JavaBridge::Reset();
        // Handlers in Core may capture the derived test object, which is already destroyed at this
        // point, so they are dropped rather than left for the next test.
        platform::Core() = {};
        RuxCfg::testPrice = 0;
        RuxCfg::moduleStates.clear();
        RuxCfg::onlineParam.reset();
        Rux::SDK::zazirudar::Manager::config.reset();
        AdManager::adsOpen = false;
        Rux::CFG::Api::_synced = true;
        Rux::CFG::Api::_shield = true;
        Rux::CFG::Api::waitList.clear();
        engine::Time::Reset();
    }

    void Pump() { engine::JavaBridge::Pump(scene); }
    // The Java side's answer to a recorded request.
    static void Answer(const engine::FakeJavaSdk::Call& call, std::string_view event,
                       std::string_view payload = "") {
        // The message is id, event and payload joined by bars: id 5 with Reward and no payload
        // gives "5|Reward|". It is only queued here; Pump delivers it.
        engine::FakeJavaSdk::Send(
            std::string(Rux::CallbackManager::kObjectName),
            std::string(Rux::CallbackManager::kMethod),
            CbiOf(call) + "|" + std::string(event) + "|" + std::string(payload));
    }
    static std::string CbiOf(const engine::FakeJavaSdk::Call& call) {
        // The id comes from the request's own JSON, and at() throws when cbi is absent, so only
        // calls that carry it can be answered.
        return platform::ParseJson(call.json()).at("cbi").get<std::string>();
    }
    // Sends a raw callback message and delivers it.
    void Deliver(const std::string& message) {
        engine::FakeJavaSdk::Send(std::string(Rux::CallbackManager::kObjectName),
                                  std::string(Rux::CallbackManager::kMethod), message);
        Pump();
    }

    engine::LogCapture log;
    engine::Scene scene;
};

}  // namespace game::testing
