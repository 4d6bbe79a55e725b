#include "engine/physics/Layers.h"

#include <array>
#include <set>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct LayerNames {
    std::array<std::string, LayerMask::kLayerCount> names;
    std::set<std::string, std::less<>> reportedUnknown;
    LayerNames() { Reset(); }
    void Reset() {
        names.fill("");
        names[0] = "Default";
        names[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
        reportedUnknown.clear();
    }
};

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
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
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
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        } else if (Table().reportedUnknown.emplace(name).second) {
            Log::Warning("no layer is named '" + std::string(name) + "'");
        }
    }
    return static_cast<int>(mask);
}

void LayerMask::ResetNames() {
    Table().Reset();
}

}  // namespace engine
