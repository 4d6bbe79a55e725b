#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/cake/GameManager.h"
#include "tests/game/cake/CakeWorld.h"
#include "tests/game/scene/kills/KillHarness.h"

namespace game_test::kills {
namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;

// The cake-icing game's playing child: it ends level after level with a random match and, on
// the result, goes on, replays, skips or takes the three-star or the all-stars video, each after
// a random number of frames. At the end of every frame it writes, beside the game's keys, the
// stars it has been shown as banked or won and the level it has been shown as next.
namespace cake_kill {

constexpr const char* kStars = "KillTest.stars";
// kScreen holds "level", "won" (2 or 3 stars) or "lost" (0 or 1 star: a replay unless skipped).

game::cake::GameManager& Manager() {
    return *game::cake::GameManager::Instance();
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    // The ad layer's lines of every interstitial say nothing here.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    if (!store) _exit(3);
    int stars = store->GetInt("Stars", 0);
    int level = store->GetInt("Level", 1);
    std::string screen = "level";
    game::cake::CakeWorld world([] {}, std::move(store));
    world.beforeCommit = [&] {
        PlayerPrefs::SetInt(kStars, stars);
        PlayerPrefs::SetInt(kLevel, level);
        PlayerPrefs::SetString(kScreen, screen);
    };
    world.Frames(1);
    ChildPace pace(ready, seed);
    auto draw = [&](int lo, int hi) { return pace.Draw(lo, hi); };
    auto frames = [&](int lo, int hi) { pace.Frames(lo, hi, [&] { world.Frames(1); }); };
    // Matches of 0 to 3 stars.
    constexpr float kMatches[] = {0.1f, 0.3f, 0.6f, 0.95f};
    for (;;) {
        frames(1, 30);
        const int shown = draw(0, 3);
        Manager().GameOver(kMatches[shown]);
        if (shown >= 2) {
            stars += shown;
            level += 1;
            screen = "won";
        } else {
            screen = "lost";
        }
        // The result's buttons come with the result, after its delay.
        frames(static_cast<int>(game::cake::GameManager::kResultDelay * 60) + 2, 220);
        game::cake::GameManager& manager = Manager();
        const int before = manager.stars;
        if (shown == 2 && draw(0, 1) == 0) {
            manager.GetAllStars();  // the desktop's video pays at once
            stars += manager.stars - before;
            frames(0, 60);
        } else if (shown < 2 && draw(0, 2) == 0) {
            manager.SkipGame();
            if (!manager.isSkip) {
                stars += shown;
                level += 1;
                screen = "level";
                continue;  // the skip loads the next level itself
            }
        } else if (shown < 2 && draw(0, 1) == 0) {
            manager.GetThreeStar(true);
            if (!manager.isSkip) {
                stars += 3;
                level += 1;
                screen = "won";
            }
            frames(0, 60);
        }
        Manager().Reload();
        screen = "level";
    }
}

KillOutcome Check(const std::filesystem::path& folder) {
    KillOutcome o;
    std::unique_ptr<KeyValueStore> store = OpenLeft(folder, o);
    if (!store) return o;
    if (!store->HasKey(kStars)) return o;
    const int stars = store->GetInt("Stars", 0), level = store->GetInt("Level", 1);
    const int ledgerStars = store->GetInt(kStars, 0), ledgerLevel = store->GetInt(kLevel, 1);
    o.Compare(stars, ledgerStars,
              "stars " + std::to_string(stars) + " for " + std::to_string(ledgerStars));
    o.Compare(level, ledgerLevel,
              "level " + std::to_string(level) + " for " + std::to_string(ledgerLevel));
    return o;
}

}  // namespace cake_kill

// The cake-icing game killed at random moments of its levels and results: every restart finds
// the stars each result showed banked once, with the level it moved on to.
TEST(GameKill, CakeResultsSurviveKillsWithTheirStarsAndLevel) {
    ExpectKillsLoseAndDuplicateNothing(
        "on cake levels and results", cake_kill::Play, [](const std::filesystem::path&) {},
        cake_kill::Check);
}

}  // namespace
}  // namespace game_test::kills
