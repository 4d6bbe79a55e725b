#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/java/FakeJavaSdk.h"
#include "engine/time/Time.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "tests/game/scene/GameWorld.h"

namespace game_test {

// The real game scene with a fake SDK whose ads and purchases the test answers.
class SdkGameWorld : public testing::Test {
  protected:
    void SetUp() override {
        sdk.SetStaticField("rux.CFG.Api", "shield", "false");
        sdk.Returns("rux.ADS.ExApi", "ADTags", "[]");
        ASSERT_TRUE(world.Start());
    }
    void TearDown() override { engine::Time::setTimeScale(1); }

    // The SDK's answer to the last call of `method`, or to the one numbered `call` (from 0),
    // delivered in the next frame.
    void Answer(const char* javaClass, const char* method, std::string_view event,
                std::optional<size_t> call = std::nullopt) {
        auto calls = sdk.CallsTo(javaClass, method);
        ASSERT_LT(call.value_or(0), calls.size()) << method;
        const std::string cbi =
            game::platform::ParseJson((call ? calls[*call] : calls.back()).json())
                .at("cbi")
                .get<std::string>();
        engine::FakeJavaSdk::Send(std::string(game::Rux::CallbackManager::kObjectName),
                                  std::string(game::Rux::CallbackManager::kMethod),
                                  cbi + "|" + std::string(event) + "|");
        world.Frame();
    }
    void AnswerAd(std::string_view event, std::optional<size_t> call = std::nullopt) {
        Answer("rux.ADS.ExApi", "ShowReward", event, call);
    }
    void AnswerPurchase(std::string_view event) { Answer("rux.IAP.ExApi", "Purchase", event); }
    // The analytics events sent so far, as their JSON records.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& call : sdk.CallsTo("rux.GSA.ExApi", "Event"))
            out.push_back(call.json());
        return out;
    }

    engine::FakeJavaSdk sdk{
        {"rux.ADS.ExApi", "rux.APP.ExApi", "rux.CFG.Api", "rux.GSA.ExApi", "rux.IAP.ExApi"}};
    GameWorld world;
};

}  // namespace game_test
