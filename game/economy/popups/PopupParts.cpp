/*
 * Gathers the small steps behind the reward pop-ups: writing pictures and formatted amounts into
 * widgets, and reading or changing the balances held by GameData. The widget helpers do nothing
 * when their reference is empty, and the balance readers return a default Decimal when there is no
 * profile.
 */
#include "game/economy/popups/PopupParts.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/ui/TipManager.h"
#include "game/core/util/MyExtension.h"

namespace game::popup_parts {

void ShowCar(const engine::Ref<engine::Image>& image, const CarItem& car) {
    engine::Image* img = image.get();
    if (!img) return;
    engine::SpriteRef sprite = engine::SpriteLibrary::Load(car.SpritePath);
    if (!sprite) engine::Log::Warning("No car picture at " + car.SpritePath);
    // Assigned even when the load failed, so the previous car's picture is not left standing for
    // this one.
    img->setSprite(sprite);
    // Comes after setSprite, because the native size is taken from the sprite.
    img->SetNativeSize();
}

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(std::string(value));
}

void SetAmount(const engine::Ref<engine::Text>& text, const engine::Decimal& value) {
    SetText(text, MyExtension::FormatNum(value, 2));
}

void SetAmount(const engine::Ref<engine::Text>& text, double value) {
    SetText(text, MyExtension::FormatNum(value, 2));
}

void AddDiamonds(const engine::Decimal& amount) {
    if (GameData* profile = GameData::Instance()) profile->OutputDiamond(amount);
}

// A price of 5 passes at a balance of 5 and leaves 0, while a balance of 4 is refused. Success
// neither saves the profile nor sends an event here, so both are up to the caller.
bool SpendDiamonds(int price) {
    GameData* profile = GameData::Instance();
    const engine::Decimal cost(price);
    if (!profile || profile->diamondsNum < cost) {
        TipManager::Toast("钻石不足");
        return false;
    }
    profile->diamondsNum = profile->diamondsNum - cost;
    return true;
}

engine::Decimal Diamonds() {
    GameData* profile = GameData::Instance();
    return profile ? profile->diamondsNum : engine::Decimal();
}

engine::Decimal Currency() {
    GameData* profile = GameData::Instance();
    return profile ? profile->currencyNum : engine::Decimal();
}

void AnnounceCoins() {
    ProcessEventBus().DispatchEvent(events::kUpdateCoin, GameData::CoinTotal());
}

}  // namespace game::popup_parts
