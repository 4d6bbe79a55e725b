/*
 * Keeps the table of layer names behind `LayerMask` and turns names into layer numbers and bit
 * masks. The whole process shares one table, built on first use with the two built-in names
 * already in place. Lookups scan it from layer 0 upwards, and `GetMask` remembers its last answer,
 * so any change of a name has to drop that answer.
 */
#include "engine/physics/Layers.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct LayerNames {
    std::array<std::string, LayerMask::kLayerCount> names;
    // Unknown names already warned about. Naming a layer leaves this set alone; only `Reset`
    // empties it.
    std::set<std::string, std::less<>> reportedUnknown;
    // The names of the last mask asked for, and the mask: game code asks for the same few
    // masks over and over (a ray cast every step). Good until a name changes.
    std::vector<std::string> lastNames;
    int lastMask = 0;
    bool lastValid = false;
    LayerNames() { Reset(); }
    void Reset() {
        names.fill("");
        names[0] = "Default";
        names[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
        reportedUnknown.clear();
        lastValid = false;
    }
};

// Built at the first call, so the table is ready even for a caller that runs during static
// initialisation.
LayerNames& Table() {
    static LayerNames table;
    return table;
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    Table().names[layer] = std::move(name);
    Table().lastValid = false;
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    // Two layers may hold the same name; the lowest number wins.
    const auto& names = Table().names;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Table().names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerNames& table = Table();
    // The names must match in number and order. The same names in another order are worked out
    // again and give the same mask.
    if (table.lastValid &&
        std::equal(names.begin(), names.end(), table.lastNames.begin(), table.lastNames.end()))
        return table.lastMask;
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            // The shift is unsigned so that layer 31 can use the top bit. "Default" with "Ignore
            // Raycast" gives 1 | 4 = 5.
            mask |= 1u << layer;
        } else if (table.reportedUnknown.emplace(name).second) {
            Log::Warning("no layer is named '" + std::string(name) + "'");
        }
    }
    table.lastNames.assign(names.begin(), names.end());
    table.lastMask = static_cast<int>(mask);
    table.lastValid = true;
    return table.lastMask;
}

void LayerMask::ResetNames() {
    Table().Reset();
}

}  // namespace engine
