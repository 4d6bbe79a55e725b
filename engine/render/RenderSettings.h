#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The look of the whole scene: fog, ambient light, and the global shader values and keywords the
// game sets for its shaders. One instance per process; the renderer reads it every frame.
//
// Fog comes from one of two sources. When the keyword "CUSTOM_FOG_LINEAR" is on, the fog factor
// is clamp(z * d + w) with (z, w) from the global vector "custom_FogParams" and the colour from
// the global colour "linearFogColor" (d is the view depth). Otherwise, with `fog` on, the fog is
// computed from `fogMode`, the distances or density, and `fogColor`.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor = {0.5f, 0.5f, 0.5f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float fogDensity = 0.01f;
    Color ambientLight = {0.2f, 0.2f, 0.2f, 1};

    static RenderSettings& Get();
    // Back to the defaults, globals and keywords cleared (tests, scene reload).
    static void Reset();

    // Global shader values. Each marks a visible change when it changes a value (the fog reads
    // them).
    // Moves on at every write of a global value or a change of the keywords, and at Reset: a
    // writer that finds it where its own last writes left it knows they still stand.
    static uint64_t globalWrites() { return globalWrites_; }
    void SetGlobalColor(std::string_view name, const Color& c) { Write(colors_, name, c); }
    void SetGlobalVector(std::string_view name, const Vector4& v) { Write(vectors_, name, v); }
    void SetGlobalFloat(std::string_view name, float f) { Write(floats_, name, f); }
    // Set every frame by the game: a keyword already on is not copied again.
    void EnableKeyword(std::string_view k) {
        if (keywords_.contains(k)) return;
        ++globalWrites_;
        keywords_.emplace(k);
        VisibleChanges::MarkWorld();
    }
    void DisableKeyword(std::string_view k) {
        auto it = keywords_.find(k);
        if (it == keywords_.end()) return;
        ++globalWrites_;
        keywords_.erase(it);
        VisibleChanges::MarkWorld();
    }
    bool IsKeywordEnabled(std::string_view k) const { return keywords_.contains(k); }
    Color GetGlobalColor(std::string_view name) const;
    Vector4 GetGlobalVector(std::string_view name) const;
    float GetGlobalFloat(std::string_view name) const;

    // What the renderer applies: whether there is fog, its factor's linear form
    // factor = clamp(scale * depth + offset) for linear fog, and its colour.
    struct ResolvedFog {
        bool enabled = false;
        FogMode mode = FogMode::Linear;
        float scale = 0, offset = 1;  // linear
        float density = 0;            // exponential modes
        Color color;
    };
    ResolvedFog Resolve() const;
    // The visibility (1 = no fog) at a view depth, the way the renderer computes it.
    static float FogFactor(const ResolvedFog& fog, float depth);

  private:
    template <typename Map, typename T>
    static void Write(Map& map, std::string_view name, const T& value) {
        ++globalWrites_;
        auto it = map.find(name);
        if (it == map.end()) {
            map.emplace(std::string(name), value);
            VisibleChanges::MarkWorld();
        } else {
            VisibleChanges::AssignWorld(it->second, value);
        }
    }

    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> keywords_;
    inline static uint64_t globalWrites_ = 0;
};

}  // namespace engine
