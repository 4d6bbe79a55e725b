#pragma once

#include "engine/scene/GameObject.h"

namespace game {

// The main screen's layout on the 720 x 1280 portrait canvas, built under `root` (which
// stretches over its parent): the counters along the top, the feature buttons in two columns
// at the edges, the merge grid's place in the middle, the level strip, quick buy and the race
// starts at the bottom. Names of the controls are the paths code and tests use:
//   TopBar/CoinBg/CoinBgTxt/CoinTxt, TopBar/CoinBg/CoinIcon, TopBar/DiamondBg/DiamondTxt,
//   TopBar/DiamondBg/DiamondIcon, TopBar/DiamondBg/AddBtn, TopBar/CurrencyTxt,
//   TopBar/LevelBadge/LevelTxt, TopBar/ExpBar/ExpFill, TopBar/CoinSpeedTxt,
//   TopBar/SpeedText, TopBar/SpeedTime, TopBar/Speed5Eff,
//   LeftSide/SettingBtn, LeftSide/QianDaoBtn (QianDaoTip), LeftSide/TaskBtn (TaskUnlockTip),
//   LeftSide/RedeemBtn, LeftSide/TimePropBtn, RightSide/ShopBtn (FreeShop),
//   RightSide/LuckyBtn (FreeLottery), RightSide/FastSpeedBtn, RightSide/UpSpeedBtn,
//   RightSide/SelectCarBtn, RightSide/CritGold (Charged/CritRate, Charged/CritTimes, Empty),
//   GridRoot, LevelStrip/LevelLeft|LevelCurrent|LevelRight (each with a Text child),
//   Bottom/BuyCarBtn (BuyCarImage, BuyCarText), Bottom/StartBtn (Normal, Try/TryTxt,
//   Try/TryImg), Bottom/ChallengeBtn (Open/DistanceTxt, Locked), Bottom/MultiBtn (Open,
//   Locked), AirBag, EffectRoot, Preview, Showroom (kShowroomPath).
// The feature buttons carry their Chinese captions; counters start empty until the screen
// fills them.
void BuildMainPanelLayout(engine::GameObject& root);

// The garage preview's window between the grid and the level strip: a hole in the screen's
// ground through which the preview camera's picture shows, and the drop target of grid cars.
inline constexpr const char* kShowroomPath = "Showroom";

}  // namespace game
