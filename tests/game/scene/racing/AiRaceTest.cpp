#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/java/FakeJavaSdk.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/panels/NameCreater.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/racing/ai/CarControllerAI.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hub/RaceExit.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/track/race/AiField.h"
#include "game/track/road/MapCreater.h"
#include "game/track/road/TrackMarkers.h"
#include "game/track/services/Seams.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::CarControllerAI;
using game::MultiResultPanel;
using game::PanelType;
namespace field = game::ai_field;

// ---- The field's rules ------------------------------------------------------------------------

TEST(AiField, OpponentCountFollowsRoadWidthAndEarlyLevels) {
    struct Case {
        float width;
        int level, count;
    } cases[] = {{30, 1, 1}, {30, 3, 3},    {30, 7, 7},  {30, 8, 10},  {30, 20, 10},
                 {5, 20, 2}, {7.9f, 20, 2}, {12, 20, 5}, {24, 300, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(field::OpponentCount(c.width, c.level), c.count)
            << "width " << c.width << " level " << c.level;
    }
}

TEST(AiField, CarLevelsStayWithinSixOfTheBestCarAndNeverReachFifty) {
    EXPECT_EQ(field::CarLevelRange(1), std::make_pair(1, 6));
    EXPECT_EQ(field::CarLevelRange(45), std::make_pair(40, 49));
    EXPECT_EQ(field::CarLevelRange(50), std::make_pair(45, 49));
}

TEST(AiField, DifficultyMovesOneStepPerSetUpBeyondAStreakOfOne) {
    struct Case {
        int difficulty, streak, next;
    } cases[] = {{3, 2, 4}, {5, 2, 5}, {3, -2, 2}, {1, -2, 1}, {3, 1, 3}, {3, -1, 3}, {3, 0, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(field::NextDifficulty(c.difficulty, c.streak), c.next)
            << "difficulty " << c.difficulty << " streak " << c.streak;
    }
}

TEST(AiField, SlotsTwoRowsEarlyThenThreeLanesDealtAsAPermutation) {
    const engine::Vector3 start{12, 0.1f, -6};
    EXPECT_EQ(field::TwoRowSlot(start, 0), engine::Vector3(19, 0.1f, -9));
    EXPECT_EQ(field::TwoRowSlot(start, 1), engine::Vector3(26, 0.1f, -3));
    EXPECT_EQ(field::TwoRowSlot(start, 2), engine::Vector3(33, 0.1f, -9));
    EXPECT_FLOAT_EQ(field::LaneZ(0, 10), -7);
    EXPECT_FLOAT_EQ(field::LaneZ(1, 10), -5);
    EXPECT_FLOAT_EQ(field::LaneZ(5, 10), -3);
    engine::Random random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<size_t> order = field::DealOrder(11, random);
        std::sort(order.begin(), order.end());
        for (size_t i = 0; i < order.size(); ++i)
            ASSERT_EQ(order[i], i);
    }
}

// ---- The driver's rules -----------------------------------------------------------------------

TEST(AiDriver, SkillLettersAndHandicap) {
    EXPECT_FLOAT_EQ(CarControllerAI::SkillValue(u'S', 0), 95.25f);
    EXPECT_FLOAT_EQ(CarControllerAI::SkillValue(u'D', 0), 36);
    EXPECT_FLOAT_EQ(CarControllerAI::SkillValue(u'X', 42), 42);
    EXPECT_FLOAT_EQ(CarControllerAI::SafeFactor(1), 0.56f);
    EXPECT_NEAR(CarControllerAI::SafeFactor(50), 0.28f, 1e-5);
    EXPECT_FLOAT_EQ(CarControllerAI::HandicappedSpeed(20, 13), 14.26f);
    EXPECT_FLOAT_EQ(CarControllerAI::HandicappedSpeed(20, 14), 14.28f);
    EXPECT_FLOAT_EQ(CarControllerAI::HandicappedSpeed(20, 15), 20);
}

// The drift point lies within the safe distance of its base, and the share of draws within
// half of it is the square root of the letter's threshold over ten.
TEST(AiDriver, DriftPointErrorStaysInTheLettersBand) {
    engine::Scene scene;
    auto& ai = scene.CreateObject("AI").AddComponent<CarControllerAI>();
    engine::Random random(11);
    ai.random = &random;
    ai.AISpeed = 0.5f;
    ai.roadMaxSpeed = 20;
    ai.roadCorner.insidePoint = {100, 0, -40};
    ai.roadCorner.roadWidth = 10;
    const float safe = 0.5f * 20 * 0.9f;
    const struct {
        char16_t letter;
        double within;
    } letters[] = {{u'S', 0.976}, {u'A', 0.9}, {u'B', 0.8}, {u'C', 0.7}, {u'D', 0.6}};
    for (const auto& l : letters) {
        ai.AIYValue = CarControllerAI::SkillValue(l.letter, 0);
        for (int dir = 0; dir < 2; ++dir) {
            const float base = dir == 0 ? 100 - (safe - 5) : -40 + (safe - 5);
            int inside = 0, earlier = 0;
            const int draws = 20000;
            for (int i = 0; i < draws; ++i) {
                const float at = ai.CalDriftAI(dir);
                const float e = std::abs(at - base);
                ASSERT_LE(e, safe + 1e-4f);
                if (e <= safe / 2 + 1e-4f) ++inside;
                // Earlier along the road: lower x along +x, higher z along -z.
                if (dir == 0 ? at < base : at > base) ++earlier;
            }
            EXPECT_NEAR(static_cast<double>(inside) / draws, l.within, 0.015)
                << "letter " << static_cast<char>(l.letter) << " direction " << dir;
            EXPECT_NEAR(static_cast<double>(earlier) / draws, 0.5, 0.02);
            EXPECT_FLOAT_EQ(ai.saftDriftDis, safe);
        }
    }
}

// A road with only its start record leaves the opponent nothing to turn at: it drives on.
TEST(AiDriver, ARoadWithoutTurnsIsDrivenStraightOn) {
    engine::Scene scene;
    auto& map = scene.CreateObject("MapCreater").AddComponent<game::MapCreater>();
    map.roadCornerList.resize(1);
    auto& ai = scene.CreateObject("AI").AddComponent<CarControllerAI>();
    ai.mapCreater = &map;
    ai.carItem.ID = 10;
    ai.carItem.Speed = 20;
    ai.GameReady();
    EXPECT_EQ(ai.roadCornerIndex, 1);
    ai.CarStart();
    for (int i = 0; i < 10; ++i)
        ai.FixedUpdate();
    EXPECT_EQ(ai.carState, game::CarState::Move);
}

// ---- Races against AI cars in the real game ---------------------------------------------------

class AiRace : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Start());
        world.onInput = [this] {
            if (driving) bot.Feed();
        };
        bot.multiplayer = true;
    }

    game::GameData& Profile() { return *game::GameData::Instance(); }
    game::GameController& Hub() { return *game::GameController::Instance(); }
    game::MapCreater& Map() { return *Hub().mapCreater; }
    MultiResultPanel& Result() {
        return *game::UIManager::Instance().GetPanel<MultiResultPanel>(PanelType::MultiResultPanel);
    }
    std::vector<CarControllerAI*> Opponents() {
        std::vector<CarControllerAI*> out;
        for (auto& o : Map().aiCarList) {
            if (o) out.push_back(o->GetComponent<CarControllerAI>());
        }
        return out;
    }
    // Sets up the race at `level` (the bot does not drive) and stops before the countdown ends.
    void SetUpRace(int level, int bestCar = 20) {
        Profile().maxCarLevel = bestCar;
        bot.drive = false;
        driving = true;
        ASSERT_TRUE(bot.Start(level, 10));
        for (int i = 0; i < 5 && Map().aiCarList.empty(); ++i)
            world.Frame();
        ASSERT_FALSE(Map().aiCarList.empty());
    }

    game_test::GameWorld world;
    game::BotRace bot;
    bool driving = false;  // the bot's hand in the input step
};

