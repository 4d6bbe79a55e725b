/*
 * Gives the merge economy free functions for reaching the profile, the event bus, panels and
 * sound. The profile functions look GameData up on every call and test it for null, so getters
 * fall back to a fixed value and setters do nothing when it is absent. SpendCoins and
 * SetMaxCarLevel only assign profile members, and SaveProfile is the call that runs SaveData. The
 * tutorial and new-car functions go on to the race hub through the economy wrappers, which
 * tolerate an unwired hub.
 */
#include "game/economy/services/EconomyLinks.h"

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/RedPointManager.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/carchoice/SelectCarPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/services/Seams.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/platform/sdk/RuxApp.h"

namespace game::links {

double CoinTotal() {
    GameData* profile = GameData::Instance();
    return profile ? profile->coinNum : 0;
}

// Adding goes through OutputCoin, while SpendCoins subtracts from coinNum directly, so a change to
// how the total is kept has to cover both paths.
void AddCoins(const engine::Decimal& amount) {
    if (GameData* profile = GameData::Instance()) profile->OutputCoin(amount);
}

// The total is not compared with the price here: the caller checks CoinTotal first.
void SpendCoins(double price) {
    if (GameData* profile = GameData::Instance()) profile->coinNum -= price;
}

// Falls back to 1, not 0, because 1 is the lowest car level.
int MaxCarLevel() {
    GameData* profile = GameData::Instance();
    return profile ? profile->maxCarLevel : 1;
}

void SetMaxCarLevel(int level) {
    if (GameData* profile = GameData::Instance()) profile->maxCarLevel = level;
}

std::string ActiveItemFlags() {
    GameData* profile = GameData::Instance();
    return profile ? profile->activeItem : std::string();
}

void SaveProfile() {
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void InitSlotPanel() {
    // The profile builds the grid once it has loaded; without it the grid waits.
    if (GameData* profile = GameData::Instance()) profile->InitSlotPanel();
}

GameEventDispatcher& Events() {
    return ProcessEventBus();
}

// The hub call does nothing when no hub is wired, but the stored flag is still set to 1.
void EndMergeGuide() {
    engine::Log::Info("Merge tutorial done");
    economy::EndMergeGuide();
    engine::PlayerPrefs::SetInt(profile_keys::kIsGuide, 1);
}

void ShowNewHighestCar(const CarItem& car) {
    // Passing false for onlyGameCar makes this the chosen car and the garage preview too, not just
    // the race car's model.
    economy::UpdateCarPreview(car, false);
    // The picker is told only if IsGetPanel reports it.
    if (UIManager::Instance().IsGetPanel(PanelType::SelectCarPanel)) {
        if (auto* picker =
                UIManager::Instance().GetPanel<SelectCarPanel>(PanelType::SelectCarPanel))
            picker->UnlockCar(car.ID);
    }
    if (RedPointManager* badges = RedPointManager::Instance()) {
        badges->SyncPointState(RedPointManager::PointType::freeShop);
    }
}

void SetStartButtonInteractable(bool on) {
    UIManager& panels = UIManager::Instance();
    if (!panels.IsGetPanel(PanelType::MainPanel)) return;  // never creates the main screen
    if (auto* main = panels.GetPanel<MainPanel>(PanelType::MainPanel)) {
        if (engine::Button* start = main->startBtn.get()) start->setInteractable(on);
    }
}

bool PaidUnlocksOpen() {
    // The entitlement record's switch (forced on for the two channels that sell them); without
    // the record only those channels.
    if (const HuaWeiVipController* vip = HuaWeiVipController::ins()) return vip->IsOpenVIP;
    // Reached only without the record: "oppo" then answers true, and a channel other than the two
    // answers false.
    const std::string channel = RuxApp::channel();
    return channel == "huawei" || channel == "oppo";
}

void Toast(std::string_view text) {
    TipManager::Toast(text);
}

void PlayUiSound(std::string_view clip) {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clip);
}

}  // namespace game::links
