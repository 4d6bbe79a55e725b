/*
 * Turns the body of a console answer into promotion records. The size is checked first, then
 * ReadObjectList passes each object to a callback that copies its members into a D_promo. The
 * records are gathered in a local vector, so when an error is thrown the caller gets none of them,
 * not even those already read.
 */
#include "game/platform/promo/PromoRecord.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "game/platform/net/JsonList.h"
#include "game/platform/sdk/JsonText.h"

namespace game::Rux::SDK::PromoAds {

std::vector<D_promo> ReadPromoList(std::string_view body) {
    platform::CheckAnswerSize(body, "the promotion answer");
    std::vector<D_promo> records;
    const auto keep = [&records](const platform::Json& item) {
        D_promo r;
        auto text = [&item](const char* key) { return platform::MemberText(item, key); };
        r.appCtatext = text("appCtatext");
        r.appDescription = text("appDescription");
        r.appTitle = text("appTitle");
        r.clickUrl = text("clickUrl");
        r.enable = text("enable");
        r.iconPicUrl = text("iconPicUrl");
        // A missing or null id leaves the default 0, so 0 does not prove that the console sent
        // one.
        if (auto it = item.find("id"); it != item.end() && !it->is_null()) {
            if (!it->is_number_integer()) throw platform::JsonError("a promotion id is no integer");
            // Read into 64 bits so that the range can be tested before narrowing: 3000000000 is
            // refused here, where a direct cast to int would change its value.
            const auto id = it->get<int64_t>();
            if (id < INT32_MIN || id > INT32_MAX)
                throw platform::JsonError("a promotion id is out of range");
            r.id = static_cast<int>(id);
        }
        r.landscapePicUrl = text("landscapePicUrl");
        r.packages = text("packages");
        r.portraitPicUrl = text("portraitPicUrl");
        r.title = text("title");
        r.urlType = text("urlType");
        r.videoUrl = text("videoUrl");
        records.push_back(std::move(r));
        return true;
    };
    platform::ReadObjectList(body, "the promotion answer", kMaxRecordsPerAnswer, keep);
    return records;
}

}  // namespace game::Rux::SDK::PromoAds