TEST_F(AiRace, EarlyLevelsRaceFewWeakOpponentsInTwoRows) {
    engine::Random::Shared().Seed(3);
    SetUpRace(3, 1);
    const std::vector<CarControllerAI*> ai = Opponents();
    ASSERT_EQ(ai.size(), 3u);
    const engine::Vector3 start = Map().startPos;
    for (size_t i = 0; i < ai.size(); ++i) {
        EXPECT_EQ(ai[i]->AILevel, u'D');
        EXPECT_GE(ai[i]->carItem.ID, 1);
        EXPECT_LE(ai[i]->carItem.ID, 6);
        EXPECT_EQ(ai[i]->originPos, field::TwoRowSlot(start, static_cast<int>(i)));
        EXPECT_FLOAT_EQ(ai[i]->transform().position().x, ai[i]->originPos.x);
        EXPECT_FLOAT_EQ(ai[i]->transform().position().z, ai[i]->originPos.z);
        EXPECT_EQ(ai[i]->roadCornerIndex, 1);
        EXPECT_FLOAT_EQ(ai[i]->roadMaxSpeed,
                        CarControllerAI::HandicappedSpeed(ai[i]->carItem.Speed, 3));
        EXPECT_FALSE(ai[i]->AiSuperStart);
    }
    EXPECT_EQ(Hub().aiNames.size(), 3u);
    EXPECT_EQ(Hub().MultiRank, 1);
    EXPECT_EQ(Map().multiCars.size(), 4u);
    // The HUD is handed every opponent but marks none of them.
    auto* hud = game::UIManager::Instance().GetPanel<game::GamePanel>(PanelType::GamePanel);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->tips.empty());
}

