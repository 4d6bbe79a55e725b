/*
 * Decides after a race whether an interstitial is shown, and reads the pacing values that steer
 * this from the configuration. Start resets the stored daily count on a new day and then waits for
 * the configuration; until it arrives, CheckAndShow works with the construction defaults.
 * CheckAndShow runs its tests in a fixed order, and only the SDK's exposure answer raises the
 * daily count and starts the cool-down. The daily count lives in the store and survives a restart,
 * while requestCount and inCD last only as long as the component.
 */
#include "game/platform/ads/InsertAbtControl.h"

#include <charconv>
#include <climits>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/scene/CachedLookup.h"
#include "engine/store/KeyValueStore.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxAds.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/platform/services/PlatformServices.h"
#include "game/platform/services/Seams.h"

namespace game {
namespace {

// Accepts a whole number with spaces around it and an optional plus sign, which from_chars itself
// refuses. " +12 " gives 12, while "12a", "3.5", an empty text or a number too large for int give
// nothing.
std::optional<int> ParseWhole(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

platform::Json ParseObject(const std::string& text, std::string_view what) {
    platform::Json object = platform::ParseJson(text);
    if (!object.is_object()) throw platform::JsonError(std::string(what) + " is not an object");
    return object;
}

// The whole number under `key`, or `fallback` when its value is not one; throws JsonError
// when the key is missing.
int WholeOr(const platform::Json& object, const char* key, int fallback) {
    auto it = object.find(key);
    if (it == object.end()) throw platform::JsonError(std::string("no \"") + key + "\"");
    std::optional<int> value;
    // A value that ScalarText rejects falls back like an unreadable number. The throw for a
    // missing key is outside this try, so it still reaches the caller.
    try {
        value = ParseWhole(platform::ScalarText(*it, key).value_or(""));
    } catch (const platform::JsonError&) {
    }
    return value.value_or(fallback);
}

// Puts year, month and day into separate decimal places: year 2000, month 3, day 7 gives 20000307.
int DateNumber(const engine::DateTime& day) {
    return day.Year() * 10000 + day.Month() * 100 + day.Day();
}

}  // namespace

InsertAbtControl* InsertAbtControl::Instance() {
    return engine::FindCached(instance_, kObjectName);
}

void InsertAbtControl::Start() {
    // The whole date, not the day of the month alone: the same day of a later month resets too.
    const int today = DateNumber(engine::DateTime::Today());
    // A stored day that does not read counts as another day, kept aside before today's replaces it.
    const std::optional<int> stored = platform::ReadStoredWhole(
        kNewDayKey, INT_MIN, INT_MAX, 0, "not a date number", "the count starts anew");
    // With no readable stored day the comparison uses 0, which is no real date number, so the
    // first run also resets the count.
    if (stored.value_or(0) != today) {
        engine::PlayerPrefs::SetInt(kNewDayKey, today);
        setCount(0);
    }
    // The desktop is taken as always online; the configuration itself may never come.
    engine::Ref<InsertAbtControl> self = this;
    RuxCfg::WaitForData([self] {
        if (!self) return;
        OnlineString temp = RuxCfg::GetOnlineParam<OnlineString>();
        engine::Log::Info("temp.InsertAbt:" + temp.InsertAbt.value_or(""));
        engine::Log::Info("temp.IncentAbt:" + temp.IncentAbt.value_or(""));
        // An absent or empty parameter leaves the current values untouched.
        if (temp.InsertAbt && !temp.InsertAbt->empty()) self->ParseInsertConfig(*temp.InsertAbt);
        if (temp.IncentAbt && !temp.IncentAbt->empty()) self->ParseIncentConfig(*temp.IncentAbt);
    });
}

bool InsertAbtControl::CheckPlayIncent() const {
    // The draw is 0 to 99, so a percentage of 30 passes for the 30 values 0 to 29.
    return platform::RandomRange(0, 100) < IncentPercent;
}

void InsertAbtControl::CheckAndShow(int levelId) {
    if (levelId < startLevel) {
        engine::Log::Info("最少" + std::to_string(startLevel) + "关开始展示广告");
        return;
    }
    if (platform::RandomRange(0, 100) >= percent) {
        engine::Log::Info("概率控制不展示");
        return;
    }
    if (inCD) {
        engine::Log::Info("广告展示间隔CD中");
        return;
    }
    if (count() >= maxTimes) {
        engine::Log::Info("今日广告已达最大展示次数");
        return;
    }
    // Raised only after the tests above have passed, so results refused there do not move the
    // interval. With an interval of 2, requests 1 and 3 are refused and 2 and 4 show an ad.
    requestCount += 1;
    // The field is public and can be set below 1, and a remainder by zero is undefined.
    const int every = interval < 1 ? 1 : interval;
    if (requestCount % every != 0) {
        engine::Log::Info("每" + std::to_string(interval) + "关展示一次广告");
        return;
    }
    RuxAds::Param request;
    // Answers may come after the component is gone.
    engine::Ref<InsertAbtControl> self = this;
    request.cbi().Add(Rux::DevKit::EventType::曝光, [self] {
        if (!self) return;
        // A cool-down of 0 starts no timer and leaves inCD alone. Otherwise the flag goes up first
        // and the timer's handler takes it down.
        if (self->cdSeconds != 0) {
            self->inCD = true;
            platform::AddDelayTimer(std::string(kCdTimer), static_cast<float>(self->cdSeconds),
                                    [self] {
                                        if (self) self->inCD = false;
                                    });
        }
        self->setCount(self->count() + 1);
    });
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
    RuxAds::ShowNormal(request);
}

void InsertAbtControl::ParseInsertConfig(const std::string& text) {
    try {
        platform::Json object = ParseObject(text, "InsertAbt");
        // The fallbacks differ from the construction defaults: an unreadable cdSeconds becomes 0,
        // not 45, and an unreadable interval becomes 4, not 2. Each value is stored as soon as it
        // is read, so without "maxTimes" the first two are new and the other three stay as they
        // were.
        cdSeconds = WholeOr(object, "cdSeconds", 0);
        percent = WholeOr(object, "percent", 100);
        maxTimes = WholeOr(object, "maxTimes", 99);
        startLevel = WholeOr(object, "startLevel", 0);
        interval = WholeOr(object, "interval", 4);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("InsertAbt: ") + e.what());
        // Leaving before the bound check is harmless to interval: it is read last, so after a
        // throw it still has its former value.
        return;
    }
    // Every interval-th request: below 1 there is no such request.
    if (interval < 1) {
        engine::Log::Warning("interval " + std::to_string(interval) + " taken as 1");
        interval = 1;
    }
    engine::Log::Info("cdSeconds:" + std::to_string(cdSeconds));
    engine::Log::Info("percent:" + std::to_string(percent));
    engine::Log::Info("maxTimes:" + std::to_string(maxTimes));
    engine::Log::Info("startLevel:" + std::to_string(startLevel));
    engine::Log::Info("interval:" + std::to_string(interval));
}

void InsertAbtControl::ParseIncentConfig(const std::string& text) {
    try {
        // The assignment comes after the whole read, so a throw leaves IncentPercent as it was.
        IncentPercent = WholeOr(ParseObject(text, "IncentAbt"), "incentPercent", 100);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("IncentAbt: ") + e.what());
    }
}

int InsertAbtControl::count() const {
    return engine::PlayerPrefs::GetInt(kCountKey, 0);
}

void InsertAbtControl::setCount(int value) {
    engine::PlayerPrefs::SetInt(kCountKey, value);
}

}  // namespace game
