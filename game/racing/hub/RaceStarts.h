#pragma once

// The main screen's three race starts (economy::RaceHub()'s startLevelRace, startAiRace and
// startEndlessRun), one call each: the race's car made the race car, the mode's road builder
// switched on and the other's road cleared, the race mode set, and the road built. True when a
// road the race can be driven on was built; the main screen then hands over to the race HUD.
namespace game::racing {

// A level race: the try car while level races with it are left (as the race car only), else
// the chosen car; the level road builder.
bool StartLevelRace();
// A race against AI cars: the chosen car; the level road builder, with the opponents.
bool StartAiRace();
// An endless run: the chosen car; the endless road streamer. A run that starts stores its
// ticket as owed back (PendingResultReward) until its result shows, so a game killed during
// the run gets the ticket back; the main screen spends the ticket in the same frame.
bool StartEndlessRun();

}  // namespace game::racing
