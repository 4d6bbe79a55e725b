/*
 * Turns the text of a promotion answer into records. The answer must be a JSON list of objects: a
 * malformed record throws and no records are returned, while a list that is too long is only cut.
 */
#include "game/platform/PromoRecord.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "game/platform/JsonText.h"

namespace game::Rux::SDK::PromoAds {

std::vector<D_promo> ReadPromoList(std::string_view body) {
    const platform::Json list = platform::ParseJson(body);
    if (!list.is_array()) throw platform::JsonError("the promotion answer is not a list");
    std::vector<D_promo> records;
    for (const platform::Json& item : list) {
        // The limit is tested before the item is looked at, so entries beyond it are not checked
        // and cannot make the answer fail.
        if (records.size() == kMaxRecordsPerAnswer) {
            engine::Log::Warning("Promotion answer of " + std::to_string(list.size()) +
                                 " records: only the first " +
                                 std::to_string(kMaxRecordsPerAnswer) + " are taken");
            break;
        }
        if (!item.is_object()) throw platform::JsonError("a promotion record is not an object");
        D_promo r;
        auto text = [&item](const char* key) { return platform::MemberText(item, key); };
        r.appCtatext = text("appCtatext");
        r.appDescription = text("appDescription");
        r.appTitle = text("appTitle");
        r.clickUrl = text("clickUrl");
        r.enable = text("enable");
        r.iconPicUrl = text("iconPicUrl");
        // A missing or null id is accepted and leaves the record's initial value.
        if (auto it = item.find("id"); it != item.end() && !it->is_null()) {
            if (!it->is_number_integer()) throw platform::JsonError("a promotion id is no integer");
            // Read in 64 bits so that the range can be tested before narrowing: 3000000000 throws
            // instead of becoming a wrong int.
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
    }
    return records;
}

}  // namespace game::Rux::SDK::PromoAds
