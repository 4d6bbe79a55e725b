#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

// Registers the templates of the settings, name, consent and rating panels and of the toast:
// "UI/SettingPanel", "UI/NamePanel", "UI/FirstStart", "UI/RatePanel" and "UI/TipText". Laid out
// on the 720 x 1280 canvas, origin at the centre. Safe to call more than once.
void RegisterPanelTemplates();

// The canvas of a scene: "Canvas" with the panel root "Canvas/Panel" and, above it, the toast
// layer "Canvas/Tips" carrying the toast service. Returns the canvas.
engine::GameObject& BuildCanvas(engine::Scene& scene);

// The texts shown anywhere below `root`, in tree order (for checks and captions).
std::vector<std::string> TextsBelow(engine::GameObject& root);

}  // namespace game
