#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Math.h"
#include "game/track/scene/PEBase.h"

namespace game {

// The scene's fog: every frame it pushes its settings into the render settings and into the
// global shader values that the game's shaders read (colours, keywords and two parameter
// vectors).
class Fog : public PEBase {
  public:
    engine::Vector4 hostkit_FogParams{0, 0, 0, 0};  // recomputed every frame
    // z and w recomputed every frame; x and y as set in the scene.
    engine::Vector4 hostkit_HeightFogParams{0, 0, 0, 0};
    bool enableLinearFog = true;
    bool enableExpFog = false;
    bool enableExp2Fog = false;
    bool enableHeightFog = false;
    engine::Color linearFogColor = engine::Color{116 / 255.0f, 129 / 255.0f, 178 / 255.0f, 1};
    engine::Color expFogColor = engine::Color{116 / 255.0f, 129 / 255.0f, 178 / 255.0f, 1};
    engine::Color heightFogColor = engine::Color{116 / 255.0f, 129 / 255.0f, 178 / 255.0f, 1};
    float fogStart = -50;
    float fogEnd = 1000;
    float defaultFogEnd = 1000;
    float defaultFogStart = 0;
    float fogHeightStart = 50;
    float fogHeightEnd = 50;
    float linearFogHeightFactor = 0;
    float fogDensity = 0;

    // Pushes the settings unless the last push was made from the same settings, its vectors
    // read back as it left them, and the render settings' fog distances and global values
    // still stand as it wrote them: a push then would write the same values again.
    void Update() override;

    // Pushes the settings (equal start and end distances give infinite vector parts, passed on
    // as they are; the renderer draws those as a hard edge).
    void ForceUpdate();

    const std::map<std::string, int>& matParams() override;
    void LoadParams() override;
    void SetVarData() override;

  private:
    // The bits of everything a push reads or writes: the settings, the two vectors and the
    // render settings' fog distances.
    using PushState = std::array<uint32_t, 29>;
    PushState StateNow() const;

    bool pushed_ = false;
    PushState pushedState_{};
    uint64_t pushedWrites_ = 0;  // RenderSettings::globalWrites() after the push
};

}  // namespace game
