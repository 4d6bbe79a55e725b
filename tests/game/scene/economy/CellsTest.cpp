#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "GridWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Sprite.h"
#include "game/core/profile/GameData.h"
#include "game/economy/grid/GridPictures.h"

namespace game::testing {
namespace {

class Cells : public GridWorld {
  public:
    Cells() : GridWorld("3-7-3-0-0") {}
    void ShowBox(int i) { Cell(i).Box->gameObject().SetActive(true); }
};

TEST_F(Cells, ABoxCellIsNeitherEmptyNorACarCell) {
    ShowBox(3);
    EXPECT_FALSE(Cell(3).isEmpty());
    EXPECT_TRUE(Cell(3).IsDisplayBox());
    EXPECT_EQ(Cell(3).GetItemId(), -1);
    EXPECT_EQ(grid->FindEmptySlot().size(), 1u);
    // Quick buy's placement skips it, and so does a car dropped on it.
    EXPECT_TRUE(grid->CreateCarItemByID(2));
    EXPECT_EQ(Cell(4).GetItemId(), 2);
    ASSERT_TRUE(DragCells(0, 3));
    EXPECT_EQ(Cell(0).GetItemId(), 3);
    EXPECT_EQ(Cell(3).GetItemId(), -1);
    // A box is stored as a cell without a car.
    profile->SaveData();
    EXPECT_EQ(Stored(), "3-7-3-0-2");
}

TEST_F(Cells, FindersAndTheIncomeSum) {
    EXPECT_EQ(grid->FindMinCarSlot(), &Cell(2));  // the later of the two lowest cars
    EXPECT_EQ(grid->FindMaxIdInNotEmptySlot(), 7);
    const std::vector<Slot*> pair = grid->FindSameSlot();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0], &Cell(0));
    EXPECT_EQ(pair[1], &Cell(2));
    EXPECT_EQ(grid->FindSameSlot(Row(3)).size(), 2u);
    EXPECT_EQ(grid->UpdateOutccputSpeed(), Row(3).OutputGold_second * 2 + Row(7).OutputGold_second);
    EXPECT_TRUE(grid->IsHaveEmptySlot());
    EXPECT_TRUE(grid->CheckHaveEmpty());
    // Putting a car into an occupied cell is refused.
    Put(1, 9);
    EXPECT_EQ(Cell(1).GetItemId(), 7);
}

TEST_F(Cells, OnlyBoxesEarnNothing) {
    for (int i = 0; i < 3; ++i)
        Cell(i).DestroyCarItemUI();
    for (int i = 0; i < 5; ++i)
        ShowBox(i);
    EXPECT_EQ(grid->UpdateOutccputSpeed(), engine::Decimal());
    EXPECT_EQ(grid->FindMinCarSlot(), &Cell(0));
    EXPECT_TRUE(grid->FindSameSlot().empty());
    EXPECT_FALSE(grid->CheckHaveEmpty());
}

// K adds a slot, C a car, B a box, in every build, but only while the keys are switched on.
TEST_F(Cells, DeveloperKeysWorkOnlyWhileSwitchedOn) {
    auto press = [this] {
        engine::Input::BeginFrame();
        const engine::KeyCode keys[] = {engine::KeyCode::K, engine::KeyCode::C, engine::KeyCode::B};
        for (engine::KeyCode key : keys)
            engine::Input::FeedKey(key, true);
        Frames(1);
        engine::Input::BeginFrame();
        for (engine::KeyCode key : keys)
            engine::Input::FeedKey(key, false);
        Frames(1);
    };
    grid->random = [](int lo, int) { return lo; };
    profile->maxCarLevel = 7;  // boxes drop once the highest car is above level 1
    press();
    EXPECT_EQ(grid->slotList.size(), 5u);
    EXPECT_EQ(grid->FindEmptySlot().size(), 2u);

    grid->developerKeys = true;
    press();
    ASSERT_EQ(grid->slotList.size(), 6u);
    // The new slot took the highest car on the grid, then the first free cell a box.
    EXPECT_EQ(Cell(3).GetItemId(), 7);
    EXPECT_TRUE(Cell(4).IsDisplayBox());
    EXPECT_TRUE(Cell(5).isEmpty());
}

// A box dropped into a cell shows the picture of its own type, so an offer box never passes
// for a car box.
TEST_F(Cells, ADroppedBoxShowsThePictureOfItsType) {
    ASSERT_EQ(grid->slotBoxSprites.size(), 9u);
    Slot& cell = Cell(3);
    for (int type = 1; type <= 9; ++type) {
        cell.AddBox(type);
        ASSERT_TRUE(cell.boxImg->sprite());
        EXPECT_EQ(cell.boxImg->sprite()->name, "Box/" + std::to_string(type));
        // Taken away before it lands, so the next type falls into the same cell.
        engine::TweenManager::Instance().KillAll();
        cell.Box->gameObject().SetActive(false);
    }
}

// Counts the gift box pictures painted while it lives, from before the grid is built on: the
// sprite library's builders of the nine boxes count their calls.
class PaintedBoxes {
  public:
    PaintedBoxes() {
        Build([this](int type) { ++painted[type]; });
    }
    ~PaintedBoxes() {
        Build([](int) {});
    }
    std::map<int, int> painted;  // box type: times painted

  private:
    static void Build(const std::function<void(int)>& count) {
        grid_pictures::Register();
        for (int type = 1; type <= 9; ++type) {
            engine::SpriteLibrary::Register("Box/" + std::to_string(type), [count, type] {
                count(type);
                return grid_pictures::DrawBox(type);
            });
        }
    }
};

class BoxPaint : public PaintedBoxes, public GridWorld {
  public:
    BoxPaint() : GridWorld("3-7-3-0-0") {}
};

