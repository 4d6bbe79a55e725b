#pragma once

#include "game/core/ui/BasePanel.h"

namespace game {

// The results of the three race modes. Their views, rewards and the way back to the main
// screen come with the result panels' own work; the race hub already opens them here.

// The result of a level race.
class ResultPanel : public BasePanel {
  public:
    virtual void ChallengeSuccess() { ++wins; }
    virtual void ChallengeFail() { ++fails; }
    int wins = 0, fails = 0;
};

// The result of a race against AI cars.
class MultiResultPanel : public BasePanel {
  public:
    virtual void ChallengeSuccess(int rank) { lastRank = rank; }
    virtual void ChallengeFail() { ++fails; }
    int lastRank = 0, fails = 0;
};

// The result of the endless challenge.
class ClgResultPanel : public BasePanel {
  public:
    virtual void ChallengeEnd() { ++ends; }
    int ends = 0;
};

}  // namespace game
