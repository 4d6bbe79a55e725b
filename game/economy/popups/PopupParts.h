#pragma once

#include <string_view>

#include "engine/base/Decimal.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Small steps the reward pop-ups share.
namespace game::popup_parts {

// Shows the car row's picture at its native size.
void ShowCar(const engine::Ref<engine::Image>& image, const CarItem& car);
void SetText(const engine::Ref<engine::Text>& text, std::string_view value);
// The number format of the counters, with 2 decimals.
void SetAmount(const engine::Ref<engine::Text>& text, const engine::Decimal& value);
void SetAmount(const engine::Ref<engine::Text>& text, double value);
// Adds diamonds to the profile (a total that would overflow keeps its value, with a log line).
void AddDiamonds(const engine::Decimal& amount);
// Takes `price` diamonds when the profile holds at least that many; false, with the toast
// "钻石不足", otherwise.
bool SpendDiamonds(int price);
engine::Decimal Diamonds();
engine::Decimal Currency();
// Sends the coin total on the coin-update event, so every counter refreshes.
void AnnounceCoins();

}  // namespace game::popup_parts
