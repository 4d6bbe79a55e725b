#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "engine/java/FakeJavaSdk.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/grid/CritMechinePanel.h"
#include "game/economy/grid/CritPanel.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "game/economy/shop/UpgradeCarPanel.h"
#include "game/platform/sdk/RuxCfgApi.h"
#include "game/racing/hub/GameController.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::Decimal;
using game::PanelType;
using game::Slot;
using game::SlotPanel;
using game_test::GameWorld;

// The real game after its start, with the grid's random source scripted: each draw takes the
// next answer, or the range's lowest value once the script is used up.
class Gifts : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Begin()); }

    bool Begin() {
        if (!w.Start()) return false;
        w.Run(0.2);
        profile = game::GameData::Instance();
        hub = game::GameController::Instance();
        grid = SlotPanel::Instance();
        grid->random = [this](int lo, int hi) {
            if (answers.empty()) return lo;
            const int r = answers.front();
            answers.pop_front();
            return std::clamp(r, lo, std::max(lo, hi - 1));
        };
        return profile && hub && grid;
    }
    void Restart() {
        w.Close();
        ASSERT_TRUE(Begin());
    }

    Slot& Cell(int i) { return *grid->slotList.at(static_cast<size_t>(i)); }
    const game::CarItem& Row(int level) {
        return game::SlotManager::Instance()->GetCarItemById(level);
    }
    void Fill(int level) {
        for (auto& s : grid->slotList)
            if (s->isEmpty()) s->CreateCarItem(Row(level));
    }
    std::vector<int> ShownBoxes() {
        std::vector<int> out;
        for (auto& s : grid->slotList)
            out.push_back(s->IsDisplayBox() ? s->isbox : 0);
        return out;
    }
    template <class T>
    T* Panel(PanelType type) {
        return game::UIManager::Instance().GetPanel<T>(type);
    }

    GameWorld w;
    std::deque<int> answers;
    game::GameData* profile = nullptr;
    game::GameController* hub = nullptr;
    SlotPanel* grid = nullptr;
};

TEST_F(Gifts, FreeBoxesDropEvery20sAboveLevelOneAndStandStillInAPause) {
    // A new player: highest car 1, no box however long.
    w.Run(41);
    EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 0, 0, 0}));
    profile->maxCarLevel = 5;
    w.Run(20);
    EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 1, 0, 0}));  // the first empty cell drawn
    engine::Time::setTimeScale(0);
    w.Run(45);
    EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 1, 0, 0}));
    engine::Time::setTimeScale(1);
}

TEST_F(Gifts, ACarBoxOpensItselfTenSecondsAfterLandingOrAtATap) {
    Cell(1).AddBox(2);
    w.Run(10.1);  // 0.2 s of fall, then 9.9 s
    EXPECT_TRUE(Cell(1).IsDisplayBox());
    w.Run(0.2);
    EXPECT_FALSE(Cell(1).IsDisplayBox());
    EXPECT_GE(Cell(1).GetItemId(), 1);

    Cell(2).AddBox(1);
    w.Run(1);
    ASSERT_TRUE(w.events().Click(GameWorld::CellPath(2) + "/Box"));
    EXPECT_GE(Cell(2).GetItemId(), 1);
    EXPECT_FALSE(game::TimerManager::IsHaveTimer(Cell(2).DelayOpenKey()));
    // The car is stored with the cars, the box is gone from the stored boxes.
    w.Frame();
    EXPECT_EQ(engine::PlayerPrefs::GetString("GridBoxes"), "0-0-0-0");
}

