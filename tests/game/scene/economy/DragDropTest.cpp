#include <gtest/gtest.h>

#include "GridWorld.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace game::testing {
namespace {

class Drops : public GridWorld {
  public:
    Drops() : GridWorld("2-2-5-0") { profile->maxCarLevel = 5; }
};

TEST_F(Drops, MergeOfTwoLevelTwoCarsShowsLevelThreeAfterTheWait) {
    const int exp = Row(2).Merge_Exp;
    ASSERT_TRUE(DragCells(0, 1));
    // At the drop: the dragged car is gone, the target still shows level 2 and the events are out.
    EXPECT_EQ(Levels(), (std::vector<int>{-1, 2, 5, -1}));
    EXPECT_TRUE(Cell(1).isCombining);
    EXPECT_EQ(missions, (std::vector<int>{3, 1}));
    EXPECT_EQ(exps, (std::vector<int>{exp}));
    EXPECT_FALSE(StartButtonInteractable());
    EXPECT_EQ(sounds, (std::vector<std::string>{"Merge"}));
    Seconds(0.3);
    EXPECT_EQ(Cell(1).GetItemId(), 2);
    Seconds(0.15);
    EXPECT_EQ(Levels(), (std::vector<int>{-1, 3, 5, -1}));
    EXPECT_FALSE(Cell(1).isCombining);
    EXPECT_TRUE(StartButtonInteractable());
    EXPECT_EQ(Stored(), "0-3-5-0");
    EXPECT_EQ(newHighestCars, 0);  // below the highest car reached
    ASSERT_FALSE(speedEvents.empty());
    EXPECT_EQ(speedEvents.back(), Row(3).OutputGold_second + Row(5).OutputGold_second);
}

TEST_F(Drops, TheMergedCarIsStoredAtTheDrop) {
    ASSERT_TRUE(DragCells(0, 1));
    // A run killed now restarts with the merged car and without the dragged one.
    EXPECT_EQ(Stored(), "0-3-5-0");
}

class NewHighest : public GridWorld {
  public:
    NewHighest() : GridWorld("3-3-0-0", 3) {}
};

TEST_F(NewHighest, AMergeToANewHighestCarStoresTheCarAndTheLevelAtTheDrop) {
    ASSERT_TRUE(DragCells(0, 1));
    // A run killed now restarts knowing the highest car.
    EXPECT_EQ(Stored(), "0-4-0-0");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("maxCarLevel", 0), 4);
    EXPECT_EQ(newHighestCars, 0);
    // The result still shows it as the new highest car, once.
    Seconds(0.45);
    EXPECT_EQ(Levels(), (std::vector<int>{-1, 4, -1, -1}));
    EXPECT_EQ(newHighestCars, 1);
    EXPECT_EQ(profile->maxCarLevel, 4);
}

TEST_F(Drops, MoveSwapAndDropsThatChangeNothing) {
    ASSERT_TRUE(DragCells(2, 3));  // onto an empty cell
    EXPECT_EQ(Levels(), (std::vector<int>{2, 2, -1, 5}));
    EXPECT_EQ(Cell(3).carItemUI->transform().parent(), &Cell(3).transform());
    ASSERT_TRUE(DragCells(3, 0));  // onto another level
    EXPECT_EQ(Levels(), (std::vector<int>{5, 2, -1, 2}));
    EXPECT_EQ(Cell(0).carItemUI->transform().localPosition(), engine::Vector3(0, 12.9f, 0));

    // Back onto its own cell: refused without a toast.
    engine::Vector2 from;
    ASSERT_TRUE(events.ScreenPointOf(CellPath(1), from));
    events.PointerDown(from);
    events.PointerMove(from + engine::Vector2(60, 0));
    ASSERT_TRUE(SlotManager::Instance()->isPickedItem);
    events.PointerMove(from);
    events.PointerUp(from);
    EXPECT_EQ(Levels(), (std::vector<int>{5, 2, -1, 2}));
    // Onto empty space beside the grid: nothing changes.
    events.PointerDown(from);
    events.PointerMove(from + engine::Vector2(5, 300));
    events.PointerMove({690, 1260});
    events.PointerUp({690, 1260});
    EXPECT_EQ(Levels(), (std::vector<int>{5, 2, -1, 2}));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(missions.empty());

    // Every drag ends with nothing picked and the floating copy hidden.
    SlotManager& drag = *SlotManager::Instance();
    EXPECT_FALSE(drag.isPickedItem);
    EXPECT_FALSE(drag.pickItem->gameObject().activeSelf());
    EXPECT_FALSE(Cell(1).isDrag);
}