// From level 8 every car, the player's included, starts on one of the three lanes, and its
// respawn origin is the slot it was dealt, on the road.
TEST_F(AiRace, FromLevelEightTheCarsAreDealtLaneSlotsThatAreAlsoTheirOrigins) {
    engine::Random::Shared().Seed(5);
    SetUpRace(30, 45);
    const std::vector<CarControllerAI*> ai = Opponents();
    const float w = Map().roadCornerList.front().roadWidth;
    ASSERT_EQ(static_cast<int>(ai.size()), field::OpponentCount(w, 30));
    std::set<float> xs;
    const engine::Vector3 start = Map().startPos;
    for (auto& car : Map().multiCars) {
        const engine::Vector3 p = car->transform().position();
        xs.insert(p.x);
        const int k = static_cast<int>(std::lround((p.x - start.x) / field::kSlotSpacing));
        EXPECT_FLOAT_EQ(p.z, field::LaneZ(k, w));
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(p + engine::Vector3(0, 1, 0), {0, -1, 0}, hit, 500,
                                             engine::LayerMask::GetMask({"Road"})))
            << "slot at x " << p.x << " is off the road";
    }
    EXPECT_EQ(xs.size(), ai.size() + 1);
    std::multiset<char16_t> letters;
    for (CarControllerAI* car : ai) {
        EXPECT_FLOAT_EQ(car->originPos.x, car->transform().position().x);
        EXPECT_FLOAT_EQ(car->originPos.z, car->transform().position().z);
        EXPECT_GE(car->carItem.ID, 40);
        EXPECT_LE(car->carItem.ID, 49);
        letters.insert(car->AILevel);
    }
    // Difficulty 3: ten letters "AABBBCCCCC", drawn without replacement.
    EXPECT_LE(letters.count(u'A'), 2u);
    EXPECT_LE(letters.count(u'B'), 3u);
    EXPECT_EQ(letters.count(u'S') + letters.count(u'D'), 0u);
}

TEST_F(AiRace, StartBoostsBeginAtLevelFourteenForTheStrongLetters) {
    Profile().multleveldifficulty = 5;  // "SSSAAAAAAB"
    for (int level : {13, 14, 15}) {
        SetUpRace(level);
        for (CarControllerAI* ai : Opponents()) {
            const bool boosts = level >= 14 && ai->AILevel == u'S';
            const bool never = level == 13 || ai->AILevel == u'B';
            if (boosts || never) {
                EXPECT_EQ(ai->AiSuperStart, boosts) << "level " << level;
            }
        }
        Map().OnExit();
        EXPECT_TRUE(Map().aiCarList.empty());
    }
}

// The opponents are named from the name list, the generated "玩家" names last.
TEST_F(AiRace, OpponentsAreNamedFromTheNameListAndGeneratedNamesComeLast) {
    ASSERT_GT(game::NameCreater::nameList.size(), 100u) << "the scene's name service read the list";
    engine::LogCapture log;
    SetUpRace(30, 45);
    const std::vector<CarControllerAI*> ai = Opponents();
    const std::vector<std::string>& names = Hub().aiNames;
    ASSERT_EQ(names.size(), ai.size());
    const size_t generated = ai.size() / 2;
    const std::vector<std::string>& list = game::NameCreater::nameList;
    for (size_t i = 0; i < ai.size(); ++i) {
        EXPECT_EQ(ai[i]->aiName, names[i]);
        const bool fromList = std::find(list.begin(), list.end(), names[i]) != list.end();
        EXPECT_EQ(fromList, i < ai.size() - generated) << names[i];
        EXPECT_EQ(names[i].rfind("玩家", 0) == 0, i >= ai.size() - generated) << names[i];
    }
    EXPECT_FALSE(log.Contains("name list holds"));
}

