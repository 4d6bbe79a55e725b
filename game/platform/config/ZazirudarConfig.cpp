/*
 * Turns configuration JSON into records whose fields stay text. ReadConfigData fills the main
 * record, while ForEachModuleState and ReadTest each parse a block of their own. Wrong structure
 * throws JsonError, but a test price that cannot be used is logged and counted as 0.
 */
#include "game/platform/config/ZazirudarConfig.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Log.h"
#include "game/platform/sdk/JsonText.h"

namespace game::Rux::SDK::zazirudar {
namespace {

using platform::Json;
using platform::JsonError;

Json ParseObject(std::string_view text, std::string_view what) {
    Json value = platform::ParseJson(text);
    if (!value.is_object()) throw JsonError(std::string(what) + " is not a JSON object");
    return value;
}

// An absent key and a null value both give nothing. An object or a list makes ScalarText throw, so
// a nested block has to arrive as a JSON string.
std::optional<std::string> Member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return platform::ScalarText(*it, key);
}

// Cuts spaces and tabs only; a line break at either end stays.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

ConfigData ReadConfigData(std::string_view text) {
    platform::CheckAnswerSize(text, "the configuration");
    Json object = ParseObject(text, "the configuration");
    ConfigData record;
    // Pairs each JSON name with the address of its field in the record; a field left out of this
    // table would stay unset.
    std::pair<const char*, std::optional<std::string>*> fields[] = {
        {"promoIntersRate", &record.promoIntersRate},
        {"promos", &record.promos},
        {"extra", &record.extra},
        {"aliRed", &record.aliRed},
        {"adRate", &record.adRate},
        {"moduleState", &record.moduleState},
        {"channelPromo", &record.channelPromo},
        {"adPlatformRate", &record.adPlatformRate},
        {"promoStartTime", &record.promoStartTime},
        {"onlineParam", &record.onlineParam},
        {"test", &record.test},
        {"ad", &record.ad},
    };
    for (auto& [key, field] : fields)
        *field = Member(object, key);
    return record;
}

void ForEachModuleState(std::string_view text,
                        const std::function<void(const D_moduleState&)>& apply) {
    Json list = platform::ParseJson(text);
    if (!list.is_array()) throw JsonError("the module switches are not a list");
    for (const Json& entry : list) {
        if (!entry.is_object()) throw JsonError("a module switch is not an object");
        std::optional<std::string> type = Member(entry, "type");
        if (!type) throw JsonError("a module switch has no type");
        // Entries are applied as they are read, so a bad second entry throws after the first has
        // taken effect. A missing state becomes an empty text, while a missing type is an error.
        apply({*type, Member(entry, "state").value_or("")});
    }
}

D_test ReadTest(std::string_view text) {
    Json object = ParseObject(text, "the test block");
    // Filled by position, so this order has to follow the order of the fields in D_test.
    return {Member(object, "mode"), Member(object, "ad"), Member(object, "price")};
}

float ReadTestPrice(const std::optional<std::string>& text) {
    std::string_view digits = Trim(text.value_or(""));
    float price = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), price);
    // from_chars stops at the first character it cannot use, as after 12 in "12x", so the end
    // position is compared as well as the error. It takes no leading plus sign.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        engine::Log::Warning("Test price \"" + platform::LoggedAnswer(text.value_or("")) +
                             "\" is not a number: 0");
        return 0;
    }
    // An infinite price would make every purchase unpayable, a negative one means nothing.
    if (!std::isfinite(price) || price < 0) {
        // Also reached for "inf" and "nan", which from_chars reads without an error.
        engine::Log::Warning("Test price \"" + platform::LoggedAnswer(text.value_or("")) +
                             "\" ignored");
        return 0;
    }
    return price;
}

}  // namespace game::Rux::SDK::zazirudar
