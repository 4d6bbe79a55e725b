#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/data/VarParamData.h"

namespace game {

// The base of the scene's post effects: a named parameter bag for saving and loading an
// effect's settings, and the list of its parameters with their kinds (0 integer, 1 float,
// 2 colour).
class PEBase : public engine::Component {
  public:
    bool supportHDRTextures = true;
    bool supportDX11 = false;
    bool isSupported = true;
    std::map<std::string, int> _matParams;
    // Shared with an effect that cloned this one: writes through either are seen by both.
    std::shared_ptr<VarParamData> varData = std::make_shared<VarParamData>();

    void Awake() override { Init(); }

    // The parameters and their kinds; none in the base.
    virtual const std::map<std::string, int>& matParams() { return _matParams; }
    // Reads the effect's settings from varData.
    virtual void LoadParams() {}
    // Writes the effect's settings into varData.
    virtual void SetVarData() {}
    virtual void Init() {}

    // Gives `other` this effect's bag (shared, not copied) and lets it read its settings.
    void Clone(PEBase& other) {
        other.varData = varData;
        other.LoadParams();
    }
};

}  // namespace game