// Up to level race 5 a death in a race against AI cars puts the car back at once, free and
// without an offer; from 6 on the revive offer opens. The kill plane kills once: its contact is
// done with the car that fell, even when that car is back on the road at once.
TEST_F(AiRace, UpToLevelFiveADeathOnTheKillPlaneIsPutBackOnceForFree) {
    engine::FakeJavaSdk sdk({"rux.ADS.ExApi", "rux.APP.ExApi", "rux.CFG.Api"});
    sdk.SetStaticField("rux.CFG.Api", "shield", "false");
    sdk.Returns("rux.ADS.ExApi", "ADTags", "[]");
    engine::GameObject& plane = world.scene().CreateObject("PlaneEnd");
    plane.AddComponent<game::PlaneEnd>();
    auto& hud = *game::UIManager::Instance().GetPanel<game::GamePanel>(PanelType::GamePanel);
    for (const auto& [level, free] : {std::pair{5, true}, std::pair{6, false}}) {
        SetUpRace(level);
        game::CarController& car = *Hub().gameCarParent->GetComponent<game::CarController>();
        for (double t = 0; !car.isStart && t < 3; t += world.kFrame)
            world.Frame();
        ASSERT_TRUE(car.isStart);
        driving = false;
        const engine::Vector3 on = car.transform().position();
        car.transform().setPosition({on.x, -20, on.z});
        engine::LogCapture log;
        engine::Collision touch;
        touch.gameObject = &plane;
        car.OnCollisionEnter(touch);
        size_t deaths = 0;
        for (const auto& line : log.Lines())
            deaths += line.text.find("失败，死亡") != std::string::npos;
        EXPECT_EQ(deaths, 1u) << "level " << level;
        world.Frame();
        EXPECT_EQ(car.isDie, !free) << "level " << level;
        EXPECT_EQ(hud.ContinueShown(), !free) << "level " << level;
        EXPECT_EQ(car.continueTimes, free ? 2 : 1) << "level " << level;
        if (free) {
            EXPECT_GE(car.transform().position().y, 0) << "back on the road";
            world.Run(2);  // the flashes, then it drives again
            EXPECT_TRUE(car.isStart);
            EXPECT_TRUE(car.gameObject().activeSelf());
        }
        hud.OnExit();
        Map().OnExit();
        game::race_exit::BackToMainScreen();
        world.Run(0.5);
    }
}

// The car turned off the road at level 3 is put back at once, and the driver lets go of the
// button there as at a revive: a button left down would swallow the next press, so that the
// car ran off the road at every corner and was put back for ever.
TEST_F(AiRace, UpToLevelFiveTheDriverLetsGoOfTheButtonAtAPutBack) {
    bot.crashFirst = true;
    bot.collect = false;
    driving = true;
    ASSERT_TRUE(bot.Start(3, 50));
    for (double t = 0; !bot.Done() && t < 200; t += 0.5)
        world.Run(0.5);
    EXPECT_EQ(bot.result().outcome, game::BotRace::Outcome::Finished)
        << game::BotRace::Line(bot.result(), 0);
    EXPECT_EQ(bot.result().revives, 1);
}

// A push still pending when the race ends finds its opponent gone and does nothing.
TEST_F(AiRace, APushPendingAtTheRaceEndIsDropped) {
    SetUpRace(30);
    Opponents().front()->GetHit({0, 0, 0}, 2, true);
    Map().OnExit();
    world.Run(0.2);
    EXPECT_TRUE(Map().aiCarList.empty());
}

// Quitting after the car crossed the line counts no failure: its win is on the way.
TEST_F(AiRace, TheQuitDialogAfterTheFinishCountsNoFailure) {
    SetUpRace(30);
    engine::PlayerPrefs::SetInt("SuccessCount", 2);
    Hub().gameCarParent->GetComponent<game::CarController>()->isFinish = true;
    auto& hud = *game::UIManager::Instance().GetPanel<game::GamePanel>(PanelType::GamePanel);
    hud.MultiCloseBtnClick();
    world.Run(0.3);
    hud.MultiPanelOkBtnClick();
    world.Run(0.5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount", 0), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SuccessCount", 0), 2);
    // Before the finish the same dialog counts the failure.
    Hub().gameCarParent->GetComponent<game::CarController>()->isFinish = false;
    hud.MultiCloseBtnClick();
    world.Run(0.3);
    hud.MultiPanelOkBtnClick();
    world.Run(0.5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SuccessCount", 0), 0);
}

