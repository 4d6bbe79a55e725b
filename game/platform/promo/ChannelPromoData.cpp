/*
 * Reads the configuration's promotion list into entries, works out what a click on an entry opens,
 * and keeps the scores that decide the display order. Value is the common gate: ReadList drops an
 * entry without a valid weight, and Shown leaves the scores alone for one. Install and Event
 * report under the same app id and channel text.
 */
#include "game/platform/promo/ChannelPromoData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "game/platform/analytics/RuxReYunAPI.h"
#include "game/platform/config/ZazirudarManager.h"
#include "game/platform/net/JsonList.h"
#include "game/platform/net/WebAddress.h"
#include "game/platform/sdk/DeviceIdentity.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/services/PlatformServices.h"

namespace game {
namespace {

bool IsStoreLink(std::string_view uri) {
    const size_t colon = uri.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = uri[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '+' || c == '.' || c == '-'))
            return false;
    }
    // Reading the bytes as unsigned keeps those from 0x80 up from counting as negative and being
    // refused as control characters.
    for (unsigned char c : uri)
        if (c <= ' ' || c == 0x7F) return false;
    return uri.size() > colon + 3;
}

}  // namespace

std::optional<int> ChannelPromoData::Value() const {
    // Nine digits give at most 999999999, which fits a 32-bit int, so the loop below cannot
    // overflow. Signs, blanks and decimal points are refused there as non-digits.
    if (promoValue.empty() || promoValue.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : promoValue) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Refuses "0" and "000" too, so Shown never divides by zero.
    if (value <= 0) return std::nullopt;
    return value;
}

std::optional<ChannelPromoData::Target> ChannelPromoData::OpenTarget() const {
    // "http" anywhere in the rule selects this branch, not just at its start, and {0} is not
    // replaced here.
    if (channelRule.find("http") != std::string::npos) {
        if (IsWebAddress(channelRule)) return Target{true, channelRule};
        engine::Log::Warning("ChannelPromo: not opening a rule that is no web address: " +
                             platform::LoggedAnswer(channelRule));
        return std::nullopt;
    }
    // Built in one pass, and never past the bound: replacing in place would take time growing
    // with the square of the rule's length.
    std::string uri;
    for (size_t from = 0; from < channelRule.size() && uri.size() <= kMaxStoreLinkBytes;) {
        const size_t at = channelRule.find("{0}", from);
        uri.append(channelRule, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) break;
        uri += promoPackageName;
        from = at + 3;
    }
    // The loop tests the length only between rounds, so the text can pass the bound by one round's
    // additions. A link of exactly 4096 bytes is still accepted.
    if (uri.size() > kMaxStoreLinkBytes) {
        engine::Log::Warning("ChannelPromo: not opening a store link longer than " +
                             std::to_string(kMaxStoreLinkBytes) + " bytes");
        return std::nullopt;
    }
    if (IsStoreLink(uri)) return Target{false, uri};
    engine::Log::Warning("ChannelPromo: not opening a store link of another form: " +
                         platform::LoggedAnswer(uri));
    return std::nullopt;
}

std::string ChannelPromoData::channel() {
    return platform::Settings().bundleIdentifier + "-" + RuxApp::channel();
}

void ChannelPromoData::Install() {
    // Every channel promotion widget calls this from Awake; the flag lets only the first call
    // through.
    if (isInit) return;
    isInit = true;
    RuxReYunAPI::Install(platform::Settings().channelPromoReyunAppid,
                         platform::DeviceUniqueIdentifier(), channel());
}

void ChannelPromoData::Event(const std::string& what) {
    const std::string& device = platform::DeviceUniqueIdentifier();
    RuxReYunAPI::Event(platform::Settings().channelPromoReyunAppid, device, channel(), device,
                       channel() + "-" + what);
}

std::vector<ChannelPromoData> ChannelPromoData::GetList() {
    const auto& config = Rux::SDK::zazirudar::Manager::config;
    if (!config || !config->channelPromo) return {};
    return ReadList(*config->channelPromo);
}

std::vector<ChannelPromoData> ChannelPromoData::ReadList(std::string_view text) {
    std::vector<ChannelPromoData> entries;
    const auto keep = [&entries](const platform::Json& item) {
        ChannelPromoData e;
        // Inside keep this name hides the function's own text parameter. A member that yields no
        // text becomes an empty string, so only the weight decides whether an entry is kept.
        auto text = [&item](const char* key) {
            return platform::MemberText(item, key).value_or(std::string());
        };
        e.promoName = text("promoName");
        e.promoPackageName = text("promoPackageName");
        e.promoIconUrl = text("promoIconUrl");
        e.iconName = text("iconName");
        e.promoValue = text("promoValue");
        e.channelPackage = text("channelPackage");
        e.channelRule = text("channelRule");
        e.id = text("id");
        if (!e.Value()) return false;
        entries.push_back(std::move(e));
        return true;
    };
    platform::ReadObjectList(text, "channelPromo", kMaxEntries, keep);
    return entries;
}

std::vector<std::string> ChannelPromoScores::Sorted() const {
    std::vector<std::pair<std::string, float>> pairs(scores_.begin(), scores_.end());
    // The map hands over its pairs in key order and a stable sort preserves that order among equal
    // scores, so ties always resolve the same way.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> keys;
    for (auto& [key, score] : pairs)
        keys.push_back(key);
    return keys;
}

void ChannelPromoScores::Shown(const ChannelPromoData& entry) {
    const std::optional<int> value = entry.Value();
    // A weight of 4 adds 0.25, so four displays cost as much as one display at weight 1. A key
    // that was not added before starts from 0 here.
    if (value) scores_[entry.Key()] += 1.0f / static_cast<float>(*value);
}

float ChannelPromoScores::Score(const std::string& key) const {
    auto it = scores_.find(key);
    return it == scores_.end() ? 0.0f : it->second;
}

}  // namespace game
