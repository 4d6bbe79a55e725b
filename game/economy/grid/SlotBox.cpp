#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/shop/BuyCarManager.h"

// The gift boxes of a cell: the drop, the landed box's idle bounce and its 10 s self-opening,
// and the opening into a car or an offer panel.
namespace game {

namespace {
constexpr float kFallSeconds = 0.2f;
constexpr double kSelfOpenSeconds = 10;
constexpr float kIdleScale = 1.06f;
constexpr float kIdleSeconds = 0.5f;

// The offer panel of each offer box type (5 to 9).
PanelType OfferPanel(int boxType) {
    switch (boxType) {
        case 5:
            return PanelType::SuperAirPanel;
        case 6:
            return PanelType::NewPackagePanel;
        case 7:
            return PanelType::FuHuoPanel;
        case 8:
            return PanelType::OnVocationPackage;
        default:
            return PanelType::SuperPackage;
    }
}
}  // namespace

std::string Slot::DelayOpenKey() const {
    return "DelayOpen" + std::to_string(gameObject().GetInstanceID());
}

void Slot::BindBox() {
    engine::Button* box = Box.get();
    if (!box || boxBound_) return;
    box->onClick().AddListener([this] { ClickBox(); });
    boxBound_ = true;
}

void Slot::ShowBox(int boxType) {
    engine::Button* box = Box.get();
    BindBox();
    isbox = boxType;
    SlotPanel* grid = SlotPanel::Instance();
    if (boxImg && grid && !grid->slotBoxSprites.empty()) {
        const size_t index = static_cast<size_t>(boxType - 1);
        // A type without a picture keeps the one shown last, the first type's at first.
        if (boxType >= 1 && index < grid->slotBoxSprites.size())
            boxImg->setSprite(engine::SpriteLibrary::Load(grid->slotBoxSprites[index]));
        else if (!boxImg->sprite())
            boxImg->setSprite(engine::SpriteLibrary::Load(grid->slotBoxSprites.front()));
    }
    boxFall_.Kill();
    boxIdle_.Kill();
    box->transform().setLocalScale({1, 1, 1});
    box->gameObject().SetActive(true);
}

void Slot::AddBox(int boxType) {
    engine::Button* box = Box.get();
    if (!box) return;
    ShowBox(boxType);
    engine::RectTransform* rect = engine::RectTransform::Of(box->gameObject());
    if (!rect) return BoxLanded();
    rect->setAnchoredPosition(boxStart);
    boxFall_ = engine::Tween::AnchorPos(*rect, boxEnd, kFallSeconds)
                   .SetEase(engine::Ease::InQuad)
                   .OnComplete([this] { BoxLanded(); });
}

void Slot::ShowLandedBox(int boxType) {
    if (!Box) return;
    ShowBox(boxType);
    BoxLanded();
}

void Slot::BoxLanded() {
    engine::Button* box = Box.get();
    if (!box) return;
    if (engine::RectTransform* rect = engine::RectTransform::Of(box->gameObject()))
        rect->setAnchoredPosition(boxEnd);
    boxIdle_ = engine::Tween::Scale(box->transform(), kIdleScale, kIdleSeconds)
                   .SetEase(engine::Ease::InOutQuad)
                   .SetLoops(-1, engine::LoopType::Yoyo);
    if (IsCarBox(isbox)) {
        TimerManager::AddDelayTimer(
            DelayOpenKey(), kSelfOpenSeconds,
            TimerManagerHandler(*this, [this](const TimerArgs&) { ClickBox(); }));
    }
}

void Slot::ClickBox() {
    TimerManager::Destroy(DelayOpenKey());
    // A second tap, or the timer of a box opened already, finds nothing to open.
    if (!IsDisplayBox()) return;
    boxFall_.Kill();
    boxIdle_.Kill();
    Box->gameObject().SetActive(false);
    const int type = isbox;
    if (IsCarBox(type)) {
        BuyCarManager* rules = BuyCarManager::Instance();
        const bool adTable = type == 2 || type == 4;
        const int level = !rules ? 1 : adTable ? rules->GetADCarID() : rules->GetFreeCarID();
        if (const CarItem* row = FindCarRow(level)) {
            CreateCarItem(*row);
        } else {
            engine::Log::Error("Gift box: no car row for level " + std::to_string(level));
        }
    } else if (BasePanel* panel = UIManager::Instance().GetPanel(OfferPanel(type))) {
        panel->OnEnter();
    }
    SlotPanel* grid = SlotPanel::Instance();
    if (grid) {
        grid->playEffect(transform().position());
        // The box leaves the stored boxes as its car joins the stored cars, in one frame.
        grid->StoreBoxes();
    }
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("Merge");
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

}  // namespace game
