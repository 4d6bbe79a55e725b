/*
 * Exercises the race hub as the link between dispatched events, UI panels, the player's profile
 * and the car models, and checks the tick arithmetic behind its speed boosts. The fixture builds a
 * scene with a grid, a profile and a hub; its tests then call the hub directly or send events
 * through the static dispatcher, and read the outcome from recording panels, the profile or the
 * preferences store. Asking for a panel loads it if it is missing, so checks that a panel is
 * absent have to come before the first request for it. The table of boost end times needs no
 * scene, since it hands its own current time to static functions.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/java/FakeJavaSdk.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/services/EventNames.h"
#include "tests/game/scene/profile/ProfileWorld.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

// Ticks in one second. The 64-bit type matters: a day, 86'400 * kSecond, is 864,000,000,000 ticks
// and would not fit in 32 bits.
constexpr int64_t kSecond = 10'000'000;

// The two pointers refer to objects living in the world's scene, so they are valid only while
// those objects are. A test that destroys the hub must not use `hub` afterwards.
class HubTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.AddGrid();
        data = &world.AddProfile();
        hub = &world.AddHub();
        world.Frames(1);
    }
    ProfileWorld world;
    GameData* data = nullptr;
    GameController* hub = nullptr;
};

TEST_F(HubTest, CreationOpensTheMainScreenAndPreloadsTheTasks) {
    EXPECT_EQ(Main()->entered, 1);
    EXPECT_TRUE(UIManager::Instance().IsGetPanel(PanelType::TaskPanel));
    EXPECT_EQ(hub->isGuide, 0);
    // The guide flag is taken from the store when a hub is created, which is why a second hub is
    // made to see the 1.
    PlayerPrefs::SetInt(profile_keys::kIsGuide, 1);
    EXPECT_EQ(world.AddHub().isGuide, 1);
}

TEST_F(HubTest, ListenersReachTheirPanels) {
    GameEventDispatcher& bus = GameController::EventDispatcher();
    bus.DispatchEvent(events::kUpdateCoin, 512.0);
    EXPECT_EQ(Main()->coin, 512.0);
    // The panel is fetched after the dispatch yet holds 512, so it was already there to receive
    // the event.
    auto* levelUp = UIManager::Instance().GetPanel<RecordingLevelUpPanel>(PanelType::LevelUpPanel);
    EXPECT_EQ(levelUp->coin, 512.0);
    // The result panel only hears of coins once a race has loaded it.
    EXPECT_FALSE(UIManager::Instance().IsGetPanel(PanelType::ResultPanel));
    auto* result = UIManager::Instance().GetPanel<RecordingResultPanel>(PanelType::ResultPanel);
    bus.DispatchEvent(events::kUpdateCoin, 600.0);
    EXPECT_EQ(result->coin, 600.0);

    bus.DispatchEvent(events::kOutputSpeed, *engine::Decimal::Parse("12.5"));
    EXPECT_EQ(Main()->speed.ToString(), "12.5");

    const LevelData& first = *SlotManager::Instance()->GetLevelDataById(1);
    const LevelData& second = *SlotManager::Instance()->GetLevelDataById(2);
    // Three points more than level 1 asks for: the player reaches level 2, the surplus of 3
    // carries over, and the main screen shows it against level 2's own requirement.
    bus.DispatchEvent(events::kGetExp, first.levelup_exp + 3);
    EXPECT_EQ(data->currentUserLevel, 2);
    EXPECT_EQ(Main()->level, 2);
    EXPECT_EQ(Main()->exp, 3);
    EXPECT_EQ(Main()->levelUpExp, second.levelup_exp);

    bus.DispatchEvent(events::kUpdateMission, 7);
    auto* tasks = UIManager::Instance().GetPanel<RecordingTaskPanel>(PanelType::TaskPanel);
    EXPECT_EQ(tasks->lastCode, 7);
}

TEST_F(HubTest, TryCarOfferFromTheThirdLossInARow) {
    GameEventDispatcher& bus = GameController::EventDispatcher();
    for (int fails : {0, 2}) {
        hub->normalFailTimes = fails;
        bus.DispatchEvent(events::kTriggerTryCar);
    }
    // Checked before GetPanel below, which would load the panel and hide a wrongly made offer.
    EXPECT_FALSE(UIManager::Instance().IsGetPanel(PanelType::TryCarPanel));
    hub->normalFailTimes = 3;
    bus.DispatchEvent(events::kTriggerTryCar);
    auto* offer = UIManager::Instance().GetPanel<RecordingTryCarPanel>(PanelType::TryCarPanel);
    EXPECT_EQ(offer->triggered, 1);
}

TEST_F(HubTest, ADestroyedHubStopsListening) {
    world.scene.DestroyImmediate(*hub);
    // The profile is still alive here, so experience staying at 0 shows that the hub's handler is
    // gone, not its target.
    GameController::EventDispatcher().DispatchEvent(events::kGetExp, 500);
    EXPECT_EQ(data->currentUserHadExp, 0);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

// A car row's model template is "Cars/" + path + "/" + path. A row without a template is still
// chosen, and the models on show stay; UpdateGameCar changes nothing. The level-up panel has its
// own entry.
TEST_F(HubTest, CarTemplatesAndTheLevelUpEntry) {
    SlotManager& tables = *SlotManager::Instance();
    const CarItem& row = tables.GetCarItemById(7);
    EXPECT_EQ(GameController::LoadCarItem(row), "Cars/" + row.car_path + "/" + row.car_path);
    hub->UpdataCarPreView(row, false);
    engine::Transform& root = world.carRoot->transform();
    ASSERT_EQ(root.childCount(), 1u);
    engine::GameObject* shown = &root.GetChild(0)->gameObject();

    // A copy that keeps ID 8 and loses only its path: the hub's current car can then be told apart
    // from car 7, whose model stays on show.
    CarItem missing = tables.GetCarItemById(8);
    missing.car_path = "nocar";
    engine::LogCapture log;
    EXPECT_EQ(GameController::LoadCarItem(missing), "");
    EXPECT_TRUE(log.Contains("Cars/nocar/nocar"));
    hub->UpdataCarPreView(missing, false);
    EXPECT_EQ(hub->currentCarId, 8);
    ASSERT_EQ(root.childCount(), 1u);
    EXPECT_EQ(&root.GetChild(0)->gameObject(), shown);
    hub->UpdateGameCar();
    EXPECT_EQ(&root.GetChild(0)->gameObject(), shown);

    hub->DiaplayLevelUpPanel();
    auto* levelUp = UIManager::Instance().GetPanel<RecordingLevelUpPanel>(PanelType::LevelUpPanel);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->entered, 1);
}

TEST_F(HubTest, CarModelsFollowTheChosenCar) {
    auto* preview = world.preview->GetComponent<RecordingPreview>();
    auto* car = world.carRoot->GetComponent<CarController>();
    SlotManager& tables = *SlotManager::Instance();

    // Row 50's data under ID 51. The hub, the race car and the preview all end up with 50, so an
    // ID past that row is held at it.
    CarItem beyond = tables.GetCarItemById(50);
    beyond.ID = 51;
    hub->UpdataCarPreView(beyond, false);
    EXPECT_EQ(hub->currentCarId, 50);
    EXPECT_EQ(car->carItem.ID, 50);
    ASSERT_EQ(world.carRoot->transform().childCount(), 1u);
    EXPECT_EQ(world.carRoot->transform().GetChild(0)->gameObject().name(),
              tables.GetCarItemById(50).car_path + "(Clone)");
    EXPECT_EQ(preview->car.ID, 50);
    EXPECT_EQ(world.preview->transform().GetChild(0)->childCount(), 1u);

    hub->UpdataCarPreView(tables.GetCarItemById(7), true);  // a try car: race car only
    EXPECT_EQ(hub->currentCarId, 50);
    EXPECT_EQ(preview->car.ID, 50);
    EXPECT_EQ(car->carItem.ID, 7);
    // Still one child: the previous model is gone by the time the call returns, without waiting
    // for a frame.
    ASSERT_EQ(world.carRoot->transform().childCount(), 1u);
    engine::GameObject& model = world.carRoot->transform().GetChild(0)->gameObject();
    EXPECT_EQ(car->carFBXRoot.get(), &model);
    ASSERT_TRUE(car->DriftTrailRoot);
    model.transform().setLocalEulerAngles({0, 90, 0});
    // Two frames of 0.06 s make 0.12 s, just past the delay; one would stop short of it. The model
    // has to be turned before they run, because the angle is read when the delay ends.
    world.Frames(2, 0.06);  // "startRotate" fires 0.1 s later
    EXPECT_NEAR(car->startRotate.y, 90, 1e-3);
}

// The button and the badges are separate answers: one channel shows the button without badges. Tag
// 1 anywhere in the list opens both even with the switch off, while a list that does not parse
// opens neither. The last row's package type hides both, although its switch and its tag would
// allow them.
TEST_F(HubTest, AdGates) {
    struct Case {
        PackageType package;
        bool sdk;  // the SDK present, answering with the values below
        bool adOpen;
        const char* tags;
        const char* channel;
        bool shown;
        bool badges;
    } cases[] = {
        {PackageType::正常包, false, false, "", "", false, false},
        {PackageType::正常包, true, false, "[]", "huawei", false, false},
        {PackageType::正常包, true, true, "[]", "huawei", true, true},
        {PackageType::正常包, true, false, "[2,3]", "huawei", false, false},
        {PackageType::正常包, true, false, "[2,1]", "huawei", true, true},
        {PackageType::正常包, true, false, "not a list", "huawei", false, false},
        {PackageType::正常包, true, false, "[]", "vedovazo", true, false},
        {PackageType::评测包, true, true, "[1]", "vedovazo", false, false},
    };
    engine::GameObject& button = world.scene.CreateObject("AdButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tags) + " " + c.channel);
        // Rebuilt in each pass, so answers set for one row cannot leak into the next.
        std::optional<engine::FakeJavaSdk> sdk;
        if (c.sdk) {
            sdk.emplace(std::vector<std::string>{"rux.ADS.ExApi", "rux.APP.ExApi", "rux.CFG.Api"});
            // The field has the opposite sense of `adOpen`: "false" means that ads are open.
            sdk->SetStaticField("rux.CFG.Api", "shield", c.adOpen ? "false" : "true");
            sdk->Returns("rux.ADS.ExApi", "ADTags", c.tags);
            sdk->Returns("rux.APP.ExApi", "Channel", c.channel);
        }
        hub->packageType = c.package;
        // Starts in the opposite state, so a call that does nothing fails the row. The returned
        // value is also the opposite of the state the button is left in: true means hidden.
        button.SetActive(!c.shown);
        EXPECT_EQ(hub->AdObjActive(button), !c.shown);
        EXPECT_EQ(button.activeSelf(), c.shown);
        EXPECT_EQ(hub->GetAdBtnState(), c.badges);
    }
}

TEST_F(HubTest, FreeCarsAreQueuedForTheGrid) {
    hub->AddFreeCar(4, 2);
    hub->AddFreeCar(6, 1);
    // The counts add up, 4 + 6, while the box type is the one given by the last call.
    EXPECT_EQ(hub->freeCarCount, 10);
    EXPECT_EQ(SlotPanel::Instance()->adCarBoxType(), 1);
}

TEST(Boost, EndTimeFromEachStoredValue) {
    const int64_t now = engine::DateTime(2025, 3, 7, 12, 0, 0).Ticks();
    const std::string running = std::to_string(now + 40 * kSecond);
    const std::string past = std::to_string(now - 40 * kSecond);
    // A grant extends a running boost from its stored end and otherwise starts from now: with 40 s
    // left, 150 s more gives 190 s, but an end 40 s ago gives 150 s, not 110 s. An end equal to
    // now no longer runs. Text that is no valid date counts as no boost, which also keeps the
    // addition from overflowing on values near the 64-bit limit. With 86,300 s left, the sum of
    // 86,450 s is cut to 86,400 s.
    struct Case {
        std::string stored;
        bool runs;
        int64_t end;  // after 150 s more
    } cases[] = {
        {"", false, now + 150 * kSecond},
        {past, false, now + 150 * kSecond},
        {"soon", false, now + 150 * kSecond},
        {"99999999999999999999999", false, now + 150 * kSecond},
        {running, true, now + 190 * kSecond},
        {" " + running + " ", true, now + 190 * kSecond},
        {std::to_string(now), false, now + 150 * kSecond},
        {"9223372036854775000", false, now + 150 * kSecond},  // beyond the last date
        // Grants stop a day ahead of now, whatever the stored end says.
        {std::to_string(now + 86'300 * kSecond), true, now + 86'400 * kSecond},
        {std::to_string(engine::DateTime::kMaxTicks - kSecond), true, now + 86'400 * kSecond},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameController::BoostRuns(c.stored, now), c.runs) << c.stored;
        EXPECT_EQ(GameController::ExtendBoost(c.stored, now, 150), c.end) << c.stored;
    }
}

TEST_F(HubTest, BoostsAddUpInTheStore) {
    // The exact comparisons below rely on the game's time standing still between frames, so both
    // grants count from this same moment.
    const int64_t now = GameData::NowTicks();
    EXPECT_FALSE(hub->up2RateSpeed());
    hub->AddupSpeedTime();
    hub->AddupSpeedTime();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kUp2RateSpeedTarget),
              std::to_string(now + 300 * kSecond));
    // Stored under its own key, so the two boosts run side by side and neither lengthens the
    // other.
    hub->Addup5SpeedTime();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kUp5RateSpeedTarget),
              std::to_string(now + 60 * kSecond));
    EXPECT_TRUE(hub->up2RateSpeed());
    EXPECT_TRUE(hub->up5RateSpeed());
    // A minute and a second of the run later.
    world.Frames(1, 61);
    // Of the 300 s, 239 s are left; the 60 s boost ended one second ago.
    EXPECT_TRUE(hub->up2RateSpeed());
    EXPECT_FALSE(hub->up5RateSpeed());
}

}  // namespace
}  // namespace game::testing