TEST_F(Drops, DragStateWhileTheCarIsHeld) {
    engine::Vector2 from, to;
    ASSERT_TRUE(events.ScreenPointOf(CellPath(0), from));
    ASSERT_TRUE(events.ScreenPointOf(CellPath(3), to));
    events.PointerDown(from);
    events.PointerMove(from + engine::Vector2(30, 0));
    SlotManager& drag = *SlotManager::Instance();
    ASSERT_TRUE(drag.isPickedItem);
    EXPECT_EQ(drag.PickItemUI.get(), Cell(0).carItemUI.get());
    ItemUI& copy = *drag.pickItem;
    EXPECT_TRUE(copy.gameObject().activeSelf());
    EXPECT_EQ(copy.ID(), 2);
    EXPECT_FALSE(copy.Img->raycastTarget());
    EXPECT_EQ(Cell(0).carItemUI->Img->color().a, 0.5f);
    EXPECT_EQ(grid->trashObj->alpha(), 1.0f);
    // The other level-2 car pulses; the level-5 one does not.
    ASSERT_EQ(grid->sameNotSelfSlots.size(), 1u);
    EXPECT_EQ(grid->sameNotSelfSlots[0].get(), &Cell(1));
    Frames(10);
    EXPECT_GT(Cell(1).slotSelectImg->color().a, 0.0f);
    EXPECT_EQ(Cell(2).slotSelectImg->color().a, 0.0f);
    // The copy follows the pointer each frame, in the grid's space.
    engine::Input::FeedMousePosition(to);
    Frames(1);
    engine::Vector2 local;
    ASSERT_TRUE(engine::RectTransform::Of(grid->gameObject())->ScreenToLocal(to, local));
    EXPECT_NEAR(copy.transform().localPosition().x, local.x, 1e-3);
    EXPECT_NEAR(copy.transform().localPosition().y, local.y, 1e-3);
    events.PointerMove(to);
    events.PointerUp(to);
    EXPECT_EQ(Levels(), (std::vector<int>{-1, 2, 5, 2}));
    EXPECT_EQ(Cell(3).carItemUI->Img->color().a, 1.0f);
    EXPECT_EQ(grid->trashObj->alpha(), 0.5f);
    EXPECT_EQ(Cell(1).slotSelectImg->color().a, 0.0f);
}

TEST_F(Drops, ACellUnderAMergeRefusesMergesSwapsAndDrags) {
    Put(3, 2);
    ASSERT_TRUE(DragCells(0, 1));
    ASSERT_TRUE(DragCells(3, 1));  // same level into the running merge
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"无法合成更高等级车辆"}));
    ASSERT_TRUE(DragCells(2, 1));  // a swap with it
    ASSERT_TRUE(DragCells(1, 0));  // dragging it
    EXPECT_EQ(Levels(), (std::vector<int>{-1, 2, 5, 2}));
    Seconds(0.5);
    EXPECT_EQ(Levels(), (std::vector<int>{-1, 3, 5, 2}));
}

TEST_F(Drops, ASalePaysOnceAndLowersTheIncome) {
    const engine::Decimal before = grid->UpdateOutccputSpeed();
    ASSERT_TRUE(Drag(CellPath(2), kTrash));
    EXPECT_EQ(Coins(), Row(5).Sell_Gold.ToDouble());
    EXPECT_EQ(Levels(), (std::vector<int>{2, 2, -1, -1}));
    EXPECT_EQ(grid->UpdateOutccputSpeed(), before - Row(5).OutputGold_second);
    ASSERT_FALSE(speedEvents.empty());
    EXPECT_EQ(speedEvents.back(), before - Row(5).OutputGold_second);
    EXPECT_EQ(coinEvents, (std::vector<double>{Row(5).Sell_Gold.ToDouble()}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"BuyCar"}));
    EXPECT_TRUE(grid->trashPs[0]->activeSelf());
    // Nothing more is paid for it: the sold view earns nothing before it goes.
    profile->coinNum = 0;
    for (auto& s : grid->slotList) {
        if (s->carItemUI) s->carItemUI->timer = -100;
    }
    Seconds(4);
    EXPECT_EQ(Coins(), 0.0);
}

class TopCars : public GridWorld {
  public:
    TopCars() : GridWorld("49-49-50-50") {}
    // The merge's experience may level the player up and add slots after these.
    std::vector<int> First4() {
        std::vector<int> all = Levels();
        all.resize(4);
        return all;
    }
};

TEST_F(TopCars, FortyNinesMakeFiftyAndFiftiesDoNotMerge) {
    profile->maxCarLevel = 49;
    ASSERT_TRUE(DragCells(0, 1));
    Seconds(0.45);
    EXPECT_EQ(First4(), (std::vector<int>{-1, 50, 50, 50}));
    EXPECT_EQ(profile->maxCarLevel, 50);
    EXPECT_EQ(hub->currentCarId, 50);  // the new highest car is the race car
    EXPECT_EQ(newHighestCars, 1);
    EXPECT_EQ(missions, (std::vector<int>{50, 1}));

    ASSERT_TRUE(DragCells(2, 3));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"无法合成更高等级车辆"}));
    EXPECT_EQ(First4(), (std::vector<int>{-1, 50, 50, 50}));
    EXPECT_EQ(missions.size(), 2u);
    EXPECT_EQ(grid->FindSameSlot().size(), 0u);  // the hint ignores level-50 pairs
}

class LevelOnes : public GridWorld {
  public:
    LevelOnes() : GridWorld("1-1-0-0") {}
};

TEST_F(LevelOnes, AMergeOfLevelOneSendsOnlyTheMergeCount) {
    hub->isGuide = 0;
    ASSERT_TRUE(DragCells(1, 0));
    EXPECT_EQ(missions, (std::vector<int>{1}));
    EXPECT_TRUE(economy::MergeGuideDone());
    Seconds(0.45);
    EXPECT_EQ(Cell(0).GetItemId(), 2);
    EXPECT_EQ(profile->maxCarLevel, 2);  // a new highest car
    EXPECT_EQ(newHighestCars, 1);
}

TEST_F(LevelOnes, APausedGameEarnsNothingAndTheMergeWaits) {
    ASSERT_TRUE(DragCells(1, 0));
    engine::Time::setTimeScale(0);
    Seconds(10);
    EXPECT_EQ(Coins(), 0.0);
    EXPECT_EQ(Cell(0).GetItemId(), 1);
    EXPECT_TRUE(Cell(0).isCombining);
    engine::Time::setTimeScale(1);
    Seconds(0.45);
    EXPECT_EQ(Cell(0).GetItemId(), 2);
}

}  // namespace
}  // namespace game::testing
