#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "game/economy/daily/LotteryGift.h"

namespace game {

// The picture of a prize (a coloured tile with its icon and caption), `size` square, used by the
// lottery's reel and prize pop-up, the air drop and the main screen's prize banner.
engine::GameObject& PrizePicture(engine::GameObject& parent, std::string name, LotteryGift gift,
                                 engine::Vector2 at, float size);

// The panel templates of the lottery ("UI/LotteryPanel", "UI/LuckPanel"), the air drop
// ("UI/AirBagPanel", "UI/SuperAirPanel") and the sign-in calendar's window "UI/QianDao" (not a
// panel of the panel manager). Safe to call more than once.
void RegisterLotteryTemplates();

// The sign-in calendar of the scene: its window among the panels under `canvas` (hidden until it
// opens) and the scene object "QvQianDao" with its component.
void CreateSignInCalendar(engine::GameObject& canvas);

}  // namespace game
