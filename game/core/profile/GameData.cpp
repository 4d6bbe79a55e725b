#include "game/core/profile/GameData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/services/Seams.h"
#include "game/core/services/TimerManager.h"
#include "game/core/util/ScriptsInstance.h"
#include "game/core/util/TextForm.h"

namespace game {
namespace {

namespace keys = profile_keys;
namespace text = profile_text;
using engine::PlayerPrefs;

constexpr std::string_view kDefaultCoin = "200";
constexpr std::string_view kDefaultActiveItem = "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0";

void Fallback(std::string_view key, std::string_view stored, std::string_view used) {
    engine::Log::Warning("Profile value " + std::string(key) + " \"" + engine::LogText(stored) +
                         "\" is damaged; using " + std::string(used));
}

// A stored value that does not read as its key's kind (a text of no number where an integer
// belongs, a number where a record belongs) is damaged: logged and kept aside as it was, so that
// the save that writes `used` over it loses nothing.
void KeepUnread(std::string_view key, std::string_view kind, std::string_view used) {
    GameData::SetAsideDamagedText(key, PlayerPrefs::Store().ValueText(key),
                                  "not " + std::string(kind), "using " + std::string(used));
}

// The text under `key`; nothing when there is none or the value is no text (kept aside).
std::optional<std::string> StoredText(std::string_view key, std::string_view fallback) {
    std::optional<std::string> text = PlayerPrefs::Store().FindString(key);
    if (!text && PlayerPrefs::HasKey(key))
        KeepUnread(key, "a text", "\"" + std::string(fallback) + "\"");
    return text;
}

std::string ReadText(std::string_view key, std::string_view fallback) {
    return StoredText(key, fallback).value_or(std::string(fallback));
}

// The integer under `key` (a text of just the number included), else `fallback`.
int StoredInt(std::string_view key, int fallback) {
    if (const std::optional<int> value = PlayerPrefs::Store().FindInt(key)) return *value;
    if (PlayerPrefs::HasKey(key)) KeepUnread(key, "an integer", std::to_string(fallback));
    return fallback;
}

float StoredFloat(std::string_view key, float fallback) {
    if (const std::optional<float> value = PlayerPrefs::Store().FindFloat(key)) return *value;
    if (PlayerPrefs::HasKey(key)) KeepUnread(key, "a number", ToText(fallback));
    return fallback;
}

// An integer key whose value must lie in [min, max]; anything else takes the default.
int ReadInt(std::string_view key, int fallback, int min, int max = INT_MAX) {
    int value = StoredInt(key, fallback);
    if (value < min || value > max) {
        Fallback(key, std::to_string(value), std::to_string(fallback));
        return fallback;
    }
    return value;
}

// A count the game cannot raise past `max` (a daily maximum, the last level): a larger one is
// damaged and reads as `max`, one below `min` as the default; each with one log line.
int ReadBounded(std::string_view key, int fallback, int min, int max) {
    const int value = StoredInt(key, fallback);
    if (value > max) {
        Fallback(key, std::to_string(value), std::to_string(max));
        return max;
    }
    if (value < min) {
        Fallback(key, std::to_string(value), std::to_string(fallback));
        return fallback;
    }
    return value;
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
    const std::optional<std::string> storedCoin = StoredText(keys::kCoin, kDefaultCoin);
    coinData = storedCoin.value_or(std::string(kDefaultCoin));
    freeLotteryCount =
        ReadBounded(keys::kFreeLotteryCount, kFreeLotteryDraws, 0, kFreeLotteryDraws);
    restorefreeTime = ReadText(keys::kRestoreFreeTime, "");
    if (std::optional<double> coins = text::ParseCoin(coinData);
        coins && *coins <= text::kMaxCoins) {
        coinNum = *coins;
    } else {
        if (coins) {
            engine::Log::Warning("Profile value " + std::string(keys::kCoin) + " \"" +
                                 engine::LogText(coinData) +
                                 "\" lies beyond the ceiling of the game's prices, which no play "
                                 "reaches; using " +
                                 std::string(kDefaultCoin));
        } else {
            Fallback(keys::kCoin, coinData, kDefaultCoin);
        }
        if (storedCoin) KeepDamagedText(keys::kCoin, coinData);
        coinNum = 200;
    }
    lastValidCoins_ = coinNum;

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
    if (record.damaged && storedUser) KeepDamagedText(keys::kUserData, UserData);

    // Fitted to the slots the player holds, so that a damaged record neither shrinks nor grows
    // the grid, and normalised, so that a damaged cell never reaches it. Cars that do not fit
    // stay in the record's text kept aside.
    const std::optional<std::string> storedCells =
        StoredText(keys::kPlaneInfo, text::kDefaultSlotRecord);
    const std::string storedSlots = storedCells.value_or(std::string(text::kDefaultSlotRecord));
    planeInfo = text::FormatSlotRecord(text::FitSlotRecord(storedSlots, planeNum, levelSlots));
    if (planeInfo != storedSlots && storedCells) KeepDamagedText(keys::kPlaneInfo, storedSlots);

    LoadClock();

    maxCarLevel = ReadInt(keys::kMaxCarLevel, 1, 1, kMaxCarLevel);
    currentLevelID = ReadBounded(keys::kLevelId, 1, 1, kLastLevelRace);
    currentMultLevelID = ReadInt(keys::kMultiLevelId, 50, 1);
    activeItem = ReadText(keys::kActiveItem, kDefaultActiveItem);

    roadLength = StoredFloat(keys::kChallengDistance, 0);
    if (!std::isfinite(roadLength) || roadLength < 0) {
        Fallback(keys::kChallengDistance, ToText(roadLength), "0");
        roadLength = 0;
    }
    challengTimeStr = ReadText(keys::kChallengDayTime, text::kNeverDate);
    if (challengTimeStr != text::kNeverDate && !text::ParseDate(challengTimeStr)) {
        Fallback(keys::kChallengDayTime, challengTimeStr, "never");
        challengTimeStr = text::kNeverDate;
    }
    challengTimes = ReadBounded(keys::kChallengTimes, kDailyChallengTimes, 0, kDailyChallengTimes);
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
    lastTime = PlayerPrefs::GetString(keys::kLastTime, "");
    std::optional<int64_t> saved = text::ParseTicks(lastTime);
    if (!lastTime.empty()) {
        const char* why = !saved                               ? "not a moment"
                          : *saved < GameClock::kEarliestTicks ? "before any moment of the game"
                          : *saved - engine::DateTime::Now().Ticks() > kMaxSaveAheadTicks
                              ? "more than a century ahead of the device clock"
                              : nullptr;
        if (why) {
            SetAsideDamagedText(keys::kLastTime, lastTime, why, "using no previous save");
            lastTime.clear();
            saved.reset();
        }
    }
    // The device's reading behind the latest moment, stored only while it stood before it: one
    // before the game's moments, or at or after the latest, was never made, and counted from
    // it would throw the game's time centuries ahead.
    std::optional<int64_t> reading;
    if (saved && PlayerPrefs::HasKey(keys::kLastTimeBefore)) {
        const std::string stored = PlayerPrefs::GetString(keys::kLastTimeBefore, "");
        reading = text::ParseTicks(stored);
        const char* why = !reading                               ? "not a moment"
                          : *reading < GameClock::kEarliestTicks ? "before any moment of the game"
                          : *reading >= *saved                   ? "not before lastTime"
                                                                 : nullptr;
        if (why) {
            SetAsideDamagedText(keys::kLastTimeBefore, stored, why, "using none");
            reading.reset();
        }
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
    restorefreeTime = text::FormatTicks(at);
}

void GameData::BoundStoredCounts() {
    // The free revives are bought ten at a time; more than this many is no stock a player
    // bought, and counted as it stands every revive would be free for good.
    const int revives = StoredInt(keys::kFuHuoPackage, 0);
    const int bounded = std::clamp(revives, 0, kMaxFreeRevives);
    if (bounded != revives) {
        Fallback(keys::kFuHuoPackage, std::to_string(revives), std::to_string(bounded));
        PlayerPrefs::SetInt(keys::kFuHuoPackage, bounded);
    }
}

void GameData::KeepDamagedText(std::string_view key, std::string_view stored) {
    PlayerPrefs::SetString(std::string(key) + std::string(keys::kDamagedSuffix), stored);
}

void GameData::SetAsideDamagedText(std::string_view key, std::string_view stored,
                                   std::string_view why, std::string_view instead) {
    engine::Log::Warning("Profile value " + std::string(key) + " \"" + engine::LogText(stored) +
                         "\" is damaged (" + std::string(why) + "); " + std::string(instead) +
                         ", the text is kept under " + std::string(key) +
                         std::string(keys::kDamagedSuffix));
    KeepDamagedText(key, stored);
}

void GameData::SetAsideDamagedRecord(std::string_view key, std::string_view stored,
                                     std::string_view why) {
    SetAsideDamagedText(key, stored, why, "nothing is owed for it");
    PlayerPrefs::SetString(key, "");
}

bool GameData::CarLevelsInTable() {
    const std::optional<int> rows = core::CarRowCount();
    if (!rows) return true;
    int highest = maxCarLevel;
    for (int level : text::ParseSlotRecord(planeInfo))
        highest = std::max(highest, level);
    if (highest <= *rows) return true;
    refusal_ = "The profile holds a car of level " + std::to_string(highest) +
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
    PlayerPrefs::SetString(keys::kLastTime, text::FormatTicks(ClockNow()));
    if (const std::optional<int64_t> reading = clock_.behindReading()) {
        PlayerPrefs::SetString(keys::kLastTimeBefore, text::FormatTicks(*reading));
    } else {
        PlayerPrefs::DeleteKey(keys::kLastTimeBefore);
    }
    PlayerPrefs::SetInt(keys::kFreeLotteryCount, freeLotteryCount);
    PlayerPrefs::SetString(keys::kRestoreFreeTime, restorefreeTime);
    if (roadLength > PlayerPrefs::GetFloat(keys::kChallengDistance, 0)) {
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
        if (!stored) Fallback(keys::kChallengDayTime, challengTimeStr, "never");
    }
    return day_rule::Check(keys::kChallengDayTime, stored, day_rule::Today()) ==
           day_rule::Turn::NewDay;
}

void GameData::setMultLevelDifficulty(int value) {
    multleveldifficulty = std::clamp(value, 1, 5);
}

int GameData::StoredCount(std::string_view key) {
    const int value = PlayerPrefs::GetInt(key, 0);
    if (value >= 0) return value;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(key)).second) Fallback(key, std::to_string(value), "0");
    return 0;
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
