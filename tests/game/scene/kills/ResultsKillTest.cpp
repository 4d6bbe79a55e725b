#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/income/OfflineRewardManager.h"
#include "game/economy/income/OfflineRewardOwed.h"
#include "game/economy/income/OfflineRewardPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/ResultOwed.h"
#include "game/racing/results/ResultPanel.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/game/scene/kills/KillHarness.h"

namespace game_test::kills {
namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;
namespace text = game::profile_text;

// The results' playing child: from the main screen it wins level races and races against AI
// cars, runs endless runs to their end, and has the offline income offered, each result or
// offer taken after a random number of frames, until it is killed. At the end of every frame
// it writes, beside the game's keys, what the player holds or is owed as it sees it.
namespace results_kill {

constexpr const char* kTickets = "KillTest.tickets";
// The diamonds the results have offered in this life of the child, counted by the child itself.
constexpr const char* kEarned = "KillTest.earned";
// The diamonds held and owed as the last restart found them, written by the parent's check, so
// that each kill is judged on its own life.
constexpr const char* kBase = "KillTest.base";
// kScreen holds "main", "level", "ai", "endless", "run" or "offline".

template <class Panel>
Panel& Get(game::PanelType type) {
    return *game::UIManager::Instance().GetPanel<Panel>(type);
}

game::OfflineRewardPanel* Offer() {
    game::UIManager& panels = game::UIManager::Instance();
    if (!panels.IsGetPanel(game::PanelType::OfflineRewardPanel)) return nullptr;
    return &Get<game::OfflineRewardPanel>(game::PanelType::OfflineRewardPanel);
}

// Up and not yet taken.
bool OfferOpen() {
    game::OfflineRewardPanel* offer = Offer();
    return offer && offer->gameObject().activeSelf() && !offer->Closing();
}

// What the player is shown as theirs and not yet paid.
struct Pending {
    engine::Decimal diamonds;
    double coins = 0;
    const char* screen = "main";
};

// `reoffer`: coins of an offer an earlier life left owed, which this life's start shows again
// only after its delay: the player's until then, though not yet on screen.
Pending OnScreen(bool runUnderWay, double reoffer) {
    using game::PanelType;
    Pending p;
    auto& level = Get<game::ResultPanel>(PanelType::ResultPanel);
    auto& ai = Get<game::MultiResultPanel>(PanelType::MultiResultPanel);
    auto& endless = Get<game::ClgResultPanel>(PanelType::ClgResultPanel);
    if (level.shown() == game::ResultPanel::Shown::Win) {
        p.diamonds = engine::Decimal(level.rewardDiamondNum);
        p.screen = "level";
    } else if (ai.shown() == game::MultiResultPanel::Shown::Win) {
        p.diamonds = engine::Decimal(ai.rewardDiamondNum);
        p.screen = "ai";
    } else if (endless.rewardOpen()) {
        p.diamonds = endless.rewardDiamondNum;
        p.coins = endless.rewardCoinNum.ToDouble();
        p.screen = "endless";
    } else if (runUnderWay) {
        p.screen = "run";
    }
    if (OfferOpen()) {
        p.coins += Get<game::OfflineRewardPanel>(PanelType::OfflineRewardPanel).reward;
        p.screen = "offline";
    } else {
        p.coins += reoffer;
    }
    return p;
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    using game::PanelType;
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "child: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    GameWorld w(folder);
    bool started = false;
    bool runUnderWay = false;
    bool endlessCounted = false;
    int64_t earned = 0;
    double reoffer = 0;
    w.beforeCommit = [&] {
        if (!started) return;
        game::GameData* profile = game::GameData::Instance();
        // An endless result counts once, in the frame it shows (the car may end the run itself).
        auto& endless = Get<game::ClgResultPanel>(PanelType::ClgResultPanel);
        if (endless.rewardOpen() && !endlessCounted) {
            earned += endless.rewardDiamondNum.ToInt64();
            runUnderWay = false;
        }
        endlessCounted = endless.rewardOpen();
        // Once an offer shows, the owed one is in its amount.
        if (OfferOpen()) reoffer = 0;
        const Pending p = OnScreen(runUnderWay, reoffer);
        PlayerPrefs::SetString(kDiamonds, (profile->diamondsNum + p.diamonds).ToString());
        PlayerPrefs::SetString(kCoins, text::FormatCoin(profile->coinNum + p.coins));
        PlayerPrefs::SetInt(kTickets, profile->challengTimes + (runUnderWay ? 1 : 0));
        PlayerPrefs::SetInt(kLevel, profile->currentLevelID);
        PlayerPrefs::SetString(kEarned, std::to_string(earned));
        PlayerPrefs::SetString(kScreen, p.screen);
    };
    if (!w.Start()) _exit(3);
    // What the start's offline check will offer again, as it stands before the check runs.
    reoffer = text::ParseCoin(PlayerPrefs::GetString(game::offline_owed::kKey, "")).value_or(0);
    started = true;
    w.Frame();
    ChildPace pace(ready, seed);
    auto draw = [&](int lo, int hi) { return pace.Draw(lo, hi); };
    game::GameData* profile = game::GameData::Instance();
    game::GameController* hub = game::GameController::Instance();
    for (;;) {
        pace.Frames(1, 12, [&] { w.Frame(); });
        auto& level = Get<game::ResultPanel>(PanelType::ResultPanel);
        auto& ai = Get<game::MultiResultPanel>(PanelType::MultiResultPanel);
        auto& endless = Get<game::ClgResultPanel>(PanelType::ClgResultPanel);
        const bool onResult = level.shown() != game::ResultPanel::Shown::None ||
                              ai.shown() != game::MultiResultPanel::Shown::None ||
                              endless.rewardOpen();
        // A result or an offer on screen is taken one time in three.
        if (onResult || OfferOpen()) {
            if (draw(0, 2) != 0) continue;
            if (OfferOpen()) {
                Get<game::OfflineRewardPanel>(PanelType::OfflineRewardPanel).RewardBtnClick();
            } else if (level.shown() == game::ResultPanel::Shown::Win) {
                level.RewardBtnClick();
            } else if (level.shown() == game::ResultPanel::Shown::Fail) {
                level.MainBtnClick();
            } else if (ai.shown() == game::MultiResultPanel::Shown::Win) {
                ai.RewardBtnClick();
            } else if (ai.shown() == game::MultiResultPanel::Shown::Fail) {
                ai.MainBtnClick();
            } else {
                endless.RewardBtnClick();
            }
            continue;
        }
        if (runUnderWay) {
            // The run ends with what it picked up, a few steps after it started.
            if (draw(0, 3) != 0) continue;
            auto* streamer = game::EndLessMapCreater::Instance();
            streamer->getDiamond = engine::Decimal(draw(0, 5));
            streamer->getCoin = engine::Decimal(draw(0, 1000));
            // Over the road that such pickups take.
            Get<game::GamePanel>(PanelType::GamePanel).roadLength = 3000;
            runUnderWay = false;
            hub->ChallengeGameOver();
            continue;
        }
        // Tickets for the runs, bought and stored as one change.
        if (profile->challengTimes < 1) {
            profile->challengTimes = game::GameData::kDailyChallengTimes;
            profile->SaveData();
        }
        switch (draw(0, 3)) {
            case 0:
                w.Main().StartGame();
                w.Frame();
                hub->GameSuccess();
                earned += level.rewardDiamondNum;
                break;
            case 1:
                w.Main().MultiplayerGameStart();
                w.Frame();
                hub->MultiplayerSuccess(draw(1, 4));
                earned += ai.rewardDiamondNum;
                break;
            case 2: {
                const int before = profile->challengTimes;
                w.Main().InfiniteStartGame();
                runUnderWay = profile->challengTimes == before - 1;
                break;
            }
            default: {
                // A new offer once the last one has closed for good.
                if (Offer() && Offer()->gameObject().activeSelf()) break;
                // Two hours away, as the start's check finds it.
                const int64_t away = engine::DateTime::Now().Ticks() -
                                     int64_t{2} * 3600 * game::GameData::kTicksPerSecond;
                profile->lastTime = text::FormatTicks(away);
                game::OfflineRewardManager::Instance()->CheckOffLine();
                break;
            }
        }
    }
}

KillOutcome Check(const std::filesystem::path& folder) {
    KillOutcome o;
    std::unique_ptr<KeyValueStore> store = OpenLeft(folder, o);
    if (!store) return o;
    const game::result_owed::Owed owed =
        game::result_owed::Parse(store->GetString(game::result_owed::kKey, ""))
            .value_or(game::result_owed::Owed{});
    const double offered =
        text::ParseCoin(store->GetString(game::offline_owed::kKey, "")).value_or(0);
    const engine::Decimal diamonds =
        text::ParseUserRecord(store->GetString("Zorvan_UserData", "1-0-0-0-4")).diamonds +
        owed.diamonds;
    const double coins = text::ParseCoin(store->GetString("Zorvan_Coin", "0")).value_or(-1) +
                         owed.coins.ToDouble() + offered;
    const int tickets = store->GetInt("ChallengTimes", 3) + (owed.ticket ? 1 : 0);
    const int level = store->GetInt("levelId", 1);

    const engine::Decimal ledgerDiamonds =
        engine::Decimal::Parse(store->GetString(kDiamonds, "0")).value_or(engine::Decimal());
    const engine::Decimal base =
        engine::Decimal::Parse(store->GetString(kBase, "")).value_or(kSeedDiamonds);
    const engine::Decimal expected = base + engine::Decimal(ReadCount(*store, kEarned));
    const double ledgerCoins = text::ParseCoin(store->GetString(kCoins, "0")).value_or(-1);
    const int ledgerTickets = store->GetInt(kTickets, tickets);
    const int ledgerLevel = store->GetInt(kLevel, level);
    // The next life is judged from what this restart finds.
    store->SetString(kBase, diamonds.ToString());
    store->SetString(kEarned, "0");
    if (!store->HasKey(kDiamonds)) return o;  // killed before the child's first frame

    o.Compare(
        diamonds, ledgerDiamonds,
        "diamonds " + diamonds.ToString() + " for " + ledgerDiamonds.ToString() + " held and owed");
    o.Compare(diamonds, expected,
              "diamonds " + diamonds.ToString() + " for " + expected.ToString() + " earned");
    o.CompareCoins(coins, ledgerCoins);
    o.Compare(tickets, ledgerTickets,
              "tickets " + std::to_string(tickets) + " for " + std::to_string(ledgerTickets));
    if (level != ledgerLevel)
        o.Differs(true, "level " + std::to_string(level) + " for " + std::to_string(ledgerLevel));
    return o;
}

}  // namespace results_kill

// The result screens (level race, AI race, endless run) and the offline offer, killed at random
// moments: every restart finds each diamond, coin, ticket and level race the player was shown
// as theirs either held or owed, once.
TEST(GameKill, ResultScreensAndOfflineOffersSurviveKillsWithoutLossOrDuplication) {
    ExpectKillsLoseAndDuplicateNothing(
        "on results and offers", results_kill::Play,
        [](const std::filesystem::path& folder) {
            SeedPlayerWithDiamonds(folder)->SetInt(std::string(game::profile_keys::kLevelId), 30);
        },
        results_kill::Check);
}

}  // namespace
}  // namespace game_test::kills
