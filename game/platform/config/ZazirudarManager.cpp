/*
 * Brings the configuration record in by one of three routes and spreads it over the SDK's shared
 * settings. Init creates the persistent object, and its OnInit picks the route: the Java side's
 * result, the console's HTTP answer or the shipped asset. The routes meet in zazirudar_OnCallback,
 * which parses the text, writes switches, test price and online parameters into RuxCfg and the ad
 * shield into CFG::Api, and only then reports the sync. A route that brings no readable record
 * ends in the log, with the synced flag left as Init set it.
 */
#include "game/platform/config/ZazirudarManager.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "game/platform/net/UrlQuery.h"
#include "game/platform/sdk/BuildVersion.h"
#include "game/platform/sdk/JavaValues.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxAppApi.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/sdk/RuxCfgApi.h"
#include "game/platform/services/PlatformServices.h"
#include "game/platform/services/Seams.h"

namespace game::Rux::SDK::zazirudar {
namespace {

void ApplyModuleStates(const std::string& text) {
    // Entries before a broken one stay applied.
    try {
        // Each switch takes effect as it is read: if the third of four entries lacks its type, the
        // first two are set and the fourth is never reached.
        ForEachModuleState(text, [](const D_moduleState& entry) {
            RuxCfg::SetModuleState(entry.type, entry.state);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Module switches unreadable: ") + e.what());
    }
}

void ApplyTest(const std::string& text) {
    try {
        D_test block = ReadTest(text);
        // An unset mode compares unequal to "on", so the price is touched only on request; with
        // mode "on", a price text that is no number sets testPrice to 0.
        if (block.mode == "on") RuxCfg::testPrice = ReadTestPrice(block.price);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Test block unreadable: ") + e.what());
    }
}

}  // namespace

void Manager::Init(engine::Scene& scene) {
    // Once a process: the persistent manager applies a record once, so a scene built again (a
    // reload) keeps the configuration as it stands, synced or not.
    if (ins_) return;
    // The flag is cleared before the component exists, so no record can be applied first and then
    // be marked unsynced again.
    CFG::Api::setSynced(false);
    engine::GameObject& object = scene.CreateObject(std::string(kObjectName));
    ins_ = &object.AddComponent<Manager>();
    object.setDontDestroyOnLoad(true);
}

void Manager::OnInit() {
    if (platform::OnPhone()) {
        // The Java field is read inside the callback, because its value counts only once the sync
        // has happened.
        CFG::Api::WaitSync([] {
            zazirudar_OnCallback(
                platform::JavaText(engine::JavaBridge::GetStaticField(kJavaLaunch, "result")));
        });
        return;
    }
    if (platform::Settings().consoleUrl.empty()) {
        ApplyShippedRecord();
        return;
    }
    StartCoroutine(RequestTest());
}

// The path starts with its own slash and is appended as is, so consoleUrl has to come without a
// trailing one.
std::string Manager::CheckUrl(std::string_view consoleUrl) {
    std::string appVersion = APP::Api::versionName();
    if (appVersion.empty()) appVersion = platform::BuildVersion();
    return std::string(consoleUrl) + kCheckPath +
           "?appId=" + platform::EncodeQueryValue(platform::Settings().consoleAppId) +
           "&locationInfo=1&netType=wifi&version=1.0.0&&&appVersion=" +
           platform::EncodeQueryValue(appVersion);
}

engine::Routine Manager::RequestTest() {
    const std::string url = CheckUrl(platform::Settings().consoleUrl);
    engine::HttpRequestRef request = engine::Http::Get(url);
    // The frame keeps the request; the wait only looks at it.
    const engine::HttpRequest* watched = request.get();
    co_await engine::wait::Until([watched] { return watched->isDone(); });
    if (request->failed()) {
        engine::Log::Error("Configuration check failed: " + request->error() + " (" + url + ")");
        co_return;
    }
    zazirudar_OnCallback(request->text());
}

void Manager::ApplyShippedRecord() {
    std::optional<std::string> text = platform::LoadDataText(kShippedRecord);
    if (!text) {
        engine::Log::Error("No shipped configuration record " + std::string(kShippedRecord));
        return;
    }
    zazirudar_OnCallback(*text);
}

void Manager::zazirudar_OnCallback(const std::string& text) {
    engine::Log::Info("zazirudar_OnCallback = " + platform::LoggedAnswer(text));
    if (text.empty()) {
        engine::Log::Warning("Empty configuration: nothing applied");
        return;
    }
    try {
        // The assignment happens only after a complete read, so a text that throws leaves the
        // former record in place.
        config = ReadConfigData(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Configuration unreadable, nothing applied: ") + e.what());
        return;
    }
    if (config->moduleState) ApplyModuleStates(*config->moduleState);
    if (config->test) ApplyTest(*config->test);
    if (config->ad == "on") CFG::Api::setShield(false);
    RuxCfg::onlineParam = config->onlineParam;
    // Set after every block, so that an action released by the next call already finds the
    // switches, price and parameters in place.
    CFG::Api::setSynced(true);
    RuxCfg::WaitForData(nullptr);
}

}  // namespace game::Rux::SDK::zazirudar