TEST_F(Gifts, SixOwedCarsOnFourFreeCellsDropFourAndWaitWithTwo) {
    grid->SpawnNewSlotPro(0);  // five cells, the first with a car
    hub->AddFreeCar(6, 2);
    w.Run(0.25);
    EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 2, 2, 2, 2}));
    EXPECT_EQ(hub->freeCarCount, 2);
    EXPECT_EQ(grid->OwedBoxes(), (std::vector<int>{2, 2}));
    w.Run(2);  // a full grid: they wait
    EXPECT_EQ(hub->freeCarCount, 2);
    Cell(3).ClickBox();
    Cell(3).DestroyCarItemUI();
    w.Run(0.25);
    EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 2, 2, 2, 2}));
    EXPECT_EQ(grid->OwedBoxes(), (std::vector<int>{2}));
    EXPECT_TRUE(game::TimerManager::IsHaveTimer(SlotPanel::kCheckADCarTimer));
}

TEST_F(Gifts, EachGrantKeepsItsTypeAndOwedAndShownBoxesSurviveARestart) {
    Fill(1);
    hub->AddFreeCar(4, 2);
    hub->AddFreeCar(4, 4);
    w.Run(0.5);
    EXPECT_EQ(grid->OwedBoxes(), (std::vector<int>{2, 2, 2, 2, 4, 4, 4, 4}));
    Cell(2).DestroyCarItemUI();
    w.Run(0.25);
    EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 0, 2, 0}));
    w.Run(1.1);  // the autosave stores the cell without its car

    Restart();
    EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(grid->OwedBoxes(), (std::vector<int>{2, 2, 2, 4, 4, 4, 4}));
    EXPECT_EQ(hub->freeCarCount, 7);
    // The kept box still opens into a car.
    Cell(2).ClickBox();
    EXPECT_GE(Cell(2).GetItemId(), 1);
}

