/*
 * Holds the single record of race-hub functions and the wrappers through which the economy calls
 * them. A wrapper reads the record at call time, so wiring or replacing a member takes effect on
 * the next call. Questions go through CallOr, which supplies an answer for an unset member, and
 * most commands go through CallIfSet, which skips it. The grants test their member themselves so
 * that a lost reward is logged.
 */
#include "game/economy/services/Seams.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace game::economy {
namespace {

// R is deduced from the fallback, so its type fixes the wrapper's result: `false` gives bool,
// `CarItem{}` gives a car row. An empty std::function tests false, which avoids the
// std::bad_function_call that calling it would throw.
template <class R, class F, class... Args>
R CallOr(const F& f, R fallback, Args&&... args) {
    return f ? f(std::forward<Args>(args)...) : fallback;
}

template <class F, class... Args>
void CallIfSet(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}

}  // namespace

// A function-local static is built on the first call, so wiring code may run during start-up in
// any order. Callers share this one record, and its members are empty until assigned.
RaceHubSeam& RaceHub() {
    static RaceHubSeam seam;
    return seam;
}

// The list is written by hand: a member added to RaceHubSeam must be added here too, or it will be
// absent from the result.
platform::SeamMembers Members(const RaceHubSeam& seam) {
    return {
        platform::Member("present", seam.present),
        platform::Member("reviewBuild", seam.reviewBuild),
        platform::Member("x2BoostRuns", seam.x2BoostRuns),
        platform::Member("x5BoostRuns", seam.x5BoostRuns),
        platform::Member("grantX2Boost", seam.grantX2Boost),
        platform::Member("grantX5Boost", seam.grantX5Boost),
        platform::Member("mergeGuideDone", seam.mergeGuideDone),
        platform::Member("endMergeGuide", seam.endMergeGuide),
        platform::Member("showMergeGuide", seam.showMergeGuide),
        platform::Member("updateCarPreview", seam.updateCarPreview),
        platform::Member("chosenCar", seam.chosenCar),
        platform::Member("tryRacesLeft", seam.tryRacesLeft),
        platform::Member("tryCar", seam.tryCar),
        platform::Member("setTryCar", seam.setTryCar),
        platform::Member("takeTryCar", seam.takeTryCar),
        platform::Member("levelRaceUnfinished", seam.levelRaceUnfinished),
        platform::Member("freeCarCount", seam.freeCarCount),
        platform::Member("setFreeCarCount", seam.setFreeCarCount),
        platform::Member("addFreeCar", seam.addFreeCar),
        platform::Member("adObjActive", seam.adObjActive),
        platform::Member("startLevelRace", seam.startLevelRace),
        platform::Member("startAiRace", seam.startAiRace),
        platform::Member("startEndlessRun", seam.startEndlessRun),
    };
}

bool HubPresent() {
    return CallOr(RaceHub().present, false);
}
bool ReviewBuild() {
    return CallOr(RaceHub().reviewBuild, false);
}
bool X2BoostRuns() {
    return CallOr(RaceHub().x2BoostRuns, false);
}
bool X5BoostRuns() {
    return CallOr(RaceHub().x5BoostRuns, false);
}
// The fallback is true, unlike the boost and race questions, so a scene without a hub is not held
// in a tutorial that ShowMergeGuide could not display.
bool MergeGuideDone() {
    return CallOr(RaceHub().mergeGuideDone, true);
}
// Returns nothing, so the warning is the only sign that the boost went nowhere.
void GrantX2Boost() {
    if (!RaceHub().grantX2Boost) {
        engine::Log::Warning("No race hub: the x2 income boost is not granted");
        return;
    }
    RaceHub().grantX2Boost();
}
void GrantX5Boost() {
    if (!RaceHub().grantX5Boost) {
        engine::Log::Warning("No race hub: the x5 income boost is not granted");
        return;
    }
    RaceHub().grantX5Boost();
}
void EndMergeGuide() {
    CallIfSet(RaceHub().endMergeGuide);
}
void ShowMergeGuide() {
    CallIfSet(RaceHub().showMergeGuide);
}
void UpdateCarPreview(const CarItem& car, bool onlyGameCar) {
    CallIfSet(RaceHub().updateCarPreview, car, onlyGameCar);
}
CarItem ChosenCar() {
    return CallOr(RaceHub().chosenCar, CarItem{});
}
int TryRacesLeft() {
    return CallOr(RaceHub().tryRacesLeft, 0);
}
CarItem TryCar() {
    return CallOr(RaceHub().tryCar, CarItem{});
}
void SetTryCar(const CarItem& car) {
    CallIfSet(RaceHub().setTryCar, car);
}
void TakeTryCar(int races) {
    CallIfSet(RaceHub().takeTryCar, races);
}
bool LevelRaceUnfinished() {
    return CallOr(RaceHub().levelRaceUnfinished, false);
}
int FreeCarCount() {
    return CallOr(RaceHub().freeCarCount, 0);
}
void SetFreeCarCount(int count) {
    CallIfSet(RaceHub().setFreeCarCount, count);
}
// The count goes into the warning because these cars are then recorded nowhere.
void AddFreeCar(int count, int boxType) {
    if (!RaceHub().addFreeCar) {
        engine::Log::Warning("No race hub: " + std::to_string(count) + " free cars are not owed");
        return;
    }
    RaceHub().addFreeCar(count, boxType);
}
// True means the ad object is hidden, the reverse of what the name suggests. Without a hub no ad
// can be offered, so the object is switched off here to match that answer.
bool AdObjActive(engine::GameObject& adObj) {
    if (RaceHub().adObjActive) return RaceHub().adObjActive(adObj);
    adObj.SetActive(false);
    return true;
}
bool StartLevelRace() {
    return CallOr(RaceHub().startLevelRace, false);
}
bool StartAiRace() {
    return CallOr(RaceHub().startAiRace, false);
}
bool StartEndlessRun() {
    return CallOr(RaceHub().startEndlessRun, false);
}

}  // namespace game::economy
