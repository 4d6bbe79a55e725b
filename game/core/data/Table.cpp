/*
 * Gives a table's part names in load order, so earlier parts win duplicate ids.
 */
#include "game/core/data/Table.h"

namespace game {

std::vector<std::string> TableAssetNames(std::string_view assetTypeName) {
    const std::string name(assetTypeName);
    if (name == "roadDataObj") return {name + "1", name + "2", name + "3"};
    return {name};
}

}  // namespace game
