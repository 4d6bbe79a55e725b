#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names, a project setting shared by every scene. Layer 0 is
// "Default" and layer 2 "Ignore Raycast"; the game names the others at start-up.
class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = ~0;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast": what a query without a mask sees.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // Names a layer (0..31); an empty name clears it.
    static void SetLayerName(int layer, std::string name);
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name, empty when it has none or is out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing (and is logged once).
    static int GetMask(std::initializer_list<std::string_view> names);
    // Back to the two built-in names only (tests).
    static void ResetNames();
};

}  // namespace engine
