#pragma once

#include <string>

namespace game::cake {

// Stars of a level from its colour match: one above 0.2, one more above 0.5, one more from 0.9.
int StarsForMatch(float match);
// Whether the level is played again (the match did not pass 0.5).
bool ReplaysLevel(float match);
// The reference time of the result screen in seconds: 8, and 2 more every 10 levels.
int AverageSeconds(int level);
// Whether leaving a result of this level also shows an interstitial (every third level).
bool InterstitialAfter(int level);

// Whether `placed` blobs of `needed` fill the cake enough to hand the player the smoother
// (97 % of the need).
bool IcingFull(int placed, int needed);

// The texts of the result screen for a star count.
struct ResultWords {
    std::string appraise;  // the rating word
    std::string got;       // what was earned
    bool replay = false;   // the replay layout, with skip and three-star choices
};
ResultWords WordsFor(int stars);

}  // namespace game::cake
