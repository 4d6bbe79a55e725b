#pragma once

namespace game {

// The spectrum bars' templates: a slim upright block standing on its origin, one colour for
// each roadside, resting flat (height scale 0.01) until the music lifts it.
inline constexpr const char* kMusicBarLeftPath = "Road/MusicBarLeft";
inline constexpr const char* kMusicBarRightPath = "Road/MusicBarRight";

// Registers both templates. Safe to call again.
void RegisterMusicBarTemplates();

}  // namespace game