// "-1" read entry by entry was a box of type 1 in the second cell: over a car it was owed again.
// A damaged record of boxes shown or owed grants no box at the next start.
TEST_F(Gifts, DamagedBoxRecordsGrantNothingAtTheNextStart) {
    Fill(1);
    w.Run(1.1);  // the autosave stores the full grid
    const struct {
        const char* shown;
        const char* owed;
    } cases[] = {{"-1", "-1"}, {"0-0--2", "0"}, {"0-10", "2-x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " / " + c.owed);
        w.Close();
        {
            auto store = engine::KeyValueStore::Open(w.profileFolder());
            ASSERT_TRUE(store);
            store->SetString("GridBoxes", c.shown);
            store->SetString("FreeCarBoxes", c.owed);
            store->Save();
        }
        ASSERT_TRUE(Begin());
        w.Run(2);
        EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_TRUE(grid->OwedBoxes().empty());
        EXPECT_EQ(hub->freeCarCount, 0);
        EXPECT_EQ(engine::PlayerPrefs::GetString("GridBoxes.damaged"), c.shown);
        EXPECT_EQ(engine::PlayerPrefs::GetString("FreeCarBoxes.damaged"), c.owed);
    }
}

TEST_F(Gifts, PaidPackageBoxesFollowTheirShares) {
    profile->maxCarLevel = 5;
    struct Case {
        int r, type;
    };
    for (const Case c : {Case{0, 6}, Case{49, 6}, Case{50, 7}, Case{79, 7}, Case{80, 8},
                         Case{94, 8}, Case{95, 9}, Case{99, 9}}) {
        answers = {c.r, 0};  // the type, then the first empty cell
        grid->PayPackage();
        EXPECT_EQ(Cell(1).isbox, c.type) << c.r;
        EXPECT_TRUE(Cell(1).IsDisplayBox());
        Cell(1).ClickBox();  // an offer box opens its panel and leaves the cell empty
        EXPECT_TRUE(Cell(1).isEmpty());
    }
    // Not while the car shop is open.
    game::BasePanel* shop = Panel<game::BasePanel>(PanelType::ShopPanel);
    ASSERT_NE(shop, nullptr);
    shop->gameObject().SetActive(true);
    grid->PayPackage();
    EXPECT_EQ(ShownBoxes(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Gifts, ACritMergeJumpsAndOpensItsPopUp) {
    profile->maxCarLevel = 10;
    Cell(0).DestroyCarItemUI();
    Cell(0).CreateCarItem(Row(3));
    Cell(1).CreateCarItem(Row(3));
    answers = {0, 70};  // the roll crits, the target is m - 1
    w.Frame();
    ASSERT_TRUE(w.events().Drag(GameWorld::CellPath(1), GameWorld::CellPath(0)));
    w.Run(0.5);
    EXPECT_EQ(Cell(0).GetItemId(), 9);
    auto* crit = Panel<game::CritPanel>(PanelType::CritPanel);
    ASSERT_NE(crit, nullptr);
    EXPECT_TRUE(crit->gameObject().activeSelf());
    EXPECT_EQ(crit->nowTxt->text(), "Lv3");
    EXPECT_EQ(crit->targetTxt->text(), "Lv9");
    EXPECT_EQ(Slot::basevalue, 0);
    EXPECT_EQ(profile->maxCarLevel, 10);  // a crit never reaches a new highest car
}

// Only a merge that reaches a new highest car level opens the new-car pop-up; a merge into a
// level already owned opens none.
TEST_F(Gifts, OnlyAMergeToANewHighestCarOpensTheNewCarPopUp) {
    auto* pop = Panel<game::NewCarPanel>(PanelType::NewCarPanel);
    ASSERT_NE(pop, nullptr);
    for (const auto& [highest, opens] : {std::pair{4, false}, std::pair{3, true}}) {
        pop->gameObject().SetActive(false);
        profile->maxCarLevel = highest;
        Cell(0).DestroyCarItemUI();
        Cell(1).DestroyCarItemUI();
        Cell(0).CreateCarItem(Row(3));
        Cell(1).CreateCarItem(Row(3));
        w.Frame();
        ASSERT_TRUE(w.events().Drag(GameWorld::CellPath(1), GameWorld::CellPath(0)));
        w.Run(0.5);
        ASSERT_EQ(Cell(0).GetItemId(), 4) << "highest " << highest;
        EXPECT_EQ(pop->gameObject().activeSelf(), opens) << "highest " << highest;
        EXPECT_EQ(profile->maxCarLevel, 4);
    }
}

TEST_F(Gifts, BoughtCritChargesReplaceTheLeftOnesAndSurviveARestart) {
    profile->maxCarLevel = 12;
    profile->diamondsNum = 1000;
    Slot::goldNum = 5;
    auto* machine = Panel<game::CritMechinePanel>(PanelType::CritMechinePanel);
    ASSERT_NE(machine, nullptr);
    machine->OnEnter();
    EXPECT_EQ(machine->diamondNum, Row(7).buy_diamond);
    machine->BuyBtnClick();
    EXPECT_EQ(Slot::goldNum, 20);
    EXPECT_EQ(profile->diamondsNum, Decimal(1000 - Row(7).buy_diamond));
    Restart();
    EXPECT_EQ(Slot::goldNum, 20);
    EXPECT_TRUE(w.ActiveSelf("CritGold/Charged"));
    EXPECT_EQ(w.TextOf("CritGold/Charged/CritTimes"), "20次");
    EXPECT_EQ(profile->diamondsNum, Decimal(1000 - Row(7).buy_diamond));

    // Too few diamonds: a toast, nothing changes.
    profile->diamondsNum = 0;
    Slot::goldNum = 3;
    machine = Panel<game::CritMechinePanel>(PanelType::CritMechinePanel);
    machine->OnEnter();
    machine->BuyBtnClick();
    EXPECT_EQ(Slot::goldNum, 3);
}

TEST_F(Gifts, TheUpgradeOfferTakesExactlyFiveDiamondsWhileTheCarIsInItsCell) {
    auto* offer = Panel<game::UpgradeCarPanel>(PanelType::UpgradeCarPanel);
    ASSERT_NE(offer, nullptr);
    auto buy = [&](int level, int up) {
        ASSERT_TRUE(grid->CreateCarItemByID(level));
        offer->SetCar(level, up);
        w.Run(0.3);
    };
    profile->diamondsNum = 5;
    buy(2, 3);
    Slot* bought = grid->currentCreateSlot.get();
    EXPECT_EQ(offer->CarNameTxt2->text(), "Lv.5");
    offer->RewardBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(0));
    EXPECT_EQ(bought->GetItemId(), 5);
    w.Run(0.3);

    // Four diamonds: refused, the offer stays open.
    profile->diamondsNum = 4;
    buy(2, 1);
    offer->RewardBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(4));
    EXPECT_TRUE(offer->gameObject().activeSelf());
    // The bought car sold meanwhile: nothing is charged.
    profile->diamondsNum = 9;
    grid->currentCreateSlot->DestroyCarItemUI();
    offer->RewardBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(9));
    w.Run(0.3);
    // Level 48 with a roll of 3 shows the cap.
    Fill(1);
    grid->slotList.back()->DestroyCarItemUI();
    buy(48, 3);
    EXPECT_EQ(offer->CarNameTxt->text(), "Lv.48");
    EXPECT_EQ(offer->CarNameTxt2->text(), "Lv.50");
}

