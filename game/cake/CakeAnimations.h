#pragma once

#include "engine/anim/Animation.h"
#include "engine/scene/Math.h"

namespace game::cake {

// The mini-game's keyframed clips, added to an engine::Animation on the object they name.

// On the prompt text: "Idle", a slow breath of its scale while the player works, and "Change",
// the pop with an orange flash that the "Change" trigger plays when the tool changes.
inline constexpr const char* kPromptIdle = "Idle";
inline constexpr const char* kPromptChange = "Change";
void AddPromptClips(engine::Animation& prompt, engine::Color textColor);

// On the result screen, whose backdrop is "Dim" and whose card "Panel" holds "Appricate" and
// the stars "Star0" to "Star2": "Win" fades the backdrop in, pops the card up, then the stars one
// after another, then stamps the rating word. Only scales and the backdrop's alpha move, so the
// stars keep the colours of their count and the buttons the layout of their result.
inline constexpr const char* kResultWin = "Win";
void AddResultClips(engine::Animation& result, float dimAlpha);

// On the result's star badge: "Show", a pop when it appears.
inline constexpr const char* kBadgeShow = "Show";
void AddBadgeClips(engine::Animation& badge);

// On a shop row whose price text "Cost" stands at `costAt` in `costColor` beside its star
// "Star", with a clear text "Lack" for the reason: "NotEnough", when the banked stars do not
// cover the price: the price shakes and turns red, the star pulses, and the reason shows in red
// beside them for 1.6 s before both fade back over 0.4 s.
inline constexpr const char* kRowNotEnough = "NotEnough";
void AddRowClips(engine::Animation& row, engine::Vector2 costAt, engine::Color costColor);

}  // namespace game::cake
