/*
 * Keeps waiting promotion records in memory and hands them out front first, asking the console for
 * more when the wanted list is empty. Init creates the component, and its Start runs the install
 * report and icon prefetch, then the player funnel. GetIcon and GetInters pass through GetPromo to
 * LoadPromo, which appends the parsed answer before the waiting handler is served. OpenUrl stores
 * the time that adReady later reads through showTime, so one opened promotion holds back the
 * others for that day.
 */
#include "game/platform/promo/PromoAdsManager.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/analytics/RuxReYunAPI.h"
#include "game/platform/config/ZazirudarManager.h"
#include "game/platform/net/UrlQuery.h"
#include "game/platform/net/WebAddress.h"
#include "game/platform/net/WebRequestHelper.h"
#include "game/platform/sdk/DeviceIdentity.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxAppApi.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/services/PlatformServices.h"
#include "game/platform/services/Seams.h"

namespace game::Rux::SDK::PromoAds {
namespace {

const engine::DateTime kNever(1970, 1, 1);

// A decimal number of the whole text; 0 for anything else.
double DecimalOrZero(const std::string& text) {
    // from_chars stops at the first character it cannot use, so the comparison with the end
    // catches trailing text: "90" gives 90, while "90s" and an empty text give 0.
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return 0;
    return value;
}

}  // namespace

void Manager::Init(engine::Scene& scene) {
    if (ins_) return;
    engine::GameObject& object = scene.CreateObject(std::string(kObjectName));
    ins_ = &object.AddComponent<Manager>();
    object.setDontDestroyOnLoad(true);
}

void Manager::Start() {
    DoInit();
    PlayerFunnel();
}

void Manager::OnInit() {
    const std::string& device = platform::DeviceUniqueIdentifier();
    RuxReYunAPI::Install(platform::Settings().promoAdsReyunAppid, device, channel());
    // No end handler is passed: the answer only fills the list, so that a later GetIcon can be
    // served without waiting.
    LoadPromo(iconURL(), iconPromoList, nullptr);
}

void Manager::PlayerFunnel() {
    // The stage of the start funnel: 0 new, 1 started, 2 consent given, 3 returning. One that is
    // none counts as a returning player's, so that no new player's event is sent twice.
    const int stage = platform::ReadStoredWhole(kPlayerNewKey, 0, 3, 3, "not a stage from 0 to 3",
                                                "counted as a returning player")
                          .value_or(0);
    if (stage == 0) {
        engine::PlayerPrefs::SetInt(kPlayerNewKey, 1);
        AdManager::Event(analytics::kNewLoadStart);
    } else if (stage == 2 || stage == 3) {
        engine::PlayerPrefs::SetInt(kPlayerNewKey, 3);
        AdManager::Event(analytics::kOldLoadStart);
        AdManager::Event(analytics::kOldMain);
    }
}

// The two fallbacks differ: without a configuration or its entry the delay is 180, but an entry
// that is no number gives 0, which lets adReady pass its time test at once.
double Manager::StartDelay() {
    const auto& config = zazirudar::Manager::config;
    if (!config || !config->promoStartTime) return kDefaultStartDelay;
    return DecimalOrZero(*config->promoStartTime);
}

bool Manager::adReady() {
    if (!RuxCfg::adOpen() || !RuxCfg::GetModuleState(RuxCfg::ModuleType::hutui)) return false;
    // Calendar days are compared, not 24 hours: a promotion opened at 23:50 no longer blocks at
    // 00:01. A stored date in the future blocks until that day is over.
    if (showTime().Date() >= engine::DateTime::Today()) return false;
    return engine::Time::realtimeSinceStartup() >= StartDelay();
}

void Manager::GetIcon(Handler handler) {
    if (Manager* m = ins()) m->GetPromo(iconURL(), iconPromoList, std::move(handler));
}

void Manager::GetInters(Handler handler) {
    if (Manager* m = ins()) m->GetPromo(intersURL(), intersPromoList, std::move(handler));
}

// Serves from the list at once when it can, so the handler may run before this returns; otherwise
// it runs when the answer arrives. It is not called at all when the load fails or brings no
// records.
void Manager::GetPromo(const std::string& url, std::vector<D_promo>& list, Handler handler) {
    // The list is held by reference because the closure can outlive this call, and records must
    // come off the shared list; the process-wide lists passed by GetIcon and GetInters live long
    // enough for that.
    auto serve = [&list, handler] {
        if (list.empty()) return false;
        // The record is copied and removed before the handler runs, so a handler that asks again
        // gets the next record and not this one.
        D_promo first = list.front();
        list.erase(list.begin());
        if (handler) handler(first);
        return true;
    };
    if (serve()) return;
    LoadPromo(url, list, [serve, url] {
        if (!serve()) engine::Log::Warning("Promotion list without records: " + url);
    });
}

void Manager::LoadPromo(const std::string& url, std::vector<D_promo>& list,
                        std::function<void()> end) {
    // ListUrl returns an empty address while no console is set; stopping here means a waiting
    // handler is dropped.
    if (url.empty()) {
        engine::Log::Info("PromoAds: no console set, no promotion list asked for");
        return;
    }
    WebRequestHelper::Get(url, [&list, end, url](const engine::HttpRequest& request) {
        if (request.failed()) return;  // logged by the helper
        try {
            // Parsing finishes before the list is touched, so an answer that throws leaves the
            // waiting records as they were.
            std::vector<D_promo> records = ReadPromoList(request.text());
            // Answers of overlapping loads each append, up to a bound on what waits in memory.
            for (D_promo& r : records) {
                // The limit for one answer also bounds the whole list: with 60 records waiting, an
                // answer of 10 adds 4 and the other 6 are dropped.
                if (list.size() >= kMaxRecordsPerAnswer) break;
                list.push_back(std::move(r));
            }
        } catch (const platform::JsonError& e) {
            engine::Log::Error(std::string("PromoAds: the answer of ") + url +
                               " is not a promotion list: " + e.what());
            return;
        }
        // Runs outside the try block, so an exception from a handler is not reported as a bad
        // answer. It also runs for an empty list, which GetPromo then logs.
        if (end) end();
    });
}

void Manager::OpenUrl(const D_promo& promo) {
    // The time is stored before the link is checked, so a click on a refused link also uses up the
    // day for adReady.
    setShowTime(engine::DateTime::Now());
    const std::string url = promo.clickUrl.value_or("");
    if (!IsWebAddress(url)) {
        engine::Log::Warning("PromoAds: not opening a link that is not a web address: " +
                             platform::LoggedAnswer(url));
        return;
    }
    rux::tools::hostkit::AppHelper::LoadUrl(url);
}

void Manager::Event(const std::string& what) {
    const std::string& device = platform::DeviceUniqueIdentifier();
    RuxReYunAPI::Event(platform::Settings().promoAdsReyunAppid, device, channel(), device,
                       channel() + "-" + what);
}

engine::DateTime Manager::showTime() {
    const std::string text = engine::PlayerPrefs::GetString(kShowTimeKey, "1970/1/1");
    if (auto at = engine::DateTime::Parse(text)) return *at;
    engine::Log::Warning(std::string(kShowTimeKey) + " \"" + text + "\" is no time, read as never");
    return kNever;
}

void Manager::setShowTime(const engine::DateTime& at) {
    // The text written here has to stay readable for DateTime::Parse, or showTime would report
    // that nothing was ever opened.
    engine::PlayerPrefs::SetString(kShowTimeKey, at.ToString());
}

std::string Manager::channel() {
    return platform::Settings().bundleIdentifier + "-" + RuxApp::channel();
}

std::string Manager::os() {
    return platform::OnPhone() ? "android" : "other";
}

std::string Manager::ListUrl(std::string_view path) {
    const std::string& base = platform::Settings().promoConsoleUrl;
    if (base.empty()) return {};
    // The path brings its own leading slash. Each value is encoded so that a character such as "&"
    // in it cannot start another parameter.
    return base + std::string(path) + "?os=" + platform::EncodeQueryValue(os()) +
           "&version=" + platform::EncodeQueryValue(version) +
           "&deviceId=" + platform::EncodeQueryValue(platform::DeviceUniqueIdentifier());
}

std::string Manager::iconURL() {
    return ListUrl("/api/promo/icon");
}

std::string Manager::intersURL() {
    return ListUrl("/api/promo/inters");
}

}  // namespace game::Rux::SDK::PromoAds