TEST_F(Gifts, TheLevelUpRewardIsCollectedOnceOrTwiceAndASecondLevelUpAddsToIt) {
    const double coins = profile->coinNum;
    const Decimal diamonds = profile->diamondsNum;
    const game::LevelData& level2 = *game::SlotManager::Instance()->GetLevelDataById(2);
    const game::LevelData& level3 = *game::SlotManager::Instance()->GetLevelDataById(3);
    profile->GetExp(8);
    auto* pop = Panel<game::LevelUpPanel>(PanelType::LevelUpPanel);
    ASSERT_NE(pop, nullptr);
    w.Run(0.3);
    EXPECT_EQ(pop->levelTxt->text(), "2");
    EXPECT_EQ(pop->planerewardTxt->text(), "1");
    // The slot line's picture is a sign, not an empty grey square: a white mark on colour.
    const engine::SpriteRef sign = pop->planeReward->transform()
                                       .Find("Icon")
                                       ->gameObject()
                                       .GetComponent<engine::Image>()
                                       ->sprite();
    ASSERT_TRUE(sign && sign->hasPixels());
    size_t opaque = 0, white = 0, coloured = 0;
    for (size_t i = 0; i < sign->pixels.size(); i += 4) {
        const uint8_t* px = &sign->pixels[i];
        if (px[3] < 200) continue;
        ++opaque;
        white += px[0] > 230 && px[1] > 230 && px[2] > 230;
        coloured += std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}) > 80;
    }
    EXPECT_GT(white, opaque / 10);
    EXPECT_GT(coloured, opaque / 3);
    pop->RewardBtnClick();
    EXPECT_DOUBLE_EQ(profile->coinNum, coins + level2.levelup_coin.ToDouble());
    EXPECT_EQ(profile->diamondsNum, diamonds + Decimal(level2.levelup_diamond));
    pop->RewardBtnClick();  // collected once only
    EXPECT_EQ(profile->diamondsNum, diamonds + Decimal(level2.levelup_diamond));
    w.Run(0.3);

    // Two level-ups before collecting: both rewards, doubled by the ad.
    const game::LevelData& level4 = *game::SlotManager::Instance()->GetLevelDataById(4);
    profile->GetExp(level2.levelup_exp);
    profile->GetExp(level3.levelup_exp);
    EXPECT_EQ(pop->coinNum, level3.levelup_coin + level4.levelup_coin);
    const Decimal before = profile->diamondsNum;
    pop->DoubleBtnClick();
    EXPECT_EQ(profile->diamondsNum,
              before + Decimal(2 * (level3.levelup_diamond + level4.levelup_diamond)));
    EXPECT_FALSE(pop->Pending());
}

