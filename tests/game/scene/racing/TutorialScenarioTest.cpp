#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/ItemUI.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/ads/SignInCalendar.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/ResultPanel.h"
#include "game/racing/tutorial/GuideCompos.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "game/racing/tutorial/GuidePanelB.h"
#include "game/track/road/MapCreater.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game_test::GameWorld;

// Stands in for the sign-in calendar that the merge tutorial's end asks to open: counts the
// requests.
class CountingCalendar : public game::SignInCalendar {
  public:
    int* opens = nullptr;
    void ActiveQianDaoPanel() override { ++*opens; }
    void QiandaoBtnClick() override {}
};

const std::string kGuide = "Canvas/Panel/Guide/GuidePanel";
const std::string kMerge = "Canvas/Panel/Guide/GuidePanelB";

// The tutorial as a new player meets it, with the player's hand on the one button.
class TutorialScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        w.tutorialDone = false;
        w.onInput = [this] {
            if (press_) engine::Input::FeedMouseButton(0, *press_);
            press_.reset();
        };
        ASSERT_TRUE(w.Start());
        auto& calendar = w.scene().CreateObject("SignInDouble").AddComponent<CountingCalendar>();
        calendar.opens = &signIns;
        game::QvAdManager::Instance()->qiandaoScript = &calendar;
        hub = game::GameController::Instance();
        guide = hub->guidePanel.get();
        ASSERT_NE(guide, nullptr);
    }
    void Press() { press_ = true, w.Frame(); }
    void Release() { press_ = false, w.Frame(); }
    bool Shown(const std::string& path) { return w.scene().Find(path) != nullptr; }
    std::string Hint() { return guide->gameTipTxt->text(); }
    float Scale() { return engine::Time::timeScale(); }
    // Runs until `done` or `seconds` of game time (paused frames count too).
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (double t = 0; t < seconds; t += GameWorld::kFrame) {
            if (done()) return true;
            w.Frame();
        }
        return done();
    }
    game::CarController* Car() {
        engine::GameObject* root = w.scene().FindIncludingInactive("CarParent");
        return root ? root->GetComponent<game::CarController>() : nullptr;
    }

    GameWorld w;
    game::GameController* hub = nullptr;
    game::GuidePanel* guide = nullptr;
    int signIns = 0;

  private:
    std::optional<bool> press_;
};

