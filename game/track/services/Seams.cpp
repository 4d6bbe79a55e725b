/*
 * Forwards calls from track building to functions held in four records, so the caller needs no
 * knowledge of the code behind them. Each accessor returns one record for the whole program, and
 * wiring assigns its members through that reference. A wrapper checks its member on every call,
 * passes the arguments on when it is set and otherwise does nothing or returns a fallback. The
 * Members overloads list a record's functions by name.
 */
#include "game/track/services/Seams.h"

namespace game::track {

RaceSeam& Race() {
    // Built on the first call, so even code running during static initialization can use it. A
    // member assigned through the reference takes effect from the next wrapper call and stays
    // until replaced, so a test's double outlives the test unless it is put back.
    static RaceSeam seam;
    return seam;
}

// Takes the record as an argument instead of calling Race(), so a local record can be listed too.
// The names are written by hand: a function added to RaceSeam stays out of the list until it gets
// a line here.
platform::SeamMembers Members(const RaceSeam& seam) {
    return {
        platform::Member("readyCar", seam.readyCar),
        platform::Member("setRaceValues", seam.setRaceValues),
        platform::Member("leavePoint", seam.leavePoint),
        platform::Member("reviveCar", seam.reviveCar),
        platform::Member("startCar", seam.startCar),
        platform::Member("initCamera", seam.initCamera),
        platform::Member("initProgress", seam.initProgress),
        platform::Member("startCountdown", seam.startCountdown),
        platform::Member("weather", seam.weather),
        platform::Member("nightLights", seam.nightLights),
    };
}

void ReadyCar(engine::GameObject& carRoot) {
    // Calling an empty std::function throws std::bad_function_call, so the check comes first.
    if (Race().readyCar) Race().readyCar(carRoot);
}
void SetRaceValues(engine::GameObject& carRoot, int offers, float finishAngle) {
    if (Race().setRaceValues) Race().setRaceValues(carRoot, offers, finishAngle);
}
engine::Vector3 LeavePoint(engine::GameObject& carRoot) {
    // Zero can also be a real point, so the result alone does not tell a caller whether the member
    // was set.
    return Race().leavePoint ? Race().leavePoint(carRoot) : engine::Vector3(0);
}
void ReviveCar(engine::GameObject& carRoot) {
    if (Race().reviveCar) Race().reviveCar(carRoot);
}
void StartCar(engine::GameObject& carRoot) {
    if (Race().startCar) Race().startCar(carRoot);
}
void InitCamera() {
    if (Race().initCamera) Race().initCamera();
}
void InitProgress(const engine::Vector3& start, const engine::Vector3& finish,
                  engine::GameObject& carRoot) {
    if (Race().initProgress) Race().initProgress(start, finish, carRoot);
}
void StartCountdown() {
    if (Race().startCountdown) Race().startCountdown();
}
int Weather(int level) {
    return Race().weather ? Race().weather(level) : 0;
}
void NightLights() {
    if (Race().nightLights) Race().nightLights();
}

AiRaceSeam& AiRace() {
    static AiRaceSeam seam;
    return seam;
}

platform::SeamMembers Members(const AiRaceSeam& seam) {
    return {
        platform::Member("createOpponent", seam.createOpponent),
        platform::Member("readyOpponent", seam.readyOpponent),
        platform::Member("startOpponent", seam.startOpponent),
        platform::Member("originPoint", seam.originPoint),
        platform::Member("reviveOpponent", seam.reviveOpponent),
        platform::Member("clearOpponent", seam.clearOpponent),
        platform::Member("resetRanking", seam.resetRanking),
        platform::Member("setOpponentNames", seam.setOpponentNames),
        platform::Member("readyPlayer", seam.readyPlayer),
        platform::Member("playerFinishAngle", seam.playerFinishAngle),
        platform::Member("setPlayerOrigin", seam.setPlayerOrigin),
        platform::Member("initAiRaceProgress", seam.initAiRaceProgress),
    };
}

engine::GameObject* CreateOpponent(const OpponentSpec& spec) {
    // One null check by the caller covers both an unset member and an opponent that could not be
    // made. The other opponent wrappers take references, so a null must be stopped before them.
    return AiRace().createOpponent ? AiRace().createOpponent(spec) : nullptr;
}
void ReadyOpponent(engine::GameObject& opponent, const engine::Vector3& origin, char16_t letter,
                   float finishAngle) {
    if (AiRace().readyOpponent) AiRace().readyOpponent(opponent, origin, letter, finishAngle);
}
void StartOpponent(engine::GameObject& opponent) {
    if (AiRace().startOpponent) AiRace().startOpponent(opponent);
}
engine::Vector3 OriginPoint(engine::GameObject& carRoot) {
    // The fallback is read at the time of the call, so it moves with the car: asked at x = 0 and
    // again at x = 30, it gives 0, then 30.
    return AiRace().originPoint ? AiRace().originPoint(carRoot) : carRoot.transform().position();
}
void ReviveOpponent(engine::GameObject& opponent) {
    if (AiRace().reviveOpponent) AiRace().reviveOpponent(opponent);
}
void ClearOpponent(engine::GameObject& opponent) {
    if (AiRace().clearOpponent) AiRace().clearOpponent(opponent);
}
void ResetRanking() {
    if (AiRace().resetRanking) AiRace().resetRanking();
}
void SetOpponentNames(const std::vector<std::string>& names) {
    if (AiRace().setOpponentNames) AiRace().setOpponentNames(names);
}
void ReadyPlayer(engine::GameObject& carRoot) {
    if (AiRace().readyPlayer) AiRace().readyPlayer(carRoot);
}
float PlayerFinishAngle(engine::GameObject& carRoot) {
    return AiRace().playerFinishAngle ? AiRace().playerFinishAngle(carRoot) : 90.0f;
}
void SetPlayerOrigin(engine::GameObject& carRoot, const engine::Vector3& origin) {
    if (AiRace().setPlayerOrigin) AiRace().setPlayerOrigin(carRoot, origin);
}
void InitAiRaceProgress(const engine::Vector3& start, const engine::Vector3& finish,
                        engine::GameObject& carRoot) {
    // Takes the same arguments as InitProgress but has its own member, so wiring one leaves the
    // other unset.
    if (AiRace().initAiRaceProgress) AiRace().initAiRaceProgress(start, finish, carRoot);
}

EndlessSeam& Endless() {
    static EndlessSeam seam;
    return seam;
}

platform::SeamMembers Members(const EndlessSeam& seam) {
    return {
        platform::Member("readyEndlessCar", seam.readyEndlessCar),
        platform::Member("initEndlessProgress", seam.initEndlessProgress),
        platform::Member("setTopSpeed", seam.setTopSpeed),
        platform::Member("changeWeather", seam.changeWeather),
        platform::Member("clearWeather", seam.clearWeather),
    };
}

void ReadyEndlessCar(engine::GameObject& carRoot, const roadData& firstRoad) {
    if (Endless().readyEndlessCar) Endless().readyEndlessCar(carRoot, firstRoad);
}
void InitEndlessProgress(const engine::Vector3& start, engine::GameObject& carRoot) {
    if (Endless().initEndlessProgress) Endless().initEndlessProgress(start, carRoot);
}
void SetTopSpeed(engine::GameObject& carRoot, float topSpeed) {
    // Nothing is remembered while the member is unset: a speed passed before wiring is lost and
    // has to be sent again.
    if (Endless().setTopSpeed) Endless().setTopSpeed(carRoot, topSpeed);
}
void ChangeWeather(int weather) {
    if (Endless().changeWeather) Endless().changeWeather(weather);
}
void ClearWeather() {
    if (Endless().clearWeather) Endless().clearWeather();
}

HudSeam& Hud() {
    static HudSeam seam;
    return seam;
}

platform::SeamMembers Members(const HudSeam& seam) {
    return {
        platform::Member("clearHudMarkers", seam.clearHudMarkers),
        platform::Member("changeGuide", seam.changeGuide),
    };
}

void ClearHudMarkers() {
    if (Hud().clearHudMarkers) Hud().clearHudMarkers();
}
void ChangeGuide(bool changeRight, bool onRaceHud) {
    // Both flags are bools, so swapping them still compiles; the direction comes first, the choice
    // of display second.
    if (Hud().changeGuide) Hud().changeGuide(changeRight, onRaceHud);
}

}  // namespace game::track
