#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/preview/PreviewWindow.h"
#include "game/track/road/MapCreater.h"
#include "tests/game/scene/GameWorld.h"

namespace {

// A returning player with a grid of four cars, of whom a reload must lose nothing.
void Prepare(const std::filesystem::path& folder) {
    auto store = engine::KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetInt("FirstStart", 1);
    store->SetString("Zorvan_UserData", "5-0-0-7-4");
    store->SetString("planeInfo", "5-10-3-0");
    store->SetInt("maxCarLevel", 10);
    store->Save();
}

// The garage preview's camera draws the showroom into the main screen's window.
bool GarageWindowDrawn(const engine::Scene& scene) {
    auto* window = scene.FindObjectOfType<game::PreviewWindow>(true);
    auto* camera = window ? window->gameObject().GetComponent<engine::Camera>() : nullptr;
    return camera && camera->enabled();
}

game::MapCreater* Map() {
    game::GameController* hub = game::GameController::Instance();
    return hub ? hub->mapCreater.get() : nullptr;
}

// The process-wide road of the test mode starts unset, as in a new process.
class RoadTestMode : public ::testing::Test {
  protected:
    void SetUp() override { game::MapCreater::_RoadID = -1; }
    void TearDown() override { game::MapCreater::_RoadID = -1; }
    game_test::GameWorld w;
};

// A reload builds the whole game again: new managers, the grid filled again from the saved
// record, the profile's values as they were saved; the autosave then keeps them.
TEST_F(RoadTestMode, AReloadBuildsTheGameAgainAndLosesNoCar) {
    Prepare(w.profileFolder());
    ASSERT_TRUE(w.Start());
    w.Run(1.1);
    engine::Ref<game::GameData> before(game::GameData::Instance());
    const std::vector<int> cars = game::SlotPanel::Instance()->StoredSlotLevels();
    ASSERT_EQ(cars, (std::vector<int>{5, 10, 3, 0}));

    w.scene().RequestReload();
    w.Frame();
    EXPECT_FALSE(before);  // the old profile component went with the old scene
    ASSERT_NE(game::GameData::Instance(), nullptr);
    ASSERT_NE(game::SlotPanel::Instance(), nullptr);
    EXPECT_EQ(game::SlotPanel::Instance()->StoredSlotLevels(), cars);
    EXPECT_EQ(game::GameData::Instance()->diamondsNum, engine::Decimal(7));
    EXPECT_TRUE(w.Main().gameObject().activeInHierarchy());
    w.Run(2.1);
    EXPECT_EQ(w.store().GetString("planeInfo"), "5-10-3-0");
    EXPECT_EQ(Map()->m_roadData, nullptr);  // no test mode: no road until a race
    EXPECT_TRUE(GarageWindowDrawn(w.scene()));
}

// The test mode shows road 1, then (10 s later, after a reload) road 2, then road 3, from
// above over hidden panels, starting no race.
TEST_F(RoadTestMode, ShowsRoadAfterRoadTenSecondsEachThroughReloads) {
    Prepare(w.profileFolder());
    game::GameSceneOptions options;
    options.roadTest = 1;
    ASSERT_TRUE(w.Start(options, false));
    engine::Ref<game::MapCreater> first(Map());
    ASSERT_TRUE(first && first->m_roadData);
    EXPECT_EQ(first->m_roadData->ID, 1);
    EXPECT_FALSE(first->roadObjs.empty());
    engine::GameObject* panels = w.scene().Find("Canvas/Panel");
    ASSERT_TRUE(panels && panels->GetComponent<engine::CanvasGroup>());
    EXPECT_EQ(panels->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    engine::Camera* camera = engine::Camera::main(&w.scene());
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->transform().position().y, 100);
    EXPECT_NEAR(camera->transform().forward().y, -1, 1e-3);
    EXPECT_FALSE(game::UIManager::Instance().IsGetPanel(game::PanelType::GamePanel) &&
                 game::UIManager::Instance()
                     .GetPanel(game::PanelType::GamePanel)
                     ->gameObject()
                     .activeSelf());

    w.Run(9.8);
    EXPECT_TRUE(first);
    // Nothing of the hidden main screen is drawn over the road, its garage window neither.
    EXPECT_FALSE(GarageWindowDrawn(w.scene()));
    w.Run(0.3);
    EXPECT_FALSE(first);
    ASSERT_NE(Map(), nullptr);
    ASSERT_NE(Map()->m_roadData, nullptr);
    EXPECT_EQ(Map()->m_roadData->ID, 2);
    EXPECT_EQ(game::MapCreater::_RoadID, 2);
    EXPECT_EQ(game::SlotPanel::Instance()->StoredSlotLevels(), (std::vector<int>{5, 10, 3, 0}));
    w.Run(10);
    EXPECT_EQ(Map()->m_roadData->ID, 3);
    EXPECT_FALSE(GarageWindowDrawn(w.scene()));
    EXPECT_EQ(w.store().GetString("planeInfo"), "5-10-3-0");
}

// No race runs in the test mode: a new player's car standing idle by a road (roads 1 and 3 have
// it fall off) ends no race, so neither the race's fail report nor the tutorial's fail step
// fires. The configuration applied in the first build stays synced through the reloads, so what
// waits for it in a later build runs at once.
TEST_F(RoadTestMode, NothingOfARacesEndFiresAndTheConfigurationStaysSynced) {
    engine::LogCapture log;
    game::GameSceneOptions options;
    options.roadTest = 1;
    ASSERT_TRUE(w.Start(options, false));
    w.Run(25);
    ASSERT_EQ(Map()->m_roadData->ID, 3);
    EXPECT_FALSE(log.Contains("LevelFail"));
    EXPECT_FALSE(log.Contains("失败，死亡"));
    int released = 0;
    game::RuxCfg::WaitForData([&released] { ++released; });
    EXPECT_EQ(released, 1);
}

}  // namespace