TEST_F(AiRace, TheStreakMovesUpAndDownAndAFailKeepsIt) {
    game::GameData& p = Profile();
    p.multLevelFinishTimes = 0;
    p.multleveldifficulty = 4;
    const int places[] = {1, 2, 3};
    const int streaks[] = {1, 2, -1};
    for (int i = 0; i < 3; ++i) {
        Result().ChallengeSuccess(places[i]);
        EXPECT_EQ(p.multLevelFinishTimes, streaks[i]) << "after place " << places[i];
    }
    EXPECT_EQ(p.multleveldifficulty, 3);
    Result().ChallengeSuccess(5);
    EXPECT_EQ(p.multLevelFinishTimes, -2);
    Result().ChallengeFail();
    EXPECT_EQ(p.multLevelFinishTimes, -2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FailCount", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SuccessCount", 0), 0);
}

// The counts of results stop at the largest integer, and one that does not read is kept aside
// and counts from 0, at a result and when a race's walls read it.
TEST_F(AiRace, ResultCountsStopAtTheLargestIntegerAndDamagedOnesAreKeptAside) {
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("FailCount", INT_MAX);
    Result().ChallengeFail();
    EXPECT_EQ(PlayerPrefs::GetInt("FailCount"), INT_MAX);
    PlayerPrefs::SetInt("SuccessCount", INT_MAX);
    Result().ChallengeSuccess(1);
    EXPECT_EQ(PlayerPrefs::GetInt("SuccessCount"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("FailCount"), 0);

    PlayerPrefs::SetString("FailCount", "x");
    Result().ChallengeFail();
    EXPECT_EQ(PlayerPrefs::GetInt("FailCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("FailCount.damaged"), "x");
    PlayerPrefs::SetFloat("SuccessCount", 2.5f);
    SetUpRace(35);
    EXPECT_EQ(PlayerPrefs::GetInt("SuccessCount", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("SuccessCount.damaged"), "2.5");
}

TEST_F(AiRace, RewardsByPlaceAreTakenOnceAsCollectAdOrPurchase) {
    struct Case {
        int place, times, paid;
    } cases[] = {{1, 1, 5}, {2, 3, 9}, {3, 5, 5}, {1, 3, 15}, {1, 5, 25}, {4, 1, 0}};
    for (const Case& c : cases) {
        Hub().rankNameList = {"a", "b", "c", "d"};
        Result().ChallengeSuccess(c.place);
        EXPECT_EQ(Result().rewardDiamondNum, game::RankItem::DiamondsOf(c.place));
        const double before = Profile().diamondsNum.ToDouble();
        if (c.times == 1) Result().RewardBtnClick();
        if (c.times == 3) Result().DoubleBtnClick();
        if (c.times == 5) Result().PayForReward();
        for (int i = 0; i < 3; ++i)
            world.Frame();
        EXPECT_EQ(Profile().diamondsNum.ToDouble() - before, c.paid)
            << "place " << c.place << " x" << c.times;
        EXPECT_EQ(Result().shown(), MultiResultPanel::Shown::None);
        // A second press after the way back pays nothing.
        Result().RewardBtnClick();
        EXPECT_EQ(Profile().diamondsNum.ToDouble() - before, c.paid);
    }
}

// Beside the store's row a fail card names no reward; beside the try car's it shows "x0" and
// grows by the line. A win after either names its reward on the listed card.
TEST_F(AiRace, AFailCardShowsTheRewardLineOnlyBesideTheTryCarsRow) {
    game::HuaWeiVipController& vip = *game::HuaWeiVipController::ins();
    MultiResultPanel& r = Result();
    const auto height = [&r] { return r.card->sizeDelta().y; };
    for (bool store : {true, false}) {
        vip.IsOpenVIP = store;
        r.ChallengeFail();
        EXPECT_EQ(r.rewardDiamondObj->activeSelf(), !store) << store;
        EXPECT_FLOAT_EQ(height(), r.shortHeight + (store ? 0 : r.rewardLineHeight)) << store;
        r.MainBtnClick();
        r.ChallengeSuccess(1);
        EXPECT_TRUE(r.rewardDiamondObj->activeSelf()) << store;
        EXPECT_EQ(r.rewardDiamondTxt->text(), "x5");
        EXPECT_FLOAT_EQ(height(), r.listedHeight);
        r.RewardBtnClick();
    }
    vip.IsOpenVIP = true;
}

// A place that pays nothing (4th of 6) offers nothing to collect and, as a fail, names no
// reward of 0 beside the store's row: the way back leaves it, and its card ends under the rows
// its race can fill, a gap above what follows them. A paying place after it has its line, its
// collect and room for the whole list again.
TEST_F(AiRace, APlaceThatPaysNothingLeavesByTheWayBackOnACardThatFitsItsRace) {
    game::HuaWeiVipController& vip = *game::HuaWeiVipController::ins();
    MultiResultPanel& r = Result();
    const auto top = [](const engine::Ref<engine::GameObject>& o) {
        return engine::RectTransform::Of(*o)->WorldRect().yMax();
    };
    const auto bottom = [](const engine::Ref<game::RankItem>& row) {
        return row->recttrans->WorldRect().yMin();
    };
    const auto shown = [](const auto& part) { return part->gameObject().activeSelf(); };
    const double diamonds = Profile().diamondsNum.ToDouble();
    for (bool store : {true, false}) {
        vip.IsOpenVIP = store;
        Hub().aiNames = {"a", "b", "c", "d", "e"};
        Hub().rankNameList = {"a", "b", "c", Hub().playName};
        r.ChallengeSuccess(4);
        EXPECT_EQ(r.rewardDiamondObj->activeSelf(), !store) << store;
        EXPECT_FALSE(shown(r.rewardBtn)) << store;
        EXPECT_FALSE(shown(r.doubleBtn)) << store;
        EXPECT_FALSE(r.payRewardBtn->activeSelf()) << store;
        EXPECT_TRUE(shown(r.mainBtn)) << store;
        const float gap = bottom(r.rankItems[5]) - top(store ? r.pay : r.rewardDiamondObj);
        EXPECT_GT(gap, 16) << store;
        EXPECT_LT(gap, 48) << store;
        r.MainBtnClick();
        EXPECT_EQ(r.shown(), MultiResultPanel::Shown::None);
        EXPECT_EQ(Profile().diamondsNum.ToDouble(), diamonds);
    }
    vip.IsOpenVIP = true;

    r.ChallengeSuccess(2);
    EXPECT_TRUE(r.rewardDiamondObj->activeSelf());
    EXPECT_EQ(r.rewardDiamondTxt->text(), "x3");
    EXPECT_TRUE(shown(r.rewardBtn));
    EXPECT_FALSE(shown(r.mainBtn));
    EXPECT_FLOAT_EQ(r.card->sizeDelta().y, r.listedHeight);
    EXPECT_GT(bottom(r.rankItems[9]), top(r.rewardDiamondObj));
}

TEST_F(AiRace, RowsShowTheFinishersInTurnAndALateFinisherFillsItsOwnRow) {
    auto& rows = Result().rankItems;
    ASSERT_EQ(rows.size(), 10u);
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back("n" + std::to_string(i));
    Hub().rankNameList = names;  // more finishers than rows
    Result().ChallengeSuccess(2);
    EXPECT_TRUE(Hub().isDiaplayResult);
    EXPECT_TRUE(rows[0]->gameObject().activeSelf());
    EXPECT_FALSE(rows[1]->gameObject().activeSelf());
    world.Run(0.35);
    EXPECT_TRUE(rows[1]->gameObject().activeSelf());
    EXPECT_EQ(rows[1]->nameTxt->text(), "n1");
    EXPECT_EQ(rows[1]->rankTxt->text(), "第2名");
    EXPECT_EQ(rows[1]->diamondTxt->text(), "x3");
    EXPECT_FALSE(rows[9]->gameObject().activeSelf());
    // A late finisher fills its row before the list gets there.
    Result().DisplayAIRank(9, "late");
    EXPECT_TRUE(rows[8]->gameObject().activeSelf());
    EXPECT_EQ(rows[8]->nameTxt->text(), "late");
    EXPECT_FALSE(rows[8]->diamondObj->activeSelf());
    Result().DisplayAIRank(11, "beyond");  // no row: nothing
    world.Run(4);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i]->gameObject().activeSelf()) << "row " << i;
    EXPECT_EQ(rows[9]->nameTxt->text(), "n9");
}

// A wall across the road ahead of the field: the opponents press into it with road below them,
// so only the stall rule ends them, and each comes back on the road, not finished.
TEST_F(AiRace, AnOpponentWedgedWithRoadBelowDiesAndComesBackOnTheRoad) {
    engine::Random::Shared().Seed(9);
    SetUpRace(3, 1);
    const std::vector<CarControllerAI*> ai = Opponents();
    float ahead = 0;
    for (CarControllerAI* car : ai)
        ahead = std::max(ahead, car->transform().position().x);
    const engine::Vector3 start = Map().startPos;
    auto& wall = world.scene().CreateObject("Wall").AddComponent<engine::BoxCollider>();
    wall.transform().setPosition({ahead + 12, 1.5f, start.z});
    wall.setSize({1, 3, 60});
    std::vector<engine::Vector3> backAt;
    struct Restore {
        std::function<void(engine::GameObject&)> revive = game::track::AiRace().reviveOpponent;
        ~Restore() { game::track::AiRace().reviveOpponent = revive; }
    } restore;
    game::track::AiRace().reviveOpponent = [&](engine::GameObject& root) {
        backAt.push_back(root.transform().position());
        restore.revive(root);
        // Race set-up keeps where it put the opponent back.
        EXPECT_EQ(root.GetComponent<CarControllerAI>()->continuePos, backAt.back());
    };
    world.Run(3.5);  // the countdown
    const size_t before = backAt.size();
    world.Run(0.8);
    for (CarControllerAI* car : ai) {
        ASSERT_TRUE(car->isStart) << car->aiName;
        EXPECT_LT(car->transform().position().x, ahead + 12) << "through the wall";
        EXPECT_GE(car->transform().position().y, -0.1f) << "road below";
    }
    world.Run(CarControllerAI::kStallGrace + 1.5);
    EXPECT_GE(backAt.size(), before + ai.size());
    for (const engine::Vector3& p : backAt) {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(p + engine::Vector3(0, 1, 0), {0, -1, 0}, hit, 500,
                                             engine::LayerMask::GetMask({"Road"})));
    }
    for (CarControllerAI* car : ai)
        EXPECT_FALSE(car->isFinish);
    EXPECT_EQ(Hub().MultiRank, 1);
}

// Whole races: every opponent finishes, coming back onto the road after each death, and the
// places of all cars are 1 to n + 1 once each. ZORVAN_AI_RACES sets the races per level.
TEST_F(AiRace, WholeRacesEndWithEveryCarRankedOnce) {
    const char* env = std::getenv("ZORVAN_AI_RACES");
    const int perLevel = env ? std::max(1, std::atoi(env)) : 1;
    int offRoad = 0, respawns = 0, completed = 0, stuck = 0;
    // The real respawn, watched: where each opponent comes back.
    struct Restore {
        std::function<void(engine::GameObject&)> revive = game::track::AiRace().reviveOpponent;
        ~Restore() { game::track::AiRace().reviveOpponent = revive; }
    } restore;
    game::track::AiRace().reviveOpponent = [&](engine::GameObject& root) {
        ++respawns;
        const engine::Vector3 p = root.transform().position();
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(p + engine::Vector3(0, 1, 0), {0, -1, 0}, hit, 500,
                                      engine::LayerMask::GetMask({"Road"})))
            ++offRoad;
        restore.revive(root);
    };
    for (int level : {8, 30, 300}) {
        for (int race = 0; race < perLevel; ++race) {
            engine::Random::Shared().Seed(static_cast<uint32_t>(level * 100 + race));
            bot.drive = true;
            bot.collect = false;
            driving = true;
            ASSERT_TRUE(bot.Start(level, 50));
            double t = 0;
            auto allDone = [&] {
                if (Map().aiCarList.empty() || !bot.Done()) return false;
                for (CarControllerAI* ai : Opponents())
                    if (!ai->isFinish) return false;
                return true;
            };
            while (!allDone() && t < 240)
                world.Run(0.5), t += 0.5;
            if (!allDone()) {
                auto* player = Hub().gameCarParent->GetComponent<game::CarController>();
                const engine::Vector3 pp = player->transform().position();
                std::string state =
                    "bot outcome " + std::to_string(static_cast<int>(bot.result().outcome)) +
                    " scale " + std::to_string(engine::Time::timeScale()) + " revives " +
                    std::to_string(bot.result().revives) + " player at " + std::to_string(pp.x) +
                    "," + std::to_string(pp.z) + " state " +
                    std::to_string(static_cast<int>(player->carState)) + " canmove " +
                    std::to_string(player->isCanMove) + " start " + std::to_string(player->isStart);
                for (CarControllerAI* ai : Opponents()) {
                    const engine::Vector3 p = ai->transform().position();
                    state += "\n" + ai->aiName + " at " + std::to_string(p.x) + "," +
                             std::to_string(p.y) + "," + std::to_string(p.z) + " state " +
                             std::to_string(static_cast<int>(ai->carState)) + " start " +
                             std::to_string(ai->isStart) + " active " +
                             std::to_string(ai->gameObject().activeSelf()) + " corner " +
                             std::to_string(ai->roadCornerIndex) + " speed " +
                             std::to_string(ai->curMoveSpeed) + " yaw " +
                             std::to_string(ai->transform().eulerAngles().y) + " canmove " +
                             std::to_string(ai->isCanMove) + " roadNum " +
                             std::to_string(ai->roadNum) + " C " +
                             std::to_string(ai->roadCorner.insidePoint.x) + "," +
                             std::to_string(ai->roadCorner.insidePoint.z) + " t" +
                             std::to_string(ai->roadCorner.turnCornerType) + " w" +
                             std::to_string(ai->roadCorner.roadWidth);
                }
                ADD_FAILURE() << "level " << level << " race " << race << ": " << state;
                ++stuck;
                // Leave the stuck race as the HUD's quit would, and go on with the next.
                Hub().gameCarParent->GetComponent<game::CarController>()->GameOver();
                if (auto* hud = game::UIManager::Instance().GetPanel(PanelType::GamePanel))
                    hud->OnExit();
                Map().OnExit();
                game::race_exit::BackToMainScreen();
                world.Run(0.5);
                continue;
            }
            // A player who died without a revive takes no place; the opponents take the rest.
            auto* player = Hub().gameCarParent->GetComponent<game::CarController>();
            std::vector<int> ranks;
            if (player->isFinish) ranks.push_back(player->rank);
            for (CarControllerAI* ai : Opponents())
                ranks.push_back(ai->rank);
            std::sort(ranks.begin(), ranks.end());
            for (size_t i = 0; i < ranks.size(); ++i)
                EXPECT_EQ(ranks[i], static_cast<int>(i) + 1) << "level " << level;
            ++completed;
            EXPECT_EQ(Hub().rankNameList.size(), ranks.size());
            Result().MainBtnClick();
            world.Run(0.5);
            EXPECT_TRUE(Map().aiCarList.empty());
        }
    }
    EXPECT_EQ(offRoad, 0) << "of " << respawns << " respawns";
    EXPECT_EQ(stuck, 0);
    std::printf("AI races: %d completed, %d not ended, %d respawns, %d off the road\n", completed,
                stuck, respawns, offRoad);
}

