#include "game/core/profile/GameData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/services/Seams.h"
#include "game/core/services/TimerManager.h"
#include "game/core/util/ScriptsInstance.h"

namespace game {
namespace {

namespace keys = profile_keys;
namespace text = profile_text;
using engine::PlayerPrefs;

constexpr std::string_view kDefaultCoin = "200";
constexpr std::string_view kDefaultActiveItem = "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0";

namespace record = stored_record;
using record::Holds;

// A text record that the profile reads on its own; nothing when there is none or when a number
// stands in its place (kept aside, `fallback` used instead).
std::optional<std::string> StoredText(std::string_view key, std::string_view fallback) {
    const auto any = [](std::string_view) { return true; };
    return record::ReadText(key, any, "", "using \"" + std::string(fallback) + "\"").value;
}

std::string ReadText(std::string_view key, std::string_view fallback) {
    return StoredText(key, fallback).value_or(std::string(fallback));
}

// A coin total: a number, and never past the ceiling of the game's prices.
std::optional<double> ReadCoinTotal(std::string_view stored, std::string& why) {
    const std::optional<double> coins = text::ParseCoin(stored);
    if (!coins || *coins <= text::kMaxCoins) return coins;
    why = "beyond the ceiling of the game's prices, which no play reaches";
    return std::nullopt;
}

std::optional<float> ReadDistance(std::string_view stored) {
    const std::optional<float> distance = engine::ParseFloat(stored);
    if (!distance || *distance < 0) return std::nullopt;
    return distance;
}

// A count the player spends and gets back in full once a day (or once the refill comes): one
// that does not read is worth none for today, one above a full day's is a full day's.
int ReadDailyCount(std::string_view key, int full) {
    return record::ReadWhole(key, {.absent = full, .damaged = 0, .lowest = 0, .highest = full});
}

}  // namespace

engine::Ref<GameData> GameData::instance_;

GameData* GameData::Instance() {
    return FindOnScripts(instance_);
}

int64_t GameData::NowTicks() {
    GameData* profile = Instance();
    return profile ? profile->ClockNow() : engine::DateTime::Now().Ticks();
}

int64_t GameData::ClockNow() {
    return clock_.Observe(engine::DateTime::Now().Ticks(), engine::Time::realtimeSinceStartup());
}

int GameData::HighestCarLevel() {
    GameData* profile = Instance();
    return profile ? profile->maxCarLevel : 1;
}

double GameData::CoinTotal() {
    GameData* profile = Instance();
    return profile ? profile->coinNum : 0;
}

void GameData::Awake() {
    Load();
}

void GameData::Load() {
    const auto coins = record::Read(keys::kCoin, Holds::Number, ReadCoinTotal, "not a coin total",
                                    "using " + std::string(kDefaultCoin));
    coinData = coins.value ? coins.stored : std::string(kDefaultCoin);
    coinNum = coins.value.value_or(200);
    lastValidCoins_ = coinNum;
    freeLotteryCount = ReadDailyCount(keys::kFreeLotteryCount, kFreeLotteryDraws);
    // A refill moment that does not read counts as long past, as the lottery takes it: the free
    // draws are back.
    const auto refill = record::ReadText(
        keys::kRestoreFreeTime,
        [](std::string_view stored) { return stored.empty() || text::ParseTicks(stored); },
        "not a moment", "the free draws are back");
    restorefreeTime = refill.value.value_or("");
    if (refill.damaged) freeLotteryCount = kFreeLotteryDraws;

    const std::optional<std::string> storedUser =
        StoredText(keys::kUserData, text::kDefaultUserRecord);
    UserData = storedUser.value_or(std::string(text::kDefaultUserRecord));
    text::UserRecord record = text::ParseUserRecord(UserData);
    // A record that did not read says nothing of the player's level, nor so of the slots.
    if (!storedUser && PlayerPrefs::HasKey(keys::kUserData)) record.levelDamaged = true;
    currentUserLevel = record.level;
    currentUserHadExp = record.exp;
    currencyNum = record.currency;
    diamondsNum = record.diamonds;
    planeNum = record.slots;

    currentUserData = core::LevelRow(currentUserLevel);
    if (!currentUserData) {
        engine::Log::Error("No player-level row for level " + std::to_string(currentUserLevel));
        if (currentUserLevel != 1 && core::LevelRow(1)) {
            currentUserLevel = 1;
            currentUserData = core::LevelRow(1);
        }
    }
    // The slots the player's level gives: every level-up sets the slot count to them, so a
    // damaged count takes them and no count or record lies beyond them. A level that did not
    // read says nothing of them.
    const int levelSlots = currentUserData && !record.levelDamaged
                               ? std::clamp(currentUserData->max_slot, 1, text::kMaxSlots)
                               : text::kMaxSlots;
    if (record.slotsDamaged && currentUserData) {
        planeNum = std::clamp(currentUserData->max_slot, 1, text::kMaxSlots);
        engine::Log::Warning("Profile: the slot count of level " +
                             std::to_string(currentUserLevel) + " is " + std::to_string(planeNum));
    } else if (planeNum > levelSlots) {
        engine::Log::Warning("Profile value Zorvan_UserData: " + std::to_string(planeNum) +
                             " slots at level " + std::to_string(currentUserLevel) +
                             ", which gives " + std::to_string(levelSlots) + "; using " +
                             std::to_string(levelSlots));
        planeNum = levelSlots;
        record.damaged = true;
    }
    if (record.damaged && storedUser) record::Keep(keys::kUserData, UserData);

    // Fitted to the slots the player holds, so that a damaged record neither shrinks nor grows
    // the grid, and normalised, so that a damaged cell never reaches it. Cars that do not fit
    // stay in the record's text kept aside.
    const std::optional<std::string> storedCells =
        StoredText(keys::kPlaneInfo, text::kDefaultSlotRecord);
    const std::string storedSlots = storedCells.value_or(std::string(text::kDefaultSlotRecord));
    planeInfo = text::FormatSlotRecord(text::FitSlotRecord(storedSlots, planeNum, levelSlots));
    if (planeInfo != storedSlots && storedCells) record::Keep(keys::kPlaneInfo, storedSlots);

    LoadClock();

    // The highest car reached is never below a car the grid holds: below it, the next merge up
    // to that car would open its new-car pop-up and pay it once more.
    int gridHighest = 1;
    for (int level : text::ParseSlotRecord(planeInfo))
        gridHighest = std::max(gridHighest, level);
    maxCarLevel = record::ReadWhole(keys::kMaxCarLevel, {.absent = 1,
                                                         .damaged = gridHighest,
                                                         .lowest = 1,
                                                         .highest = kMaxCarLevel,
                                                         .aboveIsDamaged = true});
    if (maxCarLevel < gridHighest) {
        engine::Log::Warning("Profile value " + std::string(keys::kMaxCarLevel) + " " +
                             std::to_string(maxCarLevel) + " lies below the car " +
                             std::to_string(gridHighest) + " on the grid; using " +
                             std::to_string(gridHighest));
        maxCarLevel = gridHighest;
    }
    currentLevelID = record::ReadWhole(
        keys::kLevelId, {.absent = 1, .damaged = 1, .lowest = 1, .highest = kLastLevelRace});
    currentMultLevelID =
        record::ReadWhole(keys::kMultiLevelId, {.absent = 50, .damaged = 50, .lowest = 1});
    activeItem = ReadText(keys::kActiveItem, kDefaultActiveItem);

    roadLength = BestDistance();
    // A day that does not read counts as today's: read as never, it would refill the tries
    // that today's play has spent.
    challengTimeStr = day_rule::LatestDayText(keys::kChallengDayTime);
    challengTimes = ReadDailyCount(keys::kChallengTimes, kDailyChallengTimes);
    const int64_t now = ClockNow();
    BoundBoostEnds(now);
    BoundLotteryRefill(now);
    BoundStoredCounts();
    if (!CarLevelsInTable()) return;
    loaded_ = true;

    InitSlotPanel();
    core::SetOfflineLastTime(lastTime);
    TimerManager::AddTimerRepeat(
        kSaveTimer, 1.0, TimerManagerHandler(*this, [this](const TimerArgs&) { SaveData(); }));
    ShowHighestCar();
}

void GameData::LoadClock() {
    // A moment the game cannot have saved is no previous save: counted from, it would pay
    // offline income for decades, or hold the game's timers for a century.
    const int64_t deviceNow = engine::DateTime::Now().Ticks();
    const auto moment = [](std::string_view stored, std::string& why) {
        std::optional<int64_t> ticks = text::ParseTicks(stored);
        if (ticks && *ticks < GameClock::kEarliestTicks) {
            why = "before any moment of the game";
            ticks.reset();
        }
        return ticks;
    };
    // Nothing for a save of none (an empty text), else the moment it was made.
    const auto save = record::Read(
        keys::kLastTime, Holds::Number,
        [&](std::string_view stored, std::string& why) -> std::optional<std::optional<int64_t>> {
            if (stored.empty()) return std::optional<int64_t>();
            const std::optional<int64_t> ticks = moment(stored, why);
            if (!ticks) return std::nullopt;
            if (*ticks - deviceNow > kMaxSaveAheadTicks) {
                why = "more than a century ahead of the device clock";
                return std::nullopt;
            }
            return ticks;
        },
        "not a moment", "using no previous save");
    const std::optional<int64_t> saved = save.value.value_or(std::nullopt);
    lastTime = saved ? save.stored : "";
    // The device's reading behind the latest moment, stored only while it stood before it: one
    // before the game's moments, or at or after the latest, was never made, and counted from
    // it would throw the game's time centuries ahead.
    std::optional<int64_t> reading;
    if (saved) {
        reading = record::Read(
                      keys::kLastTimeBefore, Holds::Number,
                      [&](std::string_view stored, std::string& why) {
                          std::optional<int64_t> ticks = moment(stored, why);
                          if (ticks && *ticks >= *saved) {
                              why = "not before lastTime";
                              ticks.reset();
                          }
                          return ticks;
                      },
                      "not a moment", "using none")
                      .value;
    }
    clock_ = GameClock(saved, reading);
}

void GameData::BoundBoostEnds(int64_t now) {
    const int64_t maxAhead = kMaxBoostAheadSeconds * kTicksPerSecond;
    for (std::string_view key : {keys::kUp2RateSpeedTarget, keys::kUp5RateSpeedTarget}) {
        const std::string stored = PlayerPrefs::GetString(key, "");
        const std::string bounded = text::BoundBoostEnd(key, stored, now, maxAhead);
        if (bounded != stored) PlayerPrefs::SetString(key, bounded);
    }
}

void GameData::BoundLotteryRefill(int64_t now) {
    const std::optional<int64_t> refill = text::ParseTicks(restorefreeTime);
    if (!refill) return;
    const int64_t wait = int64_t{kLotteryRefillHours} * engine::TimeSpan::kTicksPerHour;
    if (*refill - now <= wait) return;
    const int64_t at = std::min(now, engine::DateTime::kMaxTicks - wait) + wait;
    engine::Log::Warning("Profile value restorefreeTime " + engine::DateTime(*refill).ToString() +
                         " lies more than " + std::to_string(kLotteryRefillHours) +
                         " hours ahead; the free draws come back at " +
                         engine::DateTime(at).ToString());
    record::Keep(keys::kRestoreFreeTime, restorefreeTime);
    restorefreeTime = text::FormatTicks(at);
}

void GameData::BoundStoredCounts() {
    // The free revives are bought ten at a time; more than this many is no stock a player
    // bought, and counted as it stands every revive would be free for good.
    record::ReadWhole(keys::kFuHuoPackage, {.highest = kMaxFreeRevives, .writeBack = true});
}

bool GameData::CarLevelsInTable() {
    const std::optional<int> rows = core::CarRowCount();
    if (!rows) return true;
    // The highest car reached is never below a car of the grid.
    if (maxCarLevel <= *rows) return true;
    refusal_ = "The profile holds a car of level " + std::to_string(maxCarLevel) +
               " but the car table has " + std::to_string(*rows) +
               " rows: the car table is broken. The game does not start, so that no car is lost";
    engine::Log::Error(refusal_);
    return false;
}

void GameData::Start() {
    // The hub is created after the profile; when it was not there at load, the highest car
    // goes into the preview on the first frame.
    if (!carShown_) ShowHighestCar();
}

void GameData::ShowHighestCar() {
    if (core::ShowPreviewCar(maxCarLevel)) carShown_ = true;
}

void GameData::Update() {
    const bool paused = engine::Time::timeScale() == 0;
    if (paused && !paused_) SaveData();
    paused_ = paused;
}

void GameData::OnDestroy() {
    TimerManager::Destroy(kSaveTimer);
}

void GameData::InitSlotPanel() {
    if (!loaded_) return;
    core::FillGridOnce(text::ParseSlotRecord(planeInfo));
}

void GameData::StoreCoins() {
    if (!std::isfinite(coinNum)) {
        // Stored as anything, the total would be lost for good: the last valid one stays.
        engine::Log::Warning("Profile save: the coin total " + text::FormatCoin(coinNum) +
                             " is not a number; the last valid total " +
                             text::FormatCoin(lastValidCoins_) + " is kept");
        coinNum = lastValidCoins_;
    }
    if (coinNum < 0) {
        engine::Log::Warning("Profile save: the coin total " + text::FormatCoin(coinNum) +
                             " is negative; stored as 0");
        lastValidCoins_ = 0;
    } else {
        lastValidCoins_ = coinNum;
    }
    PlayerPrefs::SetString(keys::kCoin, text::FormatCoin(lastValidCoins_));
}

void GameData::SaveData() {
    if (!loaded_) return;
    StoreCoins();
    if (core::GuideDone()) PlayerPrefs::SetInt(keys::kLevelId, currentLevelID);
    PlayerPrefs::SetInt(keys::kMultiLevelId, currentMultLevelID);
    PlayerPrefs::SetInt(keys::kMaxCarLevel, maxCarLevel);
    PlayerPrefs::SetString(keys::kUserData,
                           text::FormatUserRecord({currentUserLevel, currentUserHadExp, currencyNum,
                                                   diamondsNum, planeNum}));
    // The time away that the start found is counted (owed) before the stored time passes it;
    // until it can be, the save keeps the time as loaded.
    const bool absenceCounted = core::CountStartAbsence();
    PlayerPrefs::SetString(keys::kLastTime,
                           absenceCounted ? text::FormatTicks(ClockNow()) : lastTime);
    if (const std::optional<int64_t> reading = clock_.behindReading()) {
        PlayerPrefs::SetString(keys::kLastTimeBefore, text::FormatTicks(*reading));
    } else {
        PlayerPrefs::DeleteKey(keys::kLastTimeBefore);
    }
    PlayerPrefs::SetInt(keys::kFreeLotteryCount, freeLotteryCount);
    PlayerPrefs::SetString(keys::kRestoreFreeTime, restorefreeTime);
    if (roadLength > BestDistance()) {
        PlayerPrefs::SetFloat(keys::kChallengDistance, roadLength);
    }
    PlayerPrefs::SetInt(keys::kChallengTimes, challengTimes);
    SavaSlotData();
    SaveItemData();
}

void GameData::SavaSlotData() {
    // A merge still showing its old level is stored with its result.
    const std::optional<std::vector<int>> cells = core::StoredSlotLevels();
    if (!cells) return;
    std::string record = text::FormatSlotRecord(*cells);
    if (record.empty()) return;
    planeInfo = std::move(record);
    PlayerPrefs::SetString(keys::kPlaneInfo, planeInfo);
}

void GameData::SaveItemData() {
    std::string flags = core::ActiveItemFlags();
    if (flags.empty()) return;
    activeItem = flags;
    PlayerPrefs::SetString(keys::kActiveItem, activeItem);
}

void GameData::OnApplicationQuit() {
    SaveData();
    PlayerPrefs::Save();
}

void GameData::GetExp(int exp) {
    // Saturating: a huge grant, or a run of them, stays a valid count.
    const long long sum = static_cast<long long>(currentUserHadExp) + exp;
    currentUserHadExp = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));

    const LevelData* row = currentUserData;
    if (!row) {
        engine::Log::Error("Experience without a player-level row for level " +
                           std::to_string(currentUserLevel));
        return;
    }
    if (currentUserHadExp < row->levelup_exp || row->levelup_exp < 1) return;
    if (currentUserLevel >= kMaxUserLevel) return;

    currentUserLevel += 1;
    currentUserHadExp -= row->levelup_exp;
    currentUserData = core::LevelRow(currentUserLevel);
    const LevelData* next = currentUserData;
    if (!next) return;
    engine::Log::Info("获取钻石：" + std::to_string(next->levelup_diamond));

    // The grid never holds more than its twelve slots.
    const int slots = std::min(next->max_slot, text::kMaxSlots);
    const int extra = std::max(0, slots - planeNum);
    core::AddEmptySlots(extra);
    planeNum = slots;
    core::ShowLevelUp(extra, next->levelup_coin, next->levelup_diamond);
}

