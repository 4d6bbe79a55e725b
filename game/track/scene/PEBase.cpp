/*
 * Checks whether an effect can run on this renderer and supplies its material. The support and
 * shader checks route failures through NotSupported, which disables the component and clears
 * isSupported. CheckShaderAndCreateMaterial adds such handling in front of CreateMaterial, which
 * by itself leaves the component's state alone.
 */
#include "game/track/scene/PEBase.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/core/services/LogSystem.h"

namespace game {
namespace {

// Clamps before scaling, so the result fits a byte: 0.5 becomes 128 and 1.7 becomes 255.
uint8_t Channel(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

bool PEBase::CheckSupport(bool needDepth) {
    const engine::GraphicsCaps& caps = engine::GraphicsCaps::Current();
    // Clears the result of an earlier check; the component's enabled state is not restored here.
    isSupported = true;
    supportHDRTextures = caps.hdrTargets;
    supportDX11 = caps.computeShaders;
    if (!caps.globalValues || (needDepth && !caps.depthTextures)) {
        NotSupported();
        return false;
    }
    return true;
}

bool PEBase::CheckSupport(bool needDepth, bool needHdr) {
    if (!CheckSupport(needDepth)) return false;
    // Relies on the call above having just refreshed supportHDRTextures.
    if (needHdr && !supportHDRTextures) {
        NotSupported();
        return false;
    }
    return true;
}

bool PEBase::CheckShader(const std::shared_ptr<const engine::Shader>& s) {
    if (!s) {
        LogSystem::LogWarning(gameObject().name() + ": effect without a shader");
        return false;
    }
    if (!s->isSupported()) {
        NotSupported();
        return false;
    }
    return true;
}

std::shared_ptr<engine::Material> PEBase::CheckShaderAndCreateMaterial(
    const std::shared_ptr<const engine::Shader>& s,
    const std::shared_ptr<engine::Material>& m2Create) {
    // A missing shader disables the component but leaves isSupported as it was; an unsupported one
    // changes both.
    if (!s) {
        LogSystem::LogError(gameObject().name() + ": effect without a shader switched off");
        setEnabled(false);
        return nullptr;
    }
    if (!s->isSupported()) {
        NotSupported();
        LogSystem::LogError(gameObject().name() + ": this renderer cannot run the shader " +
                            s->name());
        return nullptr;
    }
    return CreateMaterial(s, m2Create);
}

std::shared_ptr<engine::Material> PEBase::CreateMaterial(
    const std::shared_ptr<const engine::Shader>& s,
    const std::shared_ptr<engine::Material>& m2Create) {
    if (!s) {
        LogSystem::LogWarning(gameObject().name() + ": effect without a shader");
        return nullptr;
    }
    if (!s->isSupported()) return nullptr;
    // Reusing a material that already has this shader keeps the values set on it and avoids a new
    // one on repeated calls.
    if (m2Create && m2Create->shader() == s) return m2Create;
    auto material = std::make_shared<engine::Material>(s->name());
    material->setShader(s);
    return material;
}

void PEBase::NotSupported() {
    setEnabled(false);
    isSupported = false;
}

void PEBase::ReportAutoDisable() {
    LogSystem::LogWarning(gameObject().name() +
                          ": effect switched off, this renderer cannot run it");
}

void PEBase::DrawBorder(engine::Bitmap& dest, const engine::Material& material) {
    const engine::Color c = material.color();
    const uint8_t rgba[4] = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    for (int y = 0; y < dest.height; ++y) {
        for (int x = 0; x < dest.width; ++x) {
            // Skips inner pixels: in a 4 by 3 picture two are left alone and ten painted. A
            // picture at most two pixels wide or high is painted completely, and an empty one is
            // not touched.
            if (x != 0 && y != 0 && x != dest.width - 1 && y != dest.height - 1) continue;
            std::copy(rgba, rgba + 4, dest.Pixel(x, y));
        }
    }
}

}  // namespace game
