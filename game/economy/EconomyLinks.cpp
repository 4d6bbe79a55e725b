#include "game/economy/EconomyLinks.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "game/economy/SlotPanel.h"

namespace game::links {

StandIn& standIn() {
    static StandIn values;
    return values;
}

double CoinTotal() {
    return standIn().coinNum;
}

void AddCoins(const engine::Decimal& amount) {
    standIn().coinNum += amount.ToDouble();
}

void SpendCoins(double price) {
    standIn().coinNum -= price;
}

int MaxCarLevel() {
    return standIn().maxCarLevel;
}

void SetMaxCarLevel(int level) {
    standIn().maxCarLevel = level;
}

std::string ActiveItemFlags() {
    return standIn().activeItem;
}

void SaveProfile() {
    ++standIn().saves;
    SlotPanel* grid = SlotPanel::Instance();
    if (!grid || grid->slotList.empty()) return;
    std::string record;
    for (int level : grid->StoredSlotLevels()) {
        if (!record.empty()) record += '-';
        record += std::to_string(level);
    }
    standIn().planeInfo = record;
}

void InitSlotPanel() {
    SlotPanel* grid = SlotPanel::Instance();
    if (!grid || SlotPanel::hasInited) return;
    engine::Log::Info(standIn().planeInfo);
    std::string_view rest = standIn().planeInfo;
    while (true) {
        const size_t dash = rest.find('-');
        const std::optional<int32_t> level = engine::ParseInt(rest.substr(0, dash));
        grid->SpawnNewSlotPro(level.value_or(0));
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    SlotPanel::hasInited = true;
}

GameEventDispatcher& Events() {
    static GameEventDispatcher bus;
    return bus;
}

bool ReviewBuild() {
    return standIn().reviewBuild;
}
bool X2BoostRuns() {
    return standIn().x2Boost;
}
bool X5BoostRuns() {
    return standIn().x5Boost;
}
bool MergeGuideDone() {
    return standIn().guideDone;
}
void EndMergeGuide() {
    standIn().guideDone = true;
}

void ShowNewHighestCar(const CarItem& car) {
    engine::Log::Info("New highest car " + std::to_string(car.ID));
    ++standIn().newHighestCars;
}

void SetStartButtonInteractable(bool on) {
    standIn().startButtonInteractable = on;
}

bool PaidUnlocksOpen() {
    return standIn().paidUnlocks;
}

void Toast(std::string_view text) {
    standIn().toasts.emplace_back(text);
}

void PlayUiSound(std::string_view clip) {
    standIn().sounds.emplace_back(clip);
}

}  // namespace game::links
