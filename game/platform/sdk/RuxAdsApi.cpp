/*
 * Sends ad requests to the Java class on the phone and plays a local substitute elsewhere. On the
 * phone, Send registers the request's handler table, puts the new id into the JSON and calls the
 * Java method. The ready calls read the result at once as a bool, while the show calls ignore it:
 * their outcome comes later through CallbackManager, which finds the table by that id.
 */
#include "game/platform/sdk/RuxAdsApi.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"
#include "game/platform/sdk/JavaValues.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "game/platform/services/PlatformServices.h"

namespace game::Rux::ADS {
namespace {

using platform::Json;

engine::JavaResult Send(const char* method, Param& request) {
    // The table is registered before the call, so it can already be found when an answer names the
    // id. Sending one request twice gives two ids for the same table.
    std::string cbi = CallbackManager::Set(request.cbi);
    return engine::JavaBridge::CallStatic(Api::kJavaClass, method, {Api::ToJson(request, cbi)});
}

void LogCall(const char* method) {
    engine::Log::Info(std::string("ADS.") + method);
}

}  // namespace

std::string Api::ToJson(const Param& request, const std::string& cbi) {
    Json json;
    json["cbi"] = cbi;
    // An unset id is written as null, not left out, so the key is present in each request.
    json["id"] = platform::TextOrNull(request.id);
    json["place"] = request.place;
    json["extraAd"] = request.extraAd;
    json["template"] = request.template_;
    json["video"] = request.video;
    return platform::WriteJson(json);
}

void Api::ShowBanner(Param& request) {
    LogCall("ShowBanner");
    if (platform::OnPhone()) Send("ShowBanner", request);
}

void Api::RemoveBanner(Param& request) {
    LogCall("RemoveBanner");
    if (platform::OnPhone()) Send("RemoveBanner", request);
}

bool Api::NormalReady(Param& request) {
    LogCall("NormalReady");
    if (!platform::OnPhone()) return platform::RandomBool();
    // A call that is not done counts as "not ready", because JavaBool falls back to false.
    return platform::JavaBool(Send("NormalReady", request), "ADS.NormalReady");
}

void Api::ShowNormal(Param& request) {
    LogCall("ShowNormal");
    if (platform::OnPhone()) {
        Send("ShowNormal", request);
        return;
    }
    // Close runs before ShowNormal returns, so handlers must be added before the call; only those
    // without arguments are reached.
    if (request.cbi) request.cbi->Run(EventType::Close);
}

bool Api::RewardReady(Param& request) {
    LogCall("RewardReady");
    if (!platform::OnPhone()) return platform::RandomBool();
    return platform::JavaBool(Send("RewardReady", request), "ADS.RewardReady");
}

void Api::ShowReward(Param& request) {
    LogCall("ShowReward");
    if (platform::OnPhone()) {
        Send("ShowReward", request);
        return;
    }
    // Keep the table alive even if a handler drops the request.
    std::shared_ptr<Rux::CallbackInfo> table = request.cbi;
    if (!table) return;
    // Reward comes before Close, so a close handler can already rely on what the reward handler
    // did.
    table->Run(EventType::Reward);
    table->Run(EventType::Close);
}

bool Api::exist() {
    if (!platform::OnPhone()) return platform::RandomBool();
    return platform::JavaBool(engine::JavaBridge::CallStatic(kJavaClass, "Exist"), "ADS.Exist");
}

}  // namespace game::Rux::ADS
