/*
 * Puts the game's ad calls on top of Rux::ADS::Api. An overload without a request builds a default
 * Param and passes it to the overload that takes one, which forwards it to the SDK layer. Beside
 * these, the class keeps a flag in PlayerPrefs and reads the SDK's tag list, where ReadTags throws
 * on bad input and tags() turns that into a logged error and an empty list.
 */
#include "game/platform/sdk/RuxAds.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"
#include "engine/store/KeyValueStore.h"
#include "game/platform/sdk/JavaValues.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/services/PlatformServices.h"

namespace game {

void RuxAds::ShowBanner() {
    Param request;
    // A fresh Param has place 0, so the plain banner has to set its own: 81 is BOTTOM (80) plus 1.
    request.place = kBottomCentre;
    ShowBanner(request);
}

void RuxAds::ShowBanner(Rux::ADS::Param& request) {
    engine::Log::Info("RuxAds.ShowBanner");
    Rux::ADS::Api::ShowBanner(request);
}

void RuxAds::RemoveBanner() {
    Param request;
    RemoveBanner(request);
}

void RuxAds::RemoveBanner(Rux::ADS::Param& request) {
    engine::Log::Info("RuxAds.RemoveBanner");
    Rux::ADS::Api::RemoveBanner(request);
}

bool RuxAds::NormalReady() {
    Param request;
    return NormalReady(request);
}

bool RuxAds::NormalReady(Rux::ADS::Param& request) {
    return Rux::ADS::Api::NormalReady(request);
}

void RuxAds::ShowNormal() {
    Param request;
    ShowNormal(request);
}

void RuxAds::ShowNormal(Rux::ADS::Param& request) {
    engine::Log::Info("RuxAds.ShowNormal");
    Rux::ADS::Api::ShowNormal(request);
}

bool RuxAds::RewardReady() {
    Param request;
    return RewardReady(request);
}

bool RuxAds::RewardReady(Rux::ADS::Param& request) {
    return Rux::ADS::Api::RewardReady(request);
}

// The fresh request has no handlers, so this caller hears of neither the reward nor the close; a
// caller that needs them passes its own Param with the handlers already added.
void RuxAds::ShowReward() {
    Param request;
    ShowReward(request);
}

void RuxAds::ShowReward(Rux::ADS::Param& request) {
    engine::Log::Info("RuxAds.ShowReward");
    Rux::ADS::Api::ShowReward(request);
}

namespace {
constexpr std::string_view kFreeAdKey = "RuxAds.freeAd";
}

bool RuxAds::freeAd() {
    std::string text = engine::PlayerPrefs::GetString(kFreeAdKey, "True");
    // setFreeAd writes only the capitalised words, but the lower-case ones are read too. Any other
    // stored text, an empty one included, is logged and counts as true.
    if (text == "True" || text == "true") return true;
    if (text == "False" || text == "false") return false;
    engine::Log::Error("RuxAds.freeAd: unreadable stored value \"" + text + "\", taken as True");
    return true;
}

void RuxAds::setFreeAd(bool value) {
    engine::PlayerPrefs::SetString(kFreeAdKey, value ? "True" : "False");
}

std::vector<RuxAds::Tag> RuxAds::ReadTags(std::string_view text) {
    platform::Json json = platform::ParseJson(text);
    if (!json.is_array()) throw platform::JsonError("the ad tags are not a list");
    std::vector<Tag> tags;
    for (const platform::Json& tag : json) {
        if (!tag.is_number_integer()) throw platform::JsonError("an ad tag is not a whole number");
        auto value = tag.get<std::int64_t>();
        // The number is held in 64 bits until this check, so 3000000000 is refused instead of
        // being cut down to some other int.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            throw platform::JsonError("an ad tag is out of range");
        // Tag is based on int, so every number in range can be cast. One without an enumerator,
        // such as 9, stays in the list, and users of the list must expect it.
        tags.push_back(static_cast<Tag>(value));
    }
    return tags;
}

std::vector<RuxAds::Tag> RuxAds::tags() {
    if (!platform::OnPhone()) return {};
    std::string text =
        platform::JavaText(engine::JavaBridge::CallStatic(Rux::ADS::Api::kJavaClass, "ADTags"));
    engine::Log::Info("ADTags = " + text);
    try {
        // A call that is not done arrives here as "", which is not JSON, so it too ends in the
        // error line and an empty list.
        return ReadTags(text);
    } catch (const platform::JsonError& e) {
        engine::Log::Error(std::string("ADTags unreadable: ") + e.what());
        return {};
    }
}

}  // namespace game
