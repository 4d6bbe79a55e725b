/*
 * Turns the fog settings into render settings, shader keywords and global shader values, and moves
 * them to and from the shared parameter bag. Update compares a snapshot of the current state with
 * the one taken after the last push and calls ForceUpdate when they differ. LoadParams only
 * changes the fields; the next Update notices the difference and pushes them.
 */
#include "game/track/scene/Fog.h"

#include <bit>
#include <iterator>
#include <tuple>

#include "engine/render/RenderSettings.h"

namespace game {

// Takes the floats as raw bits, so the comparison is exact: a NaN equals itself and does not cause
// a push every frame, and the infinities that equal distances produce compare cleanly too.
Fog::PushState Fog::StateNow() const {
    const engine::RenderSettings& rs = engine::RenderSettings::Get();
    const float floats[] = {fogStart,
                            fogEnd,
                            fogDensity,
                            fogHeightStart,
                            fogHeightEnd,
                            linearFogColor.r,
                            linearFogColor.g,
                            linearFogColor.b,
                            linearFogColor.a,
                            expFogColor.r,
                            expFogColor.g,
                            expFogColor.b,
                            expFogColor.a,
                            heightFogColor.r,
                            heightFogColor.g,
                            heightFogColor.b,
                            heightFogColor.a,
                            hostkit_FogParams.x,
                            hostkit_FogParams.y,
                            hostkit_FogParams.z,
                            hostkit_FogParams.w,
                            hostkit_HeightFogParams.x,
                            hostkit_HeightFogParams.y,
                            hostkit_HeightFogParams.z,
                            hostkit_HeightFogParams.w,
                            rs.fogStartDistance,
                            rs.fogEndDistance,
                            rs.fogDensity};
    PushState state{};
    // Ties the list to the array size: 28 floats plus one word of flags make 29. A float added to
    // the list without enlarging PushState stops the build.
    static_assert(std::size(floats) + 1 == std::tuple_size_v<PushState>);
    for (size_t i = 0; i < std::size(floats); ++i)
        state[i] = std::bit_cast<uint32_t>(floats[i]);
    // The four switches share the last word, one bit each: linear and height fog together give 1 +
    // 8 = 9.
    state.back() = (enableLinearFog ? 1u : 0u) | (enableExpFog ? 2u : 0u) |
                   (enableExp2Fog ? 4u : 0u) | (enableHeightFog ? 8u : 0u);
    return state;
}

void Fog::Update() {
    // The write count is compared first, which spares building the snapshot when a global value
    // has been written since the push.
    if (pushed_ && pushedWrites_ == engine::RenderSettings::globalWrites() &&
        StateNow() == pushedState_) {
        return;
    }
    ForceUpdate();
}

void Fog::ForceUpdate() {
    engine::RenderSettings& rs = engine::RenderSettings::Get();
    rs.fogStartDistance = fogStart;
    rs.fogEndDistance = fogEnd;
    rs.fogDensity = fogDensity;

    const float s = rs.fogStartDistance;
    const float e = rs.fogEndDistance;
    const float d = rs.fogDensity;
    // Scale and offset of a linear ramp: distance * z + w equals (e - distance) / (e - s), which
    // is 1 at the start and 0 at the end. With -50 and 1000, z is -1/1050 and w is 1000/1050,
    // about 0.952.
    hostkit_FogParams = {d, d, -1 / (e - s), e / (e - s)};
    const float hs = fogHeightStart;
    const float he = fogHeightEnd;
    // The same ramp over height; x and y keep their scene values. The default heights are equal
    // (50 and 50), so the division by zero gives minus infinity for z and plus infinity for w.
    hostkit_HeightFogParams.z = -1 / (he - hs);
    hostkit_HeightFogParams.w = he / (he - hs);

    rs.SetGlobalColor("linearFogColor", linearFogColor);
    rs.SetGlobalColor("expFogColor", expFogColor);
    rs.SetGlobalColor("heightFogColor", heightFogColor);
    // Each keyword is set or cleared explicitly, so a kind of fog that was switched off does not
    // stay on from an earlier push.
    auto keyword = [&](const char* name, bool on) {
        on ? rs.EnableKeyword(name) : rs.DisableKeyword(name);
    };
    keyword("CUSTOM_FOG_LINEAR", enableLinearFog);
    keyword("CUSTOM_FOG_EXP", enableExpFog);
    keyword("CUSTOM_FOG_EXP2", enableExp2Fog);
    keyword("CUSTOM_FOG_HEIGHT", enableHeightFog);
    rs.SetGlobalVector("custom_FogParams", hostkit_FogParams);
    rs.SetGlobalVector("custom_HeightFogParams", hostkit_HeightFogParams);
    pushed_ = true;
    // The snapshot and the write count are taken after all writes. Taken earlier, they would miss
    // this push's own changes, and the next Update would push again for nothing.
    pushedState_ = StateNow();
    pushedWrites_ = engine::RenderSettings::globalWrites();
}

// Rebuilds the member map on each call and returns a reference to it, so entries a caller kept
// from before are replaced.
const std::map<std::string, int>& Fog::matParams() {
    _matParams.clear();
    for (const char* key : {"_pLinearFogEnable", "_pExpFogEnable", "_pHeightFogEnable"})
        _matParams[key] = 0;
    for (const char* key : {"_pLinearFogColor", "_pExpFogColor", "_pHeightFogColor"})
        _matParams[key] = 2;
    // The editor list names "_pFogMaxHeight" for the saved "_pLinearFogHeightFactor"; nothing
    // in the game reads the list.
    for (const char* key : {"_pFogHeightStart", "_pFogHeightEnd", "_pFogStart", "_pFogEnd",
                            "_pFogDensity", "_pFogMaxHeight"})
        _matParams[key] = 1;
    return _matParams;
}

void Fog::LoadParams() {
    const VarParamData& bag = *varData;
    // A switch is on only for a stored 1; another number, such as 2, reads as off.
    enableLinearFog = bag.GetInt("_pLinearFogEnable") == 1;
    enableExpFog = bag.GetInt("_pExpFogEnable") == 1;
    enableHeightFog = bag.GetInt("_pHeightFogEnable") == 1;
    linearFogColor = bag.GetColor("_pLinearFogColor");
    expFogColor = bag.GetColor("_pExpFogColor");
    heightFogColor = bag.GetColor("_pHeightFogColor");
    fogHeightStart = bag.GetFloat("_pFogHeightStart");
    fogHeightEnd = bag.GetFloat("_pFogHeightEnd");
    fogStart = bag.GetFloat("_pFogStart");
    // The loaded distances also become the defaults, so defaultFogStart and defaultFogEnd follow
    // the bag and not their initial values.
    defaultFogStart = fogStart;
    fogEnd = bag.GetFloat("_pFogEnd");
    defaultFogEnd = fogEnd;
    fogDensity = bag.GetFloat("_pFogDensity");
    linearFogHeightFactor = bag.GetFloat("_pLinearFogHeightFactor");
}

// The bag may be shared with a cloned effect. That effect sees the new values in the bag at once,
// but its own fields change only when its LoadParams runs. Names and types must match those
// LoadParams reads.
void Fog::SetVarData() {
    VarParamData& bag = *varData;
    bag.SetInt("_pLinearFogEnable", enableLinearFog ? 1 : 0);
    bag.SetInt("_pExpFogEnable", enableExpFog ? 1 : 0);
    bag.SetInt("_pHeightFogEnable", enableHeightFog ? 1 : 0);
    bag.SetColor("_pLinearFogColor", linearFogColor);
    bag.SetColor("_pExpFogColor", expFogColor);
    bag.SetColor("_pHeightFogColor", heightFogColor);
    bag.SetFloat("_pFogHeightStart", fogHeightStart);
    bag.SetFloat("_pFogHeightEnd", fogHeightEnd);
    bag.SetFloat("_pFogStart", fogStart);
    bag.SetFloat("_pFogEnd", fogEnd);
    bag.SetFloat("_pFogDensity", fogDensity);
    bag.SetFloat("_pLinearFogHeightFactor", linearFogHeightFactor);
}

}  // namespace game
