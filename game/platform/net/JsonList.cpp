/*
 * Parses a list text and feeds its objects to the caller's reader in order until enough are kept.
 */
#include "game/platform/net/JsonList.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Log.h"

namespace game::platform {

void ReadObjectList(std::string_view text, std::string_view what, size_t most,
                    const std::function<bool(const Json& object)>& keep) {
    const Json list = ParseJson(text);
    const std::string name(what);
    if (!list.is_array()) throw JsonError(name + " is not a list");
    size_t kept = 0;
    for (const Json& item : list) {
        // Only kept entries count: with `most` 2 and the second of five refused, the first and
        // third are kept and the fourth triggers the warning.
        if (kept == most) {
            engine::Log::Warning(name + " of " + std::to_string(list.size()) +
                                 " entries: only the first " + std::to_string(most) + " are taken");
            return;
        }
        if (!item.is_object()) throw JsonError("an entry of " + name + " is not an object");
        if (keep(item)) ++kept;
    }
}

}  // namespace game::platform