void GameData::OutputCoin(const engine::Decimal& outputCoin) {
    coinNum += outputCoin.ToDouble();
    StoreCoins();
}

void GameData::OutputDiamond(const engine::Decimal& outputDiamond) {
    try {
        diamondsNum = diamondsNum + outputDiamond;
    } catch (const engine::DecimalOverflow&) {
        engine::Log::Warning("Diamond total overflow; the grant of " + outputDiamond.ToString() +
                             " is dropped");
    }
}

bool GameData::IsSecondDay() const {
    std::optional<text::CalendarDate> stored;
    if (challengTimeStr != text::kNeverDate) {
        stored = text::ParseDate(challengTimeStr);
        // As at load, a day that is none counts as today's.
        if (!stored) {
            engine::Log::Warning("Challenge day \"" + engine::LogText(challengTimeStr) +
                                 "\" is not a date; counted as today's");
            return false;
        }
    }
    return day_rule::Check(keys::kChallengDayTime, stored, day_rule::Today()) ==
           day_rule::Turn::NewDay;
}

void GameData::setMultLevelDifficulty(int value) {
    multleveldifficulty = std::clamp(value, 1, 5);
}

float GameData::BestDistance() {
    const auto best = record::Read(keys::kChallengDistance, Holds::Number, ReadDistance,
                                   "not a distance", "using 0");
    if (!best.value && !best.damaged) return 0;
    const float distance = best.value.value_or(0);
    // Stored as a real, the kind a save compares a new best with: a damaged value is replaced
    // once it is set aside, and an integer is not read there as 0.
    PlayerPrefs::SetFloat(keys::kChallengDistance, distance);
    return distance;
}

int GameData::StoredCount(std::string_view key) {
    // Read as 0, a damaged count is stored so at once: it is set aside once, not at every read.
    return record::ReadWhole(key, {.writeBack = true});
}

void GameData::AddStoredCount(std::string_view key) {
    const int count = StoredCount(key);
    PlayerPrefs::SetInt(key, count == INT_MAX ? count : count + 1);
}

int GameData::SoundOpen() {
    return PlayerPrefs::GetInt(keys::kSoundOpen, 0);
}
void GameData::setSoundOpen(int value) {
    PlayerPrefs::SetInt(keys::kSoundOpen, value);
}
int GameData::MusicOpen() {
    return PlayerPrefs::GetInt(keys::kMusicOpen, 0);
}
void GameData::setMusicOpen(int value) {
    PlayerPrefs::SetInt(keys::kMusicOpen, value);
}

}  // namespace game
