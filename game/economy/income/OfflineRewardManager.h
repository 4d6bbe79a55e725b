#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The offline income check on "Scripts": once per run, 1 s after its first frame, it compares
// the game's now (GameData::NowTicks) with its time at the last save of the previous run (the
// game's time never moves back, so a clock set back and then right again pays no span twice). From
// 10 minutes away on it offers the coins the grid's cars (before the multiplier) would have earned
// in that time, at most for the longest absence the offline reward table knows, scaled by the
// table's multiple, in the offline pop-up, and saves the profile at once. No stored time, a damaged
// one or one in the future pays nothing. The offer is owed from the moment it shows (stored with
// the time it spends); an offer an earlier run left owed is offered again, added to this absence's,
// even after less than 10 minutes away, the two together never more than the table's largest offer
// at the grid's output (which bounds an owed record: a larger one is damaged and owes nothing).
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

  private:
    static engine::Ref<OfflineRewardManager> instance_;
};

}  // namespace game
