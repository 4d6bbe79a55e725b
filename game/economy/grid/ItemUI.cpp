/*
 * Shows one car of the merge grid and pays its income. SetItem stores the car row and passes its
 * picture to ShowPicture, which sizes the view. Update gathers game time and, when the interval is
 * full, calls ShowOutputCoin, which plays the pop-up, credits the profile and announces the new
 * total. The floating drag copy shares the picture code but leaves Start and Update at once.
 */
#include "game/economy/grid/ItemUI.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/shop/BuyCarManager.h"

namespace game {

namespace {
// Falls back to 1, the plain rate, while there is no BuyCarManager.
float CoinSpeed() {
    BuyCarManager* cars = BuyCarManager::Instance();
    return cars ? cars->coinSpeed : 1.0f;
}
}  // namespace

// A missing picture only logs a warning: the row is stored first, so the car still earns and keeps
// its level.
void ItemUI::SetItem(const CarItem& carItem) {
    item = carItem;
    ItemSprite = engine::SpriteLibrary::Load(carItem.SpritePath);
    if (!ItemSprite) engine::Log::Warning("No car picture at " + carItem.SpritePath);
    ShowPicture(ItemSprite);
}

void ItemUI::SetItem(const ItemUI& itemUI) {
    item = itemUI.item;
    ItemSprite = itemUI.ItemSprite;
    ShowPicture(ItemSprite);
}

// SetNativeSize must come before setSizeDelta, which replaces the native size with the fixed
// width. A 240 x 160 car icon has aspect 0.667 and shows at 187 x about 124.7; a null sprite or
// one of zero width gives a 187 x 187 square.
void ItemUI::ShowPicture(const engine::SpriteRef& sprite) {
    if (engine::Image* img = Img.get()) {
        img->setSprite(sprite);
        img->SetNativeSize();
    }
    if (engine::RectTransform* rect = recttrans.get()) {
        const float aspect =
            sprite && sprite->width > 0 ? static_cast<float>(sprite->height) / sprite->width : 1.0f;
        rect->setSizeDelta({kWidth, kWidth * aspect});
    }
    if (engine::Text* text = levelTxt.get()) text->setText(std::to_string(item.ID));
}

void ItemUI::Show() {
    gameObject().SetActive(true);
}

void ItemUI::Hide() {
    gameObject().SetActive(false);
}

void ItemUI::SetLocalPosition(const engine::Vector3& position) {
    transform().setLocalPosition(position);
}

void ItemUI::PickedState() {
    if (engine::Image* img = Img.get()) img->setColor({1, 1, 1, 0.5f});
}

void ItemUI::RevertPickState() {
    if (engine::Image* img = Img.get()) img->setColor({1, 1, 1, 1});
}

void ItemUI::Start() {
    if (isPickItemUI) return;
    if (!outputcoin_recttrans && outputcoin_text) {
        outputcoin_recttrans = outputcoin_text->rectTransform();
    }
    // The first car takes row 1 whatever was set before, if the rows are loaded, and then the
    // grid's income is announced.
    if (isFirstItem) {
        if (SlotManager* tables = SlotManager::Instance(); tables && !tables->carItemList.empty()) {
            SetItem(tables->GetCarItemById(1));
        }
        SlotPanel* grid = SlotPanel::Instance();
        ProcessEventBus().DispatchEvent(events::kOutputSpeed,
                                        grid ? grid->UpdateOutccputSpeed() : engine::Decimal());
    }
}

void ItemUI::Update() {
    if (isPickItemUI) return;
    timer += engine::Time::deltaTime();
    const float speed = CoinSpeed();
    // At speed 2 a tick comes after 1.5 s. Speeds of 1 or less keep the full 3 s, which also keeps
    // a speed of 0 out of the division.
    const float interval = speed <= 1.0f ? kTick : kTick / speed;
    timeRate = interval;
    if (timer >= interval) {
        // Pays for the time really gathered, not for the interval, so the part of a frame beyond
        // it is not lost: 3.02 s gathered pays 3.02 s.
        ShowOutputCoin(timer);
        timer = 0;
    }
}

void ItemUI::ShowOutputCoin(float time) {
    const engine::Decimal pay = item.OutputGold_second * engine::Decimal::FromFloat(time) *
                                engine::Decimal::FromFloat(CoinSpeed());
    if (engine::RectTransform* rect = outputcoin_recttrans.get()) {
        // The last rise must stop before the reset, or it would go on moving the text and switch
        // it off during the new one.
        coinRise_.Kill();
        engine::Tween::Kill(*rect);
        rect->transform().setLocalPosition({0, 0, 0});
        if (engine::Text* text = outputcoin_text.get()) {
            text->setEnabled(true);
            text->setText("+$" + MyExtension::FormatNum(pay, 2));
            engine::Ref<engine::Text> shown = text;
            engine::Ref<engine::RectTransform> moved = rect;
            const float from = rect->anchoredPosition().y;
            auto step = std::make_shared<int>(0);
            // Shown in steps, the last one where the rise ends.
            const auto show = [moved, step, from](float y) {
                engine::RectTransform* r = moved.get();
                if (!r) return;
                // With from at 0, a height of 56.2 out of 112.4 is step 15 of 30. Values within
                // the step already shown are skipped, except the end height itself, which must
                // always be set.
                const int now = static_cast<int>((y - from) / (kCoinRise - from) * kRiseSteps);
                if (now == *step && y != kCoinRise) return;
                *step = now;
                r->setAnchoredPosition({r->anchoredPosition().x, y});
            };
            coinRise_ = engine::Tween::Value(from, kCoinRise, 1.0f, show)
                            .SetEase(engine::Ease::Linear)
                            .SetLink(*this)
                            .OnComplete([shown] {
                                if (engine::Text* t = shown.get()) t->setEnabled(false);
                            });
        }
    }
    // Outside the pop-up's branches, so a view without a coin text still pays. The event follows
    // the credit so that its total includes this payment.
    if (GameData* profile = GameData::Instance()) profile->OutputCoin(pay);
    ProcessEventBus().DispatchEvent(events::kUpdateCoin, GameData::CoinTotal());
}

}  // namespace game
