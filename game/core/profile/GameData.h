#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Decimal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"
#include "game/core/profile/GameClock.h"

namespace game {

// The player's profile: currencies, player level and experience, the grid's slots, the
// highest car, the race levels and the daily counters. One component on "Scripts", created
// after the car and level tables and before the race hub. It loads the profile from the
// key-value store when it is created and writes all of it back every second, at a pause (the
// time scale dropping to 0) and at quit, with the game's clock (game/core/profile/GameClock.h)
// under "lastTime" and "lastTime.before": the time the game's timers count, which never moves
// back. Between saves the fields below are the profile; the features read and change them
// directly.
class GameData : public engine::Component {
  public:
    static constexpr int kMaxUserLevel = 30;
    static constexpr int kMaxCarLevel = 50;
    // The furthest ahead of now that the income boosts' grants may push a boost's end: a day.
    // A stored end beyond it is damaged and loads as now + this.
    static constexpr int64_t kMaxBoostAheadSeconds = 24 * 3600;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // The free lottery draws come back this long after the first is spent; a stored refill
    // moment further ahead is damaged and loads as now + this.
    static constexpr int kLotteryRefillHours = 8;
    // A stored "lastTime" further ahead of the clock than a century is damaged.
    static constexpr int64_t kMaxSaveAheadTicks = 36'525LL * 24 * 3600 * kTicksPerSecond;
    // The last level race, the challenge tries a day brings and the free lottery draws that
    // come back together: no stored count lies above them.
    static constexpr int kLastLevelRace = 3000;
    static constexpr int kDailyChallengTimes = 3;
    static constexpr int kFreeLotteryDraws = 3;
    // The most free revives ("FuHuoPackage") a stored stock may hold: a thousand packs.
    static constexpr int kMaxFreeRevives = 10'000;
    // The autosave timer's key.
    static constexpr const char* kSaveTimer = "SaveData";

    static GameData* Instance();
    // The game's now in local-time ticks, the time every timer of hours and seconds counts
    // (GameClock): the scene's profile's, which runs with the run's own time once the profile
    // has loaded, or the device clock without one.
    static int64_t NowTicks();
    // The highest car level reached and the coin total of the scene's profile; without a
    // profile a new player's (1 and 0).
    static int HighestCarLevel();
    static double CoinTotal();

    double coinNum = 0;
    // A second premium amount shown beside the diamonds; nothing grants or spends it.
    engine::Decimal currencyNum;
    engine::Decimal diamondsNum;
    int currentUserLevel = 1;
    // Experience collected within the current level.
    int currentUserHadExp = 0;
    // Number of grid slots the player holds.
    int planeNum = 4;
    // The next level race.
    int currentLevelID = 1;
    int currentMultLevelID = 50;
    // Signed streak of multiplayer results in this run; not stored.
    int multLevelFinishTimes = 0;
    int multleveldifficulty = 3;
    // The player-level row of currentUserLevel; null only when the table lacks it.
    const LevelData* currentUserData = nullptr;
    // The coin text and the profile record as read at load.
    std::string coinData;
    std::string UserData;
    int maxCarLevel = 1;
    // Slot contents ("-"-joined car levels, 0 for no car) as last loaded or saved.
    std::string planeInfo;
    // Tick text of the game's time at the last save of the previous run, as loaded.
    std::string lastTime;
    // Coin income per second as last shown on the main screen; not stored.
    engine::Decimal coinSpeed;
    // Distance of the last endless run; at load the best stored distance.
    float roadLength = 0;
    int challengTimes = 3;
    int freeLotteryCount = 3;
    // Tick text at which the free lottery draws come back, empty when none is pending.
    std::string restorefreeTime;
    // The boost cards' active flags, "-"-joined.
    std::string activeItem;
    // Date text of the last daily refresh of the challenge tries, or "-".
    std::string challengTimeStr;

