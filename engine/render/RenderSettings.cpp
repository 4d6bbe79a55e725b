/*
 * Keeps the one settings object, looks up global shader values with zero as the fallback, and
 * turns either source of fog into one form. Resolve picks the source and fills in the terms;
 * FogFactor takes that result and a depth and gives the visibility.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderSettings& RenderSettings::Get() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() {
    // Assigns into the same static object, so references from Get stay valid. The write counter is
    // static and untouched by the assignment, hence the separate increment.
    Get() = RenderSettings();
    ++globalWrites_;
    VisibleChanges::MarkWorld();
}

Color RenderSettings::GetGlobalColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

Vector4 RenderSettings::GetGlobalVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4(0) : it->second;
}

float RenderSettings::GetGlobalFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

RenderSettings::ResolvedFog RenderSettings::Resolve() const {
    ResolvedFog r;
    if (IsKeywordEnabled("CUSTOM_FOG_LINEAR")) {
        Vector4 p = GetGlobalVector("custom_FogParams");
        r.enabled = true;
        r.mode = FogMode::Linear;
        r.scale = p.z;
        r.offset = p.w;
        r.color = GetGlobalColor("linearFogColor");
    } else if (fog) {
        r.enabled = true;
        r.mode = fogMode;
        float span = fogEndDistance - fogStartDistance;
        // Gives 1 at the start distance and 0 at the end: with 0 and 300, scale is -1/300 and
        // offset 1, so depth 150 yields 0.5.
        r.scale = -1.0f / span;
        r.offset = fogEndDistance / span;
        r.density = fogDensity;
        r.color = fogColor;
    }
    // Equal start and end give infinite terms that a GPU would turn into NaN; they become a hard
    // edge at the end distance instead.
    if (!std::isfinite(r.scale) || !std::isfinite(r.offset)) {
        // With both distances at 300 the offset is 3e8: depth 299 clamps to 1 and depth 301 to 0.
        r.scale = -1e6f;
        r.offset = 1e6f * fogEndDistance;
    }
    return r;
}

float RenderSettings::FogFactor(const ResolvedFog& fog, float depth) {
    if (!fog.enabled) return 1.0f;
    float f = 1.0f;
    switch (fog.mode) {
        case FogMode::Linear:
            f = fog.scale * depth + fog.offset;
            break;
        case FogMode::Exponential:
            f = std::exp(-fog.density * depth);
            break;
        case FogMode::ExponentialSquared:
            f = std::exp(-(fog.density * depth) * (fog.density * depth));
            break;
    }
    // Tested before the clamp, because std::clamp would pass a NaN through.
    if (std::isnan(f)) f = 1.0f;
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace engine
