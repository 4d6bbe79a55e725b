/*
 * Recolours the sky and the shared road material together. LoadEnvironment looks a scheme up by id
 * and applies it, or falls back to a random colour pair. Both ways end in SetSky, which gives
 * camera background and fog the same colour. Awake must have filled the name lookup before a
 * scheme can tint the road.
 */
#include "game/track/scene/ColorHelper.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/data/Table.h"
#include "game/core/util/ScriptsInstance.h"
#include "game/track/scene/Fog.h"

namespace game {

ColorHelper* ColorHelper::Instance() {
    return FindOnScripts(instance_);
}

void ColorHelper::Awake() {
    roadTextureDic.clear();
    for (const RoadTexture& texture : roadTextures)
        roadTextureDic[texture.name] = texture;
}

void ColorHelper::LoadEnvironment(int sceneColorId) {
    m_scenecolorData = Table<scenecolorData>::Find(sceneColorId);
    if (m_scenecolorData) {
        ApplyScheme(*m_scenecolorData);
        return;
    }
    RandomColor();
    engine::Log::Info("没有该场景方案");
}

void ColorHelper::RandomColor() {
    if (camColor.empty()) return;
    const auto a =
        static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(camColor.size())));
    SetSky(camColor[a]);
    // One index serves both lists, so a roadColor list shorter than camColor leaves the road's
    // tint unchanged for the surplus skies.
    if (m_roadMat && a < roadColor.size()) m_roadMat->SetColor("_Color", roadColor[a]);
}

void ColorHelper::ApplyScheme(const scenecolorData& scheme) {
    SetSky(engine::Color{static_cast<float>(scheme.R) / 255, static_cast<float>(scheme.G) / 255,
                         static_cast<float>(scheme.B) / 255, 1});
    // The sky is already set here; an unknown texture name leaves the road's old tint.
    const auto texture = roadTextureDic.find(scheme.texture);
    if (texture == roadTextureDic.end()) {
        engine::Log::Warning("scene colour scheme " + std::to_string(scheme.id) +
                             " names the unknown road texture \"" + scheme.texture + "\"");
        return;
    }
    if (m_roadMat) m_roadMat->SetColor("_Color", texture->second.tint);
}

void ColorHelper::SetSky(const engine::Color& sky) {
    if (engine::Camera* camera = m_camera.get()) camera->backgroundColor = sky;
    if (Fog* fog = m_fog.get()) fog->linearFogColor = sky;
}

}  // namespace game
