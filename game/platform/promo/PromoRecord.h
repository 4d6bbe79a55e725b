#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Rux::SDK::PromoAds {

// One promotion record of the console's lists; members missing from the answer stay unset.
struct D_promo {
    std::optional<std::string> appCtatext, appDescription, appTitle;
    std::optional<std::string> clickUrl;  // opened on a click
    std::optional<std::string> enable;
    std::optional<std::string> iconPicUrl;  // the icon widget's picture
    int id = 0;
    std::optional<std::string> landscapePicUrl, packages;
    std::optional<std::string> portraitPicUrl;  // the interstitial widget's picture
    std::optional<std::string> title;
    std::optional<std::string> urlType, videoUrl;
};

// At most this many records are taken from one answer; the rest are dropped (logged).
inline constexpr size_t kMaxRecordsPerAnswer = 64;

// The records of an answer body: a JSON list of objects. Throws platform::JsonError for a body
// that is not such a list (an error page, an empty body) or a member of the wrong kind, one
// nested deeper than platform::kMaxJsonDepth, and, unread, one larger than
// platform::kMaxAnswerBytes.
std::vector<D_promo> ReadPromoList(std::string_view body);

}  // namespace game::Rux::SDK::PromoAds
