#include "game/track/scene/Fog.h"

#include "engine/render/RenderSettings.h"

namespace game {

void Fog::ForceUpdate() {
    engine::RenderSettings& rs = engine::RenderSettings::Get();
    rs.fogStartDistance = fogStart;
    rs.fogEndDistance = fogEnd;
    rs.fogDensity = fogDensity;

    const float s = rs.fogStartDistance;
    const float e = rs.fogEndDistance;
    const float d = rs.fogDensity;
    hostkit_FogParams = {d, d, -1 / (e - s), e / (e - s)};
    const float hs = fogHeightStart;
    const float he = fogHeightEnd;
    hostkit_HeightFogParams.z = -1 / (he - hs);
    hostkit_HeightFogParams.w = he / (he - hs);

    rs.SetGlobalColor("linearFogColor", linearFogColor);
    rs.SetGlobalColor("expFogColor", expFogColor);
    rs.SetGlobalColor("heightFogColor", heightFogColor);
    auto keyword = [&](const char* name, bool on) {
        on ? rs.EnableKeyword(name) : rs.DisableKeyword(name);
    };
    keyword("CUSTOM_FOG_LINEAR", enableLinearFog);
    keyword("CUSTOM_FOG_EXP", enableExpFog);
    keyword("CUSTOM_FOG_EXP2", enableExp2Fog);
    keyword("CUSTOM_FOG_HEIGHT", enableHeightFog);
    rs.SetGlobalVector("custom_FogParams", hostkit_FogParams);
    rs.SetGlobalVector("custom_HeightFogParams", hostkit_HeightFogParams);
}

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
    enableLinearFog = bag.GetInt("_pLinearFogEnable") == 1;
    enableExpFog = bag.GetInt("_pExpFogEnable") == 1;
    enableHeightFog = bag.GetInt("_pHeightFogEnable") == 1;
    linearFogColor = bag.GetColor("_pLinearFogColor");
    expFogColor = bag.GetColor("_pExpFogColor");
    heightFogColor = bag.GetColor("_pHeightFogColor");
    fogHeightStart = bag.GetFloat("_pFogHeightStart");
    fogHeightEnd = bag.GetFloat("_pFogHeightEnd");
    fogStart = bag.GetFloat("_pFogStart");
    defaultFogStart = fogStart;
    fogEnd = bag.GetFloat("_pFogEnd");
    defaultFogEnd = fogEnd;
    fogDensity = bag.GetFloat("_pFogDensity");
    linearFogHeightFactor = bag.GetFloat("_pLinearFogHeightFactor");
}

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
