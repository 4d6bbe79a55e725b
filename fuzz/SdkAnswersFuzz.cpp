// Feeds arbitrary texts to the receiver of the SDK's answers and to the JSON readers of its
// payloads. The first byte picks the way in:
//   0: a whole callback message, as the Java side would send it;
//   1: the rest of a message for a registered purchase query ("<id>|" + input), so events and
//      payloads reach the query's answer reader through the registry;
//   2: a purchase query answer read directly;
//   3: an ad tag list read directly.
// Any exception that escapes a handler guard, or a crash, is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/java/FakeJavaSdk.h"
#include "engine/scene/Scene.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/PersistentObjects.h"
#include "game/platform/sdk/RuxAds.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "game/platform/sdk/RuxIap.h"

namespace {

using game::Rux::DevKit::EventType;

struct Harness {
    engine::Scene scene;
    std::unique_ptr<engine::FakeJavaSdk> sdk;
    engine::GameObject* receiver = nullptr;
    std::string queryId;
    size_t restored = 0;

    Harness() {
        scene.MakeCurrent();
        game::platform::CreatePersistentObjects(scene);
        receiver = scene.Find(game::Rux::CallbackManager::kObjectName);
        // Quiet, but a receiver step that threw (the scene's guard line, which starts with the
        // component's type) is a finding.
        std::string guardLine = game::Rux::CallbackManager::ins()->typeName() + ".OnMessage";
        engine::Log::SetSink([guardLine](engine::LogLevel, std::string_view line) {
            if (line.starts_with(guardLine)) std::abort();
        });
        sdk = std::make_unique<engine::FakeJavaSdk>(std::vector<std::string>{"rux.IAP.ExApi"});
        game::RuxIap::Param query;
        query.cbi().Add<game::Rux::IAP::ParamList>(
            EventType::结束, [this](const game::Rux::IAP::ParamList& list) {
                for (const auto& record : list)
                    restored += record.product.name ? record.product.name->size() : 0;
            });
        query.cbi().Add(EventType::结束, [this] { ++restored; });
        game::RuxIap::QueryAll(query);
        queryId = game::platform::ParseJson(sdk->calls().at(0).json()).at("cbi");
    }
};

Harness& Instance() {
    static Harness harness;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = Instance();
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0:
            h.receiver->SendMessage("ExternCallback", std::string(input));
            break;
        case 1:
            h.receiver->SendMessage("ExternCallback", h.queryId + "|" + std::string(input));
            break;
        case 2:
            try {
                game::Rux::IAP::Api::ReadPurchaseList(input);
            } catch (const game::platform::JsonError&) {
            }
            break;
        default:
            try {
                game::RuxAds::ReadTags(input);
            } catch (const game::platform::JsonError&) {
            }
            break;
    }
    return 0;
}
