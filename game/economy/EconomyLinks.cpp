/*
 * Answers the merge grid's questions by forwarding each call to the profile, race hub, panels or
 * sound service. The owner is looked up anew on every call, so a caller need not know whether it
 * exists yet. Profile and hub figures fall back to one shared StandIn record when their owner is
 * absent. Nothing here copies that record into an owner that appears later, so the two can hold
 * different values.
 */
#include "game/economy/EconomyLinks.h"

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RedPointManager.h"
#include "game/core/SoundControl.h"
#include "game/core/TipManager.h"
#include "game/core/UIManager.h"
#include "game/economy/MainPanel.h"
#include "game/economy/SlotPanel.h"
#include "game/platform/RuxApp.h"
#include "game/racing/GameController.h"
#include "game/racing/GameModel.h"

namespace game::links {

StandIn& standIn() {
    // Created on the first call and handed out by reference, so a write through one caller is seen
    // by all others until the program ends.
    static StandIn values;
    return values;
}

double CoinTotal() {
    if (GameData* profile = GameData::Instance()) return profile->coinNum;
    return standIn().coinNum;
}

void AddCoins(const engine::Decimal& amount) {
    // Leaves the function here, so the same amount is not also added to the fallback total.
    if (GameData* profile = GameData::Instance()) return profile->OutputCoin(amount);
    standIn().coinNum += amount.ToDouble();
}

void SpendCoins(double price) {
    if (GameData* profile = GameData::Instance()) {
        // The balance is not checked: a price of 50 against a total of 30 leaves -20, so compare
        // with CoinTotal() first.
        profile->coinNum -= price;
        return;
    }
    standIn().coinNum -= price;
}

int MaxCarLevel() {
    if (GameData* profile = GameData::Instance()) return profile->maxCarLevel;
    return standIn().maxCarLevel;
}

void SetMaxCarLevel(int level) {
    if (GameData* profile = GameData::Instance()) {
        profile->maxCarLevel = level;
        return;
    }
    standIn().maxCarLevel = level;
}

std::string ActiveItemFlags() {
    if (GameData* profile = GameData::Instance()) return profile->activeItem;
    return standIn().activeItem;
}

void SaveProfile() {
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void InitSlotPanel() {
    // The profile builds the grid once it has loaded; without it the grid waits.
    if (GameData* profile = GameData::Instance()) profile->InitSlotPanel();
}

GameEventDispatcher& Events() {
    return GameController::EventDispatcher();
}

bool ReviewBuild() {
    if (GameController* hub = GameController::Instance()) {
        return hub->packageType == PackageType::评测包;
    }
    return standIn().reviewBuild;
}

bool X2BoostRuns() {
    if (GameController* hub = GameController::Instance()) return hub->up2RateSpeed();
    return standIn().x2Boost;
}

bool X5BoostRuns() {
    if (GameController* hub = GameController::Instance()) return hub->up5RateSpeed();
    return standIn().x5Boost;
}

bool MergeGuideDone() {
    if (GameController* hub = GameController::Instance()) return hub->isGuide != 0;
    return standIn().guideDone;
}

void EndMergeGuide() {
    // The tutorial is done once its first merge is: the hub and the store keep it.
    engine::Log::Info("Merge tutorial done");
    // Set even when a hub exists, so MergeGuideDone() still answers true if the hub goes away
    // later.
    standIn().guideDone = true;
    if (GameController* hub = GameController::Instance()) hub->isGuide = 1;
    // Written outside the hub check, so the finished tutorial is recorded with or without a hub.
    engine::PlayerPrefs::SetInt(profile_keys::kIsGuide, 1);
}

void ShowNewHighestCar(const CarItem& car) {
    // Counts every call, whether or not a hub or badge manager is there to react.
    ++standIn().newHighestCars;
    if (GameController* hub = GameController::Instance()) hub->UpdataCarPreView(car, false);
    if (RedPointManager* badges = RedPointManager::Instance()) {
        badges->SyncPointState(RedPointManager::PointType::freeShop);
    }
}

void SetStartButtonInteractable(bool on) {
    // Recorded before the panel checks, so the wanted state is kept even when there is no main
    // screen to show it.
    standIn().startButtonInteractable = on;
    UIManager& panels = UIManager::Instance();
    if (!panels.IsGetPanel(PanelType::MainPanel)) return;  // never creates the main screen
    if (auto* main = panels.GetPanel<MainPanel>(PanelType::MainPanel)) {
        if (engine::Button* start = main->startBtn.get()) start->setInteractable(on);
    }
}

bool PaidUnlocksOpen() {
    // Always on for the two channels that sell them.
    const std::string channel = RuxApp::channel();
    // The comparison is exact and case-sensitive; any other channel name follows the paidUnlocks
    // switch, which starts off.
    return channel == "huawei" || channel == "oppo" || standIn().paidUnlocks;
}

void Toast(std::string_view text) {
    TipManager::Toast(text);
}

void PlayUiSound(std::string_view clip) {
    // Without a sound service the clip is dropped, not queued.
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clip);
}

}  // namespace game::links
