#pragma once

// Value the player owns is neither made nor lost when the game is killed: every change that
// moves value between stored keys reaches the store in one frame, so one commit holds all of
// it or none. The kill tests check it directly after each move, and end to end by killing the
// real game's loop at random moments while it plays a flow. This is what they share: the
// playing children, killing them and judging what each kill left, and the profile they start
// from.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/store/KeyValueStore.h"
#include "tests/game/scene/GameWorld.h"

namespace game_test::kills {

constexpr const char* kBuy = "Bottom/BuyCarBtn";
// Keys the playing children write beside the game's: what the player holds as they see it, and
// what was on the screen.
constexpr const char* kDiamonds = "KillTest.diamonds";
constexpr const char* kCoins = "KillTest.coins";
constexpr const char* kLevel = "KillTest.level";
constexpr const char* kScreen = "KillTest.screen";
// The diamonds of the kill tests' players (SeedPlayerWithDiamonds) before any reward.
inline const engine::Decimal kSeedDiamonds(100);

int64_t ReadCount(const engine::KeyValueStore& store, const char* key);

// A player who has accepted the consent and finished the tutorial, with one car and coins.
void SeedProfile(const std::filesystem::path& folder, const std::string& coins);
// SeedProfile with 1,000 coins and kSeedDiamonds diamonds; the store, for the keys of a test.
std::unique_ptr<engine::KeyValueStore> SeedPlayerWithDiamonds(const std::filesystem::path& folder);

std::vector<int> GridLevels();
// Takes or closes every pop-up over the main screen (the rewards of a level-up or a new car,
// an upgrade offer), as a player would, so that the grid is in reach again; those named in
// `keep` stay up.
void ClosePopUps(GameWorld& w, const std::vector<std::string>& keep = {});
int CellOfLevel(int level, int skip = -1);

// A playing child's pace: it tells its parent that it plays from now on (kills may fall), then
// draws what it does and how long it waits from its own seed, and runs its frames at about real
// time, so that kills fall on frames of every kind.
class ChildPace {
  public:
    ChildPace(int ready, unsigned seed) : random_(seed) {
        const char byte = 1;
        if (write(ready, &byte, 1) != 1) _exit(2);
    }
    int Draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    std::mt19937& random() { return random_; }
    // `frame` run a drawn number of times from `lo` to `hi`, each followed by the pause.
    template <class Frame>
    void Frames(int lo, int hi, Frame&& frame) {
        for (int i = Draw(lo, hi); i > 0; --i) {
            frame();
            Pause();
        }
    }
    static void Pause() { std::this_thread::sleep_for(std::chrono::microseconds(300)); }

  private:
    std::mt19937 random_;
};

// The number of kills: ZORVAN_KILLS when set (the long sweep, `./dev kills`), else a sample.
int KillCount();

// A playing child's body, run in a forked process on `folder` until it is killed; it tells
// `ready` that it plays through its ChildPace.
using PlayFn = void (*)(const std::filesystem::path& folder, int ready, unsigned seed);

// Children play on profiles of their own side by side, each killed at a random moment of its
// play and started again on what it left; `check` judges what each kill left.
void KillChildren(int kills, PlayFn play,
                  const std::function<void(const std::filesystem::path&)>& seed,
                  const std::function<void(const std::filesystem::path&)>& check);

// What a restart finds against the child's own account of what the player held, was owed or
// was shown as theirs: value lost or made, where the kill fell and what differs.
struct KillOutcome {
    bool lost = false, duplicated = false;
    std::string where, detail;

    // A difference that loses value, else one that duplicates it.
    void Differs(bool losing, const std::string& what) {
        (losing ? lost : duplicated) = true;
        detail += what + "; ";
    }
    // Less held than the account is lost, more is duplicated.
    template <typename T>
    void Compare(const T& held, const T& account, const std::string& what) {
        if (held < account || account < held) Differs(held < account, what);
    }
    // The coins are summed in doubles on both sides: a hair of rounding is no difference.
    void CompareCoins(double held, double account);
};

// The store a killed child left in `folder`, with `outcome.where` read from its kScreen; null,
// with the outcome lost, when there is none.
std::unique_ptr<engine::KeyValueStore> OpenLeft(const std::filesystem::path& folder,
                                                KillOutcome& outcome);

// KillChildren with `check` judging each restart: no kill loses or duplicates anything. A line
// tallies the kills `on` what, by where they fell.
void ExpectKillsLoseAndDuplicateNothing(
    const char* on, PlayFn play, const std::function<void(const std::filesystem::path&)>& seed,
    const std::function<KillOutcome(const std::filesystem::path&)>& check);

}  // namespace game_test::kills
