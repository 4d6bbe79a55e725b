#pragma once

#include "engine/scene/Math.h"

// The one visual style of every panel: its colours and text sizes.
namespace game::look {

inline const engine::Color kOrange = engine::Color::FromHex(0xFF9F1C);  // main action
inline const engine::Color kBlue = engine::Color::FromHex(0x3A86FF);    // secondary action
inline const engine::Color kGreen = engine::Color::FromHex(0x2EC4B6);   // ad buttons
inline const engine::Color kGrey = engine::Color::FromHex(0xB8B8B8);    // disabled
inline const engine::Color kPale = engine::Color::FromHex(0xF4F8FF);    // panel ground
inline const engine::Color kSlate = engine::Color::FromHex(0x1D2A3A);   // text on light ground
inline const engine::Color kRed = engine::Color::FromHex(0xE63946);     // badges
inline const engine::Color kWhite = engine::Color::FromHex(0xFFFFFF);
inline const engine::Color kGold = engine::Color::FromHex(0xFFC300);  // coins

constexpr int kTitleSize = 44, kBodySize = 32, kSmallSize = 24, kCounterSize = 36;

}  // namespace game::look
