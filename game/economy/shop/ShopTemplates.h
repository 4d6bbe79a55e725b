#pragma once

namespace game {

// Registers the car shop's templates on the 720 x 1280 canvas: "UI/ShopPanel" (a tall card with
// two tabs over two scrolling lists), "UI/ShopCarItem" (a car row) and "UI/ShopItemItem" (a
// card row), and the three paid-unlock badge pictures "Shop/PayBadge1" to "Shop/PayBadge3".
// Safe to call again.
void RegisterShopTemplates();

}  // namespace game
