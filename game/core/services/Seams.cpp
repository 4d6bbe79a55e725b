/*
 * Keeps one record of functions for the economy and one for the race hub, and routes each call
 * through a wrapper that tests the matching member first. The test is needed because calling an
 * empty std::function throws std::bad_function_call. Members are read afresh at every call, so
 * wiring or replacing one takes effect at the next call.
 */
#include "game/core/services/Seams.h"

namespace game::core {

// Built on the first call with every member empty, so it can be used whatever order the files'
// statics are initialized in.
EconomySeam& Economy() {
    static EconomySeam seam;
    return seam;
}

// The list is kept by hand: a member added to the record must be added here too, or it goes
// unreported.
platform::SeamMembers Members(const EconomySeam& seam) {
    return {
        platform::Member("levelRow", seam.levelRow),
        platform::Member("carRowCount", seam.carRowCount),
        platform::Member("fillGridOnce", seam.fillGridOnce),
        platform::Member("storedSlotLevels", seam.storedSlotLevels),
        platform::Member("addEmptySlots", seam.addEmptySlots),
        platform::Member("activeItemFlags", seam.activeItemFlags),
        platform::Member("setOfflineLastTime", seam.setOfflineLastTime),
        platform::Member("countStartAbsence", seam.countStartAbsence),
        platform::Member("showLevelUp", seam.showLevelUp),
        platform::Member("canBuyState", seam.canBuyState),
    };
}

RaceHubSeam& RaceHub() {
    static RaceHubSeam seam;
    return seam;
}

platform::SeamMembers Members(const RaceHubSeam& seam) {
    return {
        platform::Member("guideDone", seam.guideDone),
        platform::Member("showPreviewCar", seam.showPreviewCar),
        platform::Member("adButtonsAllowed", seam.adButtonsAllowed),
        platform::Member("setPlayName", seam.setPlayName),
    };
}

const LevelData* LevelRow(int level) {
    return Economy().levelRow ? Economy().levelRow(level) : nullptr;
}

// No value differs from zero: a wired function that returns 0 gives an optional holding 0.
std::optional<int> CarRowCount() {
    if (!Economy().carRowCount) return std::nullopt;
    return Economy().carRowCount();
}

void FillGridOnce(const std::vector<int>& levels) {
    if (Economy().fillGridOnce) Economy().fillGridOnce(levels);
}

std::optional<std::vector<int>> StoredSlotLevels() {
    if (!Economy().storedSlotLevels) return std::nullopt;
    return Economy().storedSlotLevels();
}

void AddEmptySlots(int count) {
    if (Economy().addEmptySlots) Economy().addEmptySlots(count);
}

std::string ActiveItemFlags() {
    return Economy().activeItemFlags ? Economy().activeItemFlags() : std::string();
}

void SetOfflineLastTime(const std::string& lastTime) {
    if (Economy().setOfflineLastTime) Economy().setOfflineLastTime(lastTime);
}

// The fallback is true, unlike the race hub's yes/no wrappers, because false tells a save to keep
// the stored time.
bool CountStartAbsence() {
    return Economy().countStartAbsence ? Economy().countStartAbsence() : true;
}

void ShowLevelUp(int addedSlots, const engine::Decimal& coins, int diamonds) {
    if (Economy().showLevelUp) Economy().showLevelUp(addedSlots, coins, diamonds);
}

CanBuyState CarBuyState(int level) {
    return Economy().canBuyState ? Economy().canBuyState(level) : CanBuyState::locked;
}

// The && stops at an unset member, so the function is called only when there is one.
bool GuideDone() {
    return RaceHub().guideDone && RaceHub().guideDone();
}

bool ShowPreviewCar(int level) {
    return RaceHub().showPreviewCar && RaceHub().showPreviewCar(level);
}

bool AdButtonsAllowed() {
    return RaceHub().adButtonsAllowed && RaceHub().adButtonsAllowed();
}

void SetPlayName(const std::string& name) {
    if (RaceHub().setPlayName) RaceHub().setPlayName(name);
}

}  // namespace game::core