// How far apart two rotations given as Euler angles are, in degrees, each angle wrapped.
float DegreesApart(const engine::Vector3& a, const engine::Vector3& b) {
    float most = 0;
    for (int i = 0; i < 3; ++i)
        most = std::max(most, std::abs(std::remainder(a[i] - b[i], 360.0f)));
    return most;
}

// A car that dies mid-drift in a race against AI cars comes back with its body straight, as in
// a level race: the revive of both modes sets the lean of the drift back.
TEST_F(AiRace, ARevivedCarThatDiedMidDriftStandsStraight) {
    engine::GameObject& plane = world.scene().CreateObject("PlaneEnd");
    plane.AddComponent<game::PlaneEnd>();
    SetUpRace(3);
    game::CarController& car = *Hub().gameCarParent->GetComponent<game::CarController>();
    for (double t = 0; !car.isStart && t < 3; t += world.kFrame)
        world.Frame();
    ASSERT_TRUE(car.isStart);
    driving = false;
    ASSERT_TRUE(car.OnPress());
    world.Run(0.4);
    engine::Transform& box = car.carBox->transform();
    engine::Transform& model = car.carFBXRoot->transform();
    ASSERT_GT(DegreesApart(box.localEulerAngles(), {0, 0, 0}), 5) << "the drift leans the body";

    const engine::Vector3 on = car.transform().position();
    car.transform().setPosition({on.x, -20, on.z});
    engine::Collision touch;
    touch.gameObject = &plane;
    car.OnCollisionEnter(touch);
    world.Run(1);  // back at once (a free revive), flashing before it drives again
    ASSERT_FALSE(car.isDie);
    EXPECT_LT(DegreesApart(box.localEulerAngles(), {0, 0, 0}), 0.5f);
    EXPECT_LT(DegreesApart(model.localEulerAngles(), car.startRotate), 0.5f);
}

}  // namespace
