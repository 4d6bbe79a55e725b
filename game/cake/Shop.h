#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cake/CakeData.h"
#include "game/cake/Singleton.h"

namespace game::cake {

// One row of the shop: a cake's icon, its price or "已解锁", tinted by its lock state.
class ItemHolder : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> costText;
    // Why a purchase was refused: the stars still missing, shown by "NotEnough".
    engine::Ref<engine::Text> lackText;
    std::vector<engine::Ref<engine::Image>> imageColors;
    engine::Color unlockedColor{1, 1, 1, 1}, lockedColor{0.6f, 0.6f, 0.6f, 1};
    CakeData myData;

    void SetItem(const CakeData& data);
    // Unlocks the cake for its cost in banked stars when they suffice. An unlocked cake costs
    // nothing more; the banked stars are stored at once, so that a restart neither refunds the
    // price nor loses the unlock. When they do not suffice nothing changes: `lackText` reads
    // "还差N颗星" (N the stars missing) and the row's Animation, if it has one, plays
    // "NotEnough" (CakeAnimations.h), which shows it.
    void Buy();
};

// The shop: a row per cake; stars unlock cake shapes for the next levels.
class Shop : public Singleton<Shop> {
  public:
    std::vector<CakeData> cakeDatas;
    engine::Ref<engine::GameObject> shopContent;
    // Makes one row under the content; the scene's template.
    std::function<ItemHolder&(engine::GameObject& parent)> itemHolderPrefab;

    void Awake() override;
    // The unlocked cakes, in shop order, anew on every call.
    std::vector<CakeData> UnlockedCakeData() const;
};

// A sound toggle: `settingName` is both its stored key and the mixer's volume parameter.
class UISettings : public engine::Component {
  public:
    engine::Ref<engine::GameObject> active, inactive;
    std::string settingName;
    bool isActive = true;

    void Start() override;
    void SetSettings();

  private:
    void UpdateState();
};

}  // namespace game::cake
