#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The parts the two race results' drawn templates (level race, AI race) have in common: the
// win or fail header band, the diamond reward line and the row of collect, ad and back buttons.
namespace game::race_panels::result_parts {

// A point on the card's centre line at its top (`anchorY` 1) or bottom (0): what stands on it
// keeps its distance to that edge when the card's height changes with the result.
engine::GameObject& EdgeGroup(engine::GameObject& card, const char* name, float anchorY);

// A rounded header band of `height` at `y` in `color`, its white caption in `fontSize`; it
// takes no presses.
engine::GameObject& Header(engine::GameObject& card, const char* name, std::string_view text,
                           engine::Color color, float y, float height, int fontSize);

// The diamond reward line "RewardDiamond" at `at`, with its amount text.
struct RewardLine {
    engine::GameObject* line = nullptr;
    engine::Text* amount = nullptr;
};
RewardLine DiamondReward(engine::GameObject& card, engine::Vector2 at);

// The bottom row at `y`, buttons of `height`: "RewardBtn" (collect) left, the ad button
// `adName` ("三倍领取") right, and "MainBtn" (back) over the middle for a fail.
struct Buttons {
    engine::Button* collect = nullptr;
    engine::Button* ad = nullptr;
    engine::Button* back = nullptr;
};
Buttons ButtonRow(engine::GameObject& card, std::string adName, float y, float height);

// The result's cross-promotion picture "HuTuiImg" at the card's top left: hidden, since the
// results show no promotion; the panel hands it to the ad service when it is created.
engine::Image& HuTuiPicture(engine::GameObject& card, engine::Vector2 cardSize);

}  // namespace game::race_panels::result_parts