// A grid is built at every start, mostly with no box on it: a box's picture is painted when a
// box of its type first shows, and only then, once.
TEST_F(BoxPaint, ABoxPictureIsPaintedWhenItsTypeFirstShows) {
    Frames(2);
    EXPECT_TRUE(painted.empty());
    Cell(3).AddBox(6);
    engine::TweenManager::Instance().KillAll();
    Cell(4).AddBox(6);
    EXPECT_EQ(painted, (std::map<int, int>{{6, 1}}));
    ASSERT_TRUE(Cell(4).boxImg->sprite());
    EXPECT_EQ(Cell(4).boxImg->sprite()->name, "Box/6");
    EXPECT_EQ(Cell(3).boxImg->sprite(), Cell(4).boxImg->sprite());
}

// The box pictures as the grid shows them, shrunk to a cell's size on a small window: the four
// car boxes are one picture, and every offer box stands clearly apart from it and from the
// other offers.
TEST(BoxPictures, CarBoxesAreAlikeAndEachOfferBoxIsItsOwn) {
    constexpr int kShown = 44;  // pixels across on a 450 x 800 window
    auto shrunk = [](int type) {
        const engine::SpriteRef box = grid_pictures::DrawBox(type);
        EXPECT_EQ(box->width, grid_pictures::kBoxSize);
        std::vector<float> out(kShown * kShown * 4, 0.0f);
        const int step = box->width / kShown;
        for (int y = 0; y < kShown * step; ++y)
            for (int x = 0; x < kShown * step; ++x)
                for (int c = 0; c < 4; ++c)
                    out[((y / step) * kShown + x / step) * 4 + c] +=
                        box->pixels[(static_cast<size_t>(y) * box->width + x) * 4 + c] /
                        float(step * step);
        return out;
    };
    // The share of shown pixels whose colour or cover differs clearly.
    auto apart = [](const std::vector<float>& a, const std::vector<float>& b) {
        int differ = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            float most = 0;
            for (int c = 0; c < 4; ++c)
                most = std::max(most, std::abs(a[i + c] - b[i + c]));
            differ += most > 60;
        }
        return differ / float(kShown * kShown);
    };
    const std::vector<float> carBox = shrunk(1);
    for (int type = 2; type <= 4; ++type)
        EXPECT_EQ(grid_pictures::DrawBox(type)->pixels, grid_pictures::DrawBox(1)->pixels)
            << "car box " << type;
    std::map<int, std::vector<float>> offers;
    for (int type = 5; type <= 9; ++type) {
        const std::vector<float>& offer = offers[type] = shrunk(type);
        EXPECT_GT(apart(offer, carBox), 0.2f) << "offer box " << type << " and a car box";
        for (int other = 5; other < type; ++other)
            EXPECT_GT(apart(offer, offers[other]), 0.2f)
                << "offer boxes " << other << " and " << type;
    }
}

TEST(CarPictures, EveryLevelIsDrawnWithItsOwnBadge) {
    std::set<std::vector<uint8_t>> badges;
    std::set<std::vector<uint8_t>> bodies;
    for (int level = 1; level <= 50; ++level) {
        const engine::SpriteRef car = grid_pictures::DrawCar(level);
        ASSERT_TRUE(car->hasPixels());
        EXPECT_EQ(car->width, grid_pictures::kCarWidth);
        EXPECT_EQ(car->height, grid_pictures::kCarHeight);
        // The badge area (top left) differs for every level: the number is readable.
        std::vector<uint8_t> badge, body;
        for (int y = 6; y < 54; ++y) {
            for (int x = 6; x < 54; ++x) {
                const size_t i = (static_cast<size_t>(y) * car->width + x) * 4;
                badge.insert(badge.end(), &car->pixels[i], &car->pixels[i] + 4);
            }
        }
        // The body colour at the middle of the car.
        const size_t mid = (static_cast<size_t>(110) * car->width + 120) * 4;
        body.assign(&car->pixels[mid], &car->pixels[mid] + 4);
        badges.insert(badge);
        bodies.insert(body);
    }
    EXPECT_EQ(badges.size(), 50u);
    EXPECT_GE(bodies.size(), 40u);  // ten bands of five shades
}

// Each level's car has its own outline, lower than the one before it: the shape, not only the
// colour and the badge, tells the levels apart.
TEST(CarPictures, EveryLevelIsLowerAndSleekerThanTheLast) {
    // The drawn pixels right of the badge, and the highest of their rows (the roof).
    auto outline = [](int level, int& roof) {
        const engine::SpriteRef car = grid_pictures::DrawCar(level);
        std::vector<bool> mask;
        roof = car->height;
        for (int y = 0; y < car->height; ++y) {
            for (int x = 60; x < car->width; ++x) {
                const bool drawn = car->pixels[(static_cast<size_t>(y) * car->width + x) * 4 + 3];
                mask.push_back(drawn);
                if (drawn) roof = std::min(roof, y);
            }
        }
        return mask;
    };
    int lastRoof = 0;
    std::vector<bool> last = outline(1, lastRoof);
    const int firstRoof = lastRoof;
    for (int level = 2; level <= 50; ++level) {
        int roof = 0;
        const std::vector<bool> shape = outline(level, roof);
        EXPECT_NE(shape, last) << "levels " << level - 1 << " and " << level << " look alike";
        EXPECT_GE(roof, lastRoof) << "level " << level << " stands taller than the one before";
        last = shape;
        lastRoof = roof;
    }
    EXPECT_GE(lastRoof - firstRoof, 40) << "the last car is hardly lower than the first";
}

}  // namespace
}  // namespace game::testing