TEST_F(TutorialScenario, FromANewProfileThroughTheFirstRaceAndTheFirstMergeToTheSignIn) {
    // The first screen lies over the main screen.
    EXPECT_TRUE(Shown(kGuide + "/Screen1/PlayBtn"));
    EXPECT_FALSE(w.Click("Bottom/StartBtn"));
    ASSERT_TRUE(w.events().Click(kGuide + "/Screen1/PlayBtn"));
    EXPECT_TRUE(hub->mapCreater->HasPlayableRoad());
    EXPECT_EQ(w.Main().mainCG->alpha(), 0);
    EXPECT_TRUE(Shown(kGuide + "/Screen2/Hold"));
    EXPECT_FALSE(Shown(kGuide + "/Screen2/StartBtn"));
    w.Run(2.6);
    ASSERT_TRUE(w.events().Click(kGuide + "/Screen2/StartBtn"));
    EXPECT_EQ(guide->GuideCount, 1);
    EXPECT_EQ(Hint(), "放开手指向左走");
    EXPECT_FALSE(Shown(kGuide + "/Screen2/Hold"));

    // First race: the first hint trigger changes the text and never pauses; the car leaves the
    // road after the corner and the second screen comes back.
    float lowestScale = 1;
    ASSERT_TRUE(RunUntil(
        [&] {
            lowestScale = std::min(lowestScale, Scale());
            return Hint() == "按住屏幕向右走";
        },
        20));
    // Round the corner, then a release half-way down the next leg takes the car off its side.
    Press();
    w.Run(1.5);
    Release();
    ASSERT_TRUE(RunUntil(
        [&] {
            lowestScale = std::min(lowestScale, Scale());
            return Shown(kGuide + "/Screen2/Hold");
        },
        20));
    EXPECT_EQ(lowestScale, 1);
    EXPECT_EQ(Hint(), "");
    w.Run(2.6);
    ASSERT_TRUE(w.events().Click(kGuide + "/Screen2/StartBtn"));
    EXPECT_EQ(guide->GuideCount, 2);
    EXPECT_FALSE(Shown(kGuide + "/GuideLeft")) << "the left picture waits for the third start";

    // Second race: a wrong input pauses with its picture, the right one resumes.
    Press();
    EXPECT_EQ(Scale(), 0);
    EXPECT_TRUE(Shown(kGuide + "/GuideLeft"));
    Release();
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(Shown(kGuide + "/GuideLeft"));
    // The hint trigger before the first corner pauses until the button is held.
    ASSERT_TRUE(RunUntil([&] { return Scale() == 0; }, 20));
    EXPECT_EQ(Hint(), "按住屏幕向右走");
    EXPECT_TRUE(Shown(kGuide + "/GuideRight"));
    Release();
    EXPECT_EQ(Scale(), 0) << "releasing while it waits for a press does nothing";
    Press();
    EXPECT_EQ(Scale(), 1);

    // A player who follows the hints: hold when it asks for holding, release when it asks
    // for releasing; the race ends at the finish.
    game::CarController* car = Car();
    ASSERT_NE(car, nullptr);
    bool held = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Scale() == 0 && guide->guideState == game::GuidePanel::GuideState::Right && !held)
                Press(), held = true;
            if (Scale() == 0 && guide->guideState == game::GuidePanel::GuideState::Left && held)
                Release(), held = false;
            return car->isFinish || car->isDie;
        },
        120));
    EXPECT_TRUE(car->isFinish);
    EXPECT_FALSE(guide->gameTipTxt->gameObject().activeSelf());
    // The finish shot takes no lesson: neither a press nor a release pauses it.
    for (bool down : {!held, held, !held}) {
        SCOPED_TRACE(down ? "press after the finish" : "release after the finish");
        down ? Press() : Release();
        EXPECT_EQ(Scale(), 1);
        EXPECT_FALSE(Shown(kGuide + "/GuideLeft"));
        EXPECT_FALSE(Shown(kGuide + "/GuideRight"));
    }
    auto* result =
        game::UIManager::Instance().GetPanel<game::ResultPanel>(game::PanelType::ResultPanel);
    ASSERT_TRUE(RunUntil([&] { return result->shown() == game::ResultPanel::Shown::Win; }, 15));
    EXPECT_EQ(hub->gameModel, game::GameModel::normal);
    w.Run(1);
    result->RewardBtnClick();

    // Back on the main screen the merge tutorial starts: a guided buy, a guided merge.
    ASSERT_TRUE(RunUntil([&] { return Shown(kMerge + "/Step1/QuickBuy"); }, 10));
    EXPECT_EQ(game::GameData::Instance()->currentLevelID, 2);
    ASSERT_TRUE(w.events().Click(kMerge + "/Step1/QuickBuy"));
    EXPECT_TRUE(Shown(kMerge + "/Step2/Hand"));
    ASSERT_TRUE(Shown(kMerge + "/Above/Slot0"));
    ASSERT_TRUE(Shown(kMerge + "/Above/Slot1"));
    EXPECT_EQ(signIns, 0);
    ASSERT_TRUE(w.events().Drag(kMerge + "/Above/Slot0", kMerge + "/Above/Slot1"));
    w.Run(1);
    EXPECT_EQ(hub->isGuide, 1);
    EXPECT_EQ(w.store().GetInt("IsGuide", 0), 1);
    EXPECT_EQ(signIns, 1);
    EXPECT_FALSE(Shown(kMerge));
    game::SlotPanel* grid = game::SlotPanel::Instance();
    EXPECT_EQ(grid->slotList[0]->transform().parent(), grid->slotList[2]->transform().parent())
        << "the lifted cells are back in the grid";
    ASSERT_TRUE(grid->slotList[1]->carItemUI);
    EXPECT_EQ(grid->slotList[1]->carItemUI->item.ID, 2) << "the merged car";
}

