#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/data/CarTableText.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/game/scene/kills/KillHarness.h"
#include "tests/support/FileText.h"
#include "tests/support/SignedInToday.h"

namespace game_test::kills {
namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;
namespace text = game::profile_text;

// The level-up and new-car pop-ups' playing child: from the main screen it buys and merges, and
// readies merges that raise the level (the experience set one short of the next level) or make
// a new highest car (a pair of cars at a highest level set lower), and takes each pop-up after a
// random number of frames, as it is or doubled by the ad, or turns an ad offer down. At the end
// of every frame it writes, beside the game's keys, what the player holds or is shown as theirs.
namespace popup_kill {

// The car of the new-car pop-up up and not taken, or of a merge's new highest car on its way
// to the cell (its pop-up opens with it); 0 for none.
constexpr const char* kNewCar = "KillTest.newCar";
// kScreen holds "main", "level-up", "new car", "both" or "merge".
constexpr std::string_view kLevelUpKey = "PendingLevelUpReward";
constexpr std::string_view kNewCarKey = "PendingNewCar";
// Lives go on from the level the last one reached; near the last level a life starts lower
// again (with the grid's twelve slots), so that every life has level-ups to make.
constexpr int kHighLevel = 27;
constexpr int kLowerLevel = 17;

game::LevelUpPanel& LevelUp() {
    return *game::UIManager::Instance().GetPanel<game::LevelUpPanel>(game::PanelType::LevelUpPanel);
}
game::NewCarPanel& NewCar() {
    return *game::UIManager::Instance().GetPanel<game::NewCarPanel>(game::PanelType::NewCarPanel);
}
bool LevelUpUp() {
    return LevelUp().gameObject().activeSelf() && LevelUp().Pending();
}
// The new-car pop-up's car while it is up and not taken, else 0.
int NewCarUp() {
    game::NewCarPanel& pop = NewCar();
    if (!pop.gameObject().activeSelf() || pop.Closing()) return 0;
    const std::string name = pop.CarNameTxt->text();  // "Lv.7"
    return std::atoi(name.c_str() + std::min<size_t>(3, name.size()));
}
// The free diamonds a new car's pop-up pays (from level 7 an ad offer: nothing free).
int FreeDiamonds(int carLevel) {
    if (carLevel < 1 || carLevel >= game::NewCarPanel::kAdOfferLevel) return 0;
    return game::SlotManager::Instance()->GetCarItemById(carLevel).newcar_diamond;
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "child: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    GameWorld w(folder);
    bool started = false;
    int onItsWay = 0;  // a merge's new highest car before its cell shows it
    w.beforeCommit = [&] {
        if (!started) return;
        game::GameData* profile = game::GameData::Instance();
        const int shownCar = NewCarUp();
        if (shownCar > 0) onItsWay = 0;
        const int car = shownCar > 0 ? shownCar : onItsWay;
        const bool levelUp = LevelUpUp();
        const engine::Decimal diamonds = profile->diamondsNum +
                                         (levelUp ? LevelUp().diamondNum : engine::Decimal()) +
                                         engine::Decimal(FreeDiamonds(car));
        const double coins = profile->coinNum + (levelUp ? LevelUp().coinNum.ToDouble() : 0);
        PlayerPrefs::SetString(kDiamonds, diamonds.ToString());
        PlayerPrefs::SetString(kCoins, text::FormatCoin(coins));
        PlayerPrefs::SetInt(kLevel, profile->currentUserLevel);
        PlayerPrefs::SetInt(kNewCar, car);
        PlayerPrefs::SetString(kScreen, levelUp && shownCar ? "both"
                                        : levelUp           ? "level-up"
                                        : shownCar          ? "new car"
                                        : onItsWay          ? "merge"
                                                            : "main");
    };
    if (!w.Start()) _exit(3);
    started = true;
    LevelUp();  // loaded first, as a merge loads them: the new car's pop-up lies over it
    NewCar();
    w.Frame();
    ChildPace pace(ready, seed);
    auto draw = [&](int lo, int hi) { return pace.Draw(lo, hi); };
    game::GameData* profile = game::GameData::Instance();
    game::SlotPanel* grid = game::SlotPanel::Instance();
    for (;;) {
        pace.Frames(1, 12, [&] { w.Frame(); });
        ClosePopUps(w, {"LevelUpPanel(Clone)", "NewCarPanel(Clone)"});
        // A pop-up up is taken one time in three, the new car's (in front) first.
        if (const int car = NewCarUp(); car > 0) {
            if (draw(0, 2) != 0) continue;
            if (car >= game::NewCarPanel::kAdOfferLevel && draw(0, 1) == 0) {
                NewCar().FreeBtnClick();  // the desktop's ad pays at once
            } else {
                NewCar().RewardBtnClick();
            }
            continue;
        }
        if (LevelUpUp()) {
            if (draw(0, 2) != 0) continue;
            if (draw(0, 1) == 0) {
                LevelUp().DoubleBtnClick();
            } else {
                LevelUp().RewardBtnClick();
            }
            continue;
        }
        if (onItsWay > 0) continue;
        // The next merge readied: coins, experience one short of a level-up, and two times in
        // three a pair at a highest level set lower, stored as one change.
        game::MainPanel& main = w.Main();
        if (profile->coinNum < main.quickCarNeedCoin * 4)
            profile->coinNum += main.quickCarNeedCoin * 16;
        if (profile->currentUserLevel < game::GameData::kMaxUserLevel && profile->currentUserData)
            profile->currentUserHadExp = profile->currentUserData->levelup_exp - 1;
        int pair = -1, pairWith = -1;
        if (draw(0, 2) != 0) {
            const int level = draw(1, 11);
            profile->maxCarLevel = level;
            const game::CarItem& row = game::SlotManager::Instance()->GetCarItemById(level);
            for (int cell : {0, 1}) {
                grid->slotList[static_cast<size_t>(cell)]->DestroyCarItemUI();
                grid->slotList[static_cast<size_t>(cell)]->CreateCarItem(row);
            }
            pair = 0;
            pairWith = 1;
        }
        profile->SaveData();
        const std::vector<int> levels = GridLevels();
        for (size_t i = 0; i < levels.size() && pairWith < 0; ++i) {
            if (levels[i] <= 0 || levels[i] >= game::GameData::kMaxCarLevel) continue;
            pair = static_cast<int>(i);
            pairWith = CellOfLevel(levels[i], pair);
        }
        const bool hasEmpty = std::find(levels.begin(), levels.end(), 0) != levels.end();
        if (pairWith < 0 || (hasEmpty && draw(0, 3) == 0)) {
            if (hasEmpty) w.Click(kBuy);
            continue;
        }
        const int merged = levels[static_cast<size_t>(pair)] + 1;
        const int highest = profile->maxCarLevel;
        w.events().Drag(GameWorld::CellPath(pair), GameWorld::CellPath(pairWith));
        if (merged > highest && profile->maxCarLevel == merged) onItsWay = merged;
    }
}

KillOutcome Check(const std::filesystem::path& folder) {
    static const std::vector<game::CarItem> cars = *game::ParseCarTable(
        zorvan_test::ReadFile(std::filesystem::path(engine::SourceDataDir()) / "CheDataAsset.txt"),
        "CheDataAsset.txt");
    KillOutcome o;
    std::unique_ptr<KeyValueStore> store = OpenLeft(folder, o);
    if (!store) return o;
    if (!store->HasKey(kDiamonds)) return o;  // killed before the child's first frame
    // "coins,diamonds,slots"
    const std::string levelUpText = store->GetString(std::string(kLevelUpKey), "");
    const std::vector<std::string_view> fields = game::UtilTools::Split(levelUpText, ',');
    auto field = [&](size_t i) {
        return i < fields.size() ? engine::Decimal::Parse(fields[i]).value_or(engine::Decimal())
                                 : engine::Decimal();
    };
    struct {
        engine::Decimal coins, diamonds;
    } levelUp{field(0), field(1)};
    const int car = std::atoi(store->GetString(std::string(kNewCarKey), "0").c_str());
    const int carDiamonds = car >= 1 && car < game::NewCarPanel::kAdOfferLevel
                                ? cars[static_cast<size_t>(car - 1)].newcar_diamond
                                : 0;
    game::profile_text::UserRecord user =
        text::ParseUserRecord(store->GetString("Zorvan_UserData", "1-0-0-0-4"));
    const engine::Decimal diamonds =
        user.diamonds + levelUp.diamonds + engine::Decimal(carDiamonds);
    const double coins = text::ParseCoin(store->GetString("Zorvan_Coin", "0")).value_or(-1) +
                         levelUp.coins.ToDouble();
    const engine::Decimal ledgerDiamonds =
        engine::Decimal::Parse(store->GetString(kDiamonds, "0")).value_or(engine::Decimal());
    const double ledgerCoins = text::ParseCoin(store->GetString(kCoins, "0")).value_or(-1);
    const int ledgerLevel = store->GetInt(kLevel, user.level);
    const int ledgerCar = store->GetInt(kNewCar, car);

    o.Compare(diamonds, ledgerDiamonds,
              "diamonds " + diamonds.ToString() + " held and owed for " +
                  ledgerDiamonds.ToString() + " shown");
    o.CompareCoins(coins, ledgerCoins);
    o.Compare(user.level, ledgerLevel,
              "level " + std::to_string(user.level) + " for " + std::to_string(ledgerLevel));
    if (car != ledgerCar) {
        o.Differs(car == 0, "new car " + std::to_string(car) + " owed for " +
                                std::to_string(ledgerCar) + " shown");
    }
    // The next life from a lower level when this one came near the last and owes none.
    if (user.level >= kHighLevel && levelUpText.empty()) {
        user.level = kLowerLevel;
        user.exp = 0;
        store->SetString("Zorvan_UserData", text::FormatUserRecord(user));
    }
    return o;
}

}  // namespace popup_kill

// The level-up and new-car pop-ups, killed at random moments while they are up, on their way or
// being taken: every restart finds each diamond and coin they showed and the level either held
// or owed once, and the car whose pop-up showed owed until it was taken.
TEST(GameKill, LevelUpAndNewCarPopUpsSurviveKillsWithoutLossOrDuplication) {
    ExpectKillsLoseAndDuplicateNothing(
        "on level-up and new-car pop-ups", popup_kill::Play,
        [](const std::filesystem::path& folder) {
            auto store = SeedPlayerWithDiamonds(folder);
            store->SetString(std::string(game::profile_keys::kPlaneInfo), "1-1-0-0");
            zorvan_test::SignedInToday(*store);
        },
        popup_kill::Check);
}

}  // namespace
}  // namespace game_test::kills