// A new car's pop-up over the level-up's: only the front one's counter row shows, and the
// rows show the profile's totals as they change, the one behind too once it is in front again.
TEST_F(Gifts, PopUpsOverEachOtherShowOneCounterRowWithTheTotalsOfNow) {
    auto* levelUp = Panel<game::LevelUpPanel>(PanelType::LevelUpPanel);
    auto* newCar = Panel<game::NewCarPanel>(PanelType::NewCarPanel);
    ASSERT_TRUE(levelUp && newCar);
    auto row = [](game::BasePanel& pop) -> engine::GameObject& {
        return pop.transform().Find("Counters")->gameObject();
    };
    auto shows = [](const engine::Ref<engine::Text>& text, const Decimal& total) {
        return text->text() == game::MyExtension::FormatNum(total, 2);
    };
    profile->GetExp(8);
    w.Run(0.3);
    ASSERT_TRUE(levelUp->gameObject().activeSelf());
    EXPECT_TRUE(row(*levelUp).activeSelf());
    newCar->OnEnter();
    newCar->SetNewCar(Row(6));
    w.Run(0.3);
    EXPECT_FALSE(row(*levelUp).activeSelf()) << "the row behind peeks out";
    EXPECT_TRUE(row(*newCar).activeSelf());

    profile->diamondsNum = profile->diamondsNum + Decimal(8);
    w.Frame();
    EXPECT_TRUE(shows(newCar->diamondTxt, profile->diamondsNum)) << newCar->diamondTxt->text();
    newCar->RewardBtnClick();
    w.Run(0.5);
    ASSERT_FALSE(newCar->gameObject().activeSelf());
    EXPECT_TRUE(row(*levelUp).activeSelf());
    EXPECT_TRUE(shows(levelUp->diamondTxt, profile->diamondsNum)) << levelUp->diamondTxt->text();
}

TEST_F(Gifts, NewCarPopUpGivesDiamondsUpToSixAndAnAdOfferFromSeven) {
    auto* pop = Panel<game::NewCarPanel>(PanelType::NewCarPanel);
    ASSERT_NE(pop, nullptr);
    profile->diamondsNum = 0;
    pop->OnEnter();
    pop->SetNewCar(Row(6));
    EXPECT_EQ(pop->diamondReward->activeSelf(), Row(6).newcar_diamond >= 1);
    EXPECT_FALSE(pop->freeBtn->gameObject().activeSelf());
    pop->RewardBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(Row(6).newcar_diamond));
    w.Run(0.3);

    // From level 7 an ad offer, shown where the remote configuration allows ads (or on one of
    // the nine channels); with ads shielded the offer hides, but a paid ad still grants.
    ASSERT_GE(Row(7).newcar_addiamond, 1);
    {
        engine::FakeJavaSdk sdk({"rux.CFG.Api"});
        sdk.SetStaticField("rux.CFG.Api", "shield", "false");
        pop->OnEnter();
        pop->SetNewCar(Row(7));
        EXPECT_TRUE(pop->freeBtn->gameObject().activeSelf());
    }
    game::Rux::CFG::Api::setShield(true);
    pop->SetNewCar(Row(7));
    EXPECT_FALSE(pop->diamondReward->activeSelf());
    EXPECT_FALSE(pop->freeBtn->gameObject().activeSelf());
    const Decimal before = profile->diamondsNum;
    pop->RewardBtnClick();  // only closes
    EXPECT_EQ(profile->diamondsNum, before);
    w.Run(0.3);
    pop->OnEnter();
    pop->SetNewCar(Row(7));
    pop->FreeBtnClick();
    EXPECT_EQ(profile->diamondsNum, before + Decimal(2 * Row(7).newcar_addiamond));
    w.Run(0.3);

    hub->packageType = game::PackageType::评测包;
    pop->OnEnter();
    pop->SetNewCar(Row(7));
    EXPECT_FALSE(pop->freeBtn->gameObject().activeSelf());
    EXPECT_EQ(pop->diamondrewardTxt->text(), "0");
    pop->RewardBtnClick();
    EXPECT_EQ(profile->diamondsNum, before + Decimal(2 * Row(7).newcar_addiamond));
}

}  // namespace
