#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/income/IncomeRules.h"

namespace game {

// The offline income check on "Scripts": once per run, 1 s after its first frame, it compares
// the game's now (GameData::NowTicks) with its time at the last save of the previous run (the
// game's time never moves back, so a clock set back and then right again pays no span twice). From
// 10 minutes away on it offers the coins the grid's cars (before the multiplier) would have earned
// in that time, at most for the longest absence the offline reward table knows, scaled by the
// table's multiple, in the offline pop-up, and saves the profile at once. No stored time, a damaged
// one or one in the future pays nothing. The offer is owed from the moment the absence is counted
// (stored with the time it spends); an offer an earlier run left owed is offered again, added to
// this absence's, even after less than 10 minutes away, the two together never more than the
// table's largest offer at the grid's output (which bounds an owed record: a larger one is damaged
// and owes nothing). A save before the check (a quit, the first frame's card diamonds) counts the
// absence first (CountStartAbsence), so that no save stores a time past an absence left unpaid.
class OfflineRewardManager : public engine::Component {
  public:
    static constexpr const char* kWaitTimer = "waitCheckOffline";
    static constexpr double kWaitSeconds = 1.0;

    static OfflineRewardManager* Instance();
    // Tick text of the last save of the previous run, as the profile loaded it.
    std::string lastTime;

    // Starts the 1 s wait for the check.
    void Start() override;
    void OnDestroy() override;
    // The check; true when it opened the pop-up.
    bool CheckOffLine();
    // What the profile asks before a save stores the game's now as the last save: the start's
    // absence, until the check has counted it, is counted now into the owed offer that the check
    // shows. False while it cannot be counted yet (the grid's cars are not there): the save then
    // keeps the stored time.
    bool CountStartAbsence();

  private:
    enum class Counted { Nothing, Later, Owed };
    struct Absence {
        Counted counted = Counted::Nothing;
        double offer = 0;  // with Owed: the coins now owed, an earlier run's included
    };
    // From 10 minutes away on: the absence since the profile's lastTime, added to what is owed,
    // stored as owed, and lastTime moved to now.
    Absence CountAbsence();
    static std::vector<income::OfflineBracket> Brackets();

    static engine::Ref<OfflineRewardManager> instance_;
    // Whether the start's absence has been counted, and whether that count made an offer that the
    // check is still to show.
    bool startCounted_ = false;
    bool startOffered_ = false;
};

}  // namespace game
