#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

// Registers the templates of the settings, name, consent and rating panels and of the toast:
// "UI/SettingPanel", "UI/NamePanel", "UI/FirstStart", "UI/RatePanel" and "UI/TipText", laid out
// on the 720 x 1280 canvas. Safe to call more than once.
void RegisterPanelTemplates();

// The canvas of a scene: "Canvas" with the panel root "Canvas/Panel" (full size) and, in front
// of it, the toast layer "Canvas/Tips" carrying the toast service. Returns the canvas object.
engine::GameObject& BuildCanvas(engine::Scene& scene);

// The texts shown below `root` (active objects only), in drawing order.
std::vector<std::string> TextsBelow(engine::GameObject& root);

}  // namespace game