// The pause pictures stand on the light road: the white hand and arrow keep a dark rim round
// their lines, as their captions do, so they read there.
TEST_F(TutorialScenario, ThePausePicturesCarryADarkRimRoundTheirWhiteLines) {
    for (engine::GameObject* root : {guide->guideImageLeft.get(), guide->guideImageRight.get()}) {
        ASSERT_NE(root, nullptr);
        const std::string& picture = root->name();
        for (const char* part : {"Hand", "Arrow"}) {
            engine::Transform* t = root->transform().Find(part);
            ASSERT_NE(t, nullptr) << picture << " " << part;
            const engine::SpriteRef sprite =
                t->gameObject().GetComponent<engine::Image>()->sprite();
            ASSERT_TRUE(sprite && sprite->hasPixels());
            size_t white = 0, dark = 0;
            for (size_t i = 0; i < sprite->pixels.size(); i += 4) {
                const uint8_t* px = &sprite->pixels[i];
                if (px[3] < 200) continue;
                white += px[0] > 230 && px[1] > 230 && px[2] > 230;
                dark += px[0] < 80 && px[1] < 80 && px[2] < 90;
            }
            EXPECT_GT(white, 0u) << picture << " " << part;
            EXPECT_GT(dark, white / 4) << picture << " " << part << ": no rim round the lines";
        }
    }
}

// After the tutorial, 5 s without a release bring the merge hint: the quick-buy hint while a
// cell is free, else a hand from one car to its equal; a release hides it.
TEST(MergeHint, ComesAfterFiveIdleSecondsAndGoesWithARelease) {
    GameWorld w;
    bool release = false;
    w.onInput = [&] {
        if (release)
            engine::Input::FeedMouseButton(0, true), engine::Input::FeedMouseButton(0, false);
        release = false;
    };
    ASSERT_TRUE(w.Start());
    const std::string root = "Canvas/Panel/MainPanel(Clone)/GuideCompos";
    auto shown = [&](const std::string& p) { return w.scene().Find(root + "/" + p) != nullptr; };
    w.Run(4.5);
    EXPECT_FALSE(shown("QuickBuyHint"));
    w.Run(0.6);
    EXPECT_TRUE(shown("QuickBuyHint")) << "a free cell and no pair";
    release = true;
    w.Frame();
    EXPECT_FALSE(shown("QuickBuyHint"));
    ASSERT_TRUE(w.Click("Bottom/BuyCarBtn"));  // two level-1 cars now
    release = true;
    w.Frame();
    w.Run(5.1);
    EXPECT_TRUE(shown("ComposHand"));
    EXPECT_FALSE(shown("QuickBuyHint"));
}

// The hand's distance, in screen pixels, from the line it loops along: from the first cell of
// the pair to the second, where they are now.
float OffTheLoop(const game::GuideCompos& hint, const engine::GameObject& hand) {
    const engine::Vector2 p(hand.transform().position());
    const engine::Vector2 a(hint.composList[0]->transform().position());
    const engine::Vector2 b(hint.composList[1]->transform().position());
    const engine::Vector2 ab = b - a;
    const float along = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + along * ab));
}

// When the window changes size (larger, full screen, back) while the hand loops, the cells move
// and the hand keeps to the line between them at once, through a whole loop.
TEST(MergeHint, TheHandFollowsTheCellsWhenTheScreenChangesSize) {
    GameWorld w;
    std::optional<engine::Vector2> screen;
    w.onInput = [&] {
        // As the window's run does after its events: every canvas takes the drawable's size.
        if (screen)
            for (engine::Canvas* c : engine::Canvas::AllIn(w.scene()))
                c->SetScreenSize(screen->x, screen->y);
    };
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(w.Click("Bottom/BuyCarBtn"));  // two level-1 cars
    w.Run(5.1);
    engine::GameObject* hand =
        w.scene().Find("Canvas/Panel/MainPanel(Clone)/GuideCompos/ComposHand");
    ASSERT_NE(hand, nullptr);
    const game::GuideCompos& hint =
        *hand->transform().parent()->gameObject().GetComponent<game::GuideCompos>();
    ASSERT_EQ(hint.composList.size(), 2u);
    const engine::Vector2 first(hint.composList[0]->transform().position());
    for (const engine::Vector2 size :
         {engine::Vector2{600, 1000}, engine::Vector2{1600, 1200}, engine::Vector2{450, 800}}) {
        screen = size;
        w.Frame(), w.Frame();  // the cells laid out anew
        const std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        float off = 0;
        for (double t = 0; t < 1.5; t += GameWorld::kFrame) {
            w.Frame();
            off = std::max(off, OffTheLoop(hint, *hand));
        }
        EXPECT_LT(off, 1.0f) << at << ": the hand is off the cells' line";
    }
    EXPECT_NE(engine::Vector2(hint.composList[0]->transform().position()), first)
        << "the cells moved";
}

}  // namespace