    // Loads the profile (a new player's defaults for missing keys), builds the grid when it
    // exists, and starts the autosave. Every key reads through the one reader of stored records
    // (game/core/profile/StoredRecord.h): a number reads where the key holds one number, only a
    // text where it holds a text of its own form. Damaged values fall back field by field,
    // counts beyond what the game can reach are bounded (one log line per key), totals no play
    // reaches (coins past profile_text::kMaxCoins, diamonds past kMaxDiamonds, slots or cars
    // past the slots of the player's level) are damaged, and every value not used as stored is
    // kept under its key + ".damaged" before the next save overwrites it. A daily count (the
    // challenge tries, the free draws) that does not read is worth none today, a challenge day
    // that does not read counts as today's, a refill moment of the free draws that does not read
    // as long past, and the highest car reached is never below a car of the grid. A profile
    // holding a car level that the car table lacks is refused before anything is built or saved
    // (StartRefusal): the table is broken, and playing on would store the grid without the car.
    void Awake() override;
    // Why the profile was not loaded; empty once it is.
    const std::string& StartRefusal() const { return refusal_; }
    // Shows the highest car when the race hub was not there yet at load.
    void Start() override;
    // Saves once when the time scale drops to 0.
    void Update() override;
    void OnDestroy() override;

    // Builds the grid's slots from planeInfo, once: whichever of the load and the grid's
    // creation comes second does it.
    void InitSlotPanel();
    // Writes the whole profile into the store (the coin total as OutputCoin does). The game's now
    // goes under "lastTime" only once the time away the start found is counted as owed offline
    // income (core::CountStartAbsence); until then the time as loaded stays.
    void SaveData();
    void SavaSlotData();
    void SaveItemData();
    // The app calls this when the game is about to quit (window closed, Esc): a last save,
    // flushed to storage.
    void OnApplicationQuit();

    // Adds experience and levels the player up at most once per call, up to level 30.
    void GetExp(int exp);
    // Adds coins and stores the coin total at once. A total that is no longer a number (an
    // overflow) is never stored: it goes back to the last valid total, with a log line.
    void OutputCoin(const engine::Decimal& outputCoin);
    void OutputDiamond(const engine::Decimal& outputDiamond);
    const LevelData* GetUserData() const { return currentUserData; }
    // Whether the challenge tries are due for their daily refresh: the stored day lies before
    // the game's today (the one day rule of game/core/profile/DayRule.h); a day that is no date
    // counts as today's.
    bool IsSecondDay() const;

    int multLevelDifficulty() const { return multleveldifficulty; }
    // Clamped to 1..5.
    void setMultLevelDifficulty(int value);

    // The best endless-run distance stored ("ChallengDistance"), 0 for none. A value that does
    // not read as a distance (no number, a negative or non-finite one) is set aside; the
    // distance read is stored back as a real, 0 for a damaged one, so that the next best is
    // saved.
    static float BestDistance();

    // A count stored under `key` (purchases of a car level, say): never below 0, a negative or
    // unreadable one reads as 0 and is set aside (stored_record::ReadWhole), 0 taking its place.
    static int StoredCount(std::string_view key);
    // The count under `key` one up, stored at once (it stops at the largest integer).
    static void AddStoredCount(std::string_view key);

    // 0: sounds (music) play; 1: off. Stored at once.
    static int SoundOpen();
    static void setSoundOpen(int value);
    static int MusicOpen();
    static void setMusicOpen(int value);

  private:
    void Load();
    // Writes the coin total: a total that is not a number becomes the last valid one first, a
    // negative one is stored as 0; both with a log line.
    void StoreCoins();
    // Brings boost ends from beyond what the grants can add to the game's `now` back to that,
    // with a log line.
    void BoundBoostEnds(int64_t now);
    // The free lottery's refill moment, likewise, never more than the whole wait ahead.
    void BoundLotteryRefill(int64_t now);
    // Reads the game's clock as the last save left it; a record it cannot have written is
    // damaged: logged, its text kept aside, and read as no record.
    void LoadClock();
    // The game's now (GameClock), at the device clock and the run's time of this frame.
    int64_t ClockNow();
    // Brings the stored counts of other features that the profile bounds (the free revives)
    // into their range, with a log line.
    void BoundStoredCounts();
    // False, with the refusal logged, when a stored car level lies past the car table.
    bool CarLevelsInTable();
    void ShowHighestCar();

    static engine::Ref<GameData> instance_;
    // The coin total last loaded or stored.
    double lastValidCoins_ = 0;
    bool loaded_ = false;
    std::string refusal_;
    bool carShown_ = false;
    bool paused_ = false;
    GameClock clock_;
};

}  // namespace game
