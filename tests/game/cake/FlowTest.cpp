/*
 * Plays the mini-game from the end of a level through its result, shop and reload, on the real
 * scene that CakeWorld builds. A test puts its starting values into PlayerPrefs through the
 * prepare callback, ends the level with GameOver(match), lets kResultDelay pass and then calls
 * what the buttons would call. It checks both the stored values and what the screen shows. Reloads
 * are requested first and take effect as frames run, which is why Frames(2) follows them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/cake/CakeAnimations.h"
#include "game/cake/GameManager.h"
#include "game/cake/Gameplay.h"
#include "game/cake/Shop.h"
#include "game/cake/SoundManager.h"
#include "game/cake/UIGameManager.h"
#include "game/platform/ads/QvAdManager.h"
#include "tests/game/cake/CakeWorld.h"
#include "tests/support/StoredValue.h"

namespace game::cake {
namespace {

// Asks for the instance on every call, so that a test which reloads the scene sees the manager
// registered at that moment and not one it kept from before.
GameManager& Manager() {
    return *GameManager::Instance();
}
UIGameManager& Hud() {
    return *UIGameManager::Instance();
}
// The default of -1 tells a key that was never written from a stored 0.
int Stored(const char* key, int def = -1) {
    return engine::PlayerPrefs::GetInt(key, def);
}

TEST(CakeFlow, TwoOrThreeStarsBankOnNextAndTheLevelMovesOn) {
    CakeWorld world;
    ASSERT_EQ(Manager().Level(), 1);
    // 0.95 is in the three-star range and 0.1 in the range without stars, so a second end that
    // counted would show in the stars below.
    Manager().GameOver(0.95f);
    Manager().GameOver(0.1f);  // only the first end counts
    EXPECT_EQ(Manager().stars, 3);
    // The next level is stored at once, before the result is on screen; the panel itself waits for
    // kResultDelay.
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_FALSE(Hud().winAnimator->activeSelf());
    world.Seconds(GameManager::kResultDelay);
    ASSERT_TRUE(Hud().winAnimator->activeSelf());
    EXPECT_TRUE(Hud().winAnimator->GetComponent<engine::Animation>()->IsPlaying(kResultWin));
    EXPECT_EQ(Hud().appricateText->text(), "很棒");
    EXPECT_FALSE(Hud().SkipBtn->activeSelf());
    EXPECT_FALSE(Hud().allStarsBtn->activeSelf());  // nothing left to raise
    Manager().Reload();
    world.Frames(2);
    EXPECT_EQ(Stored("Stars"), 3);
    EXPECT_EQ(Manager().Level(), 2);  // a fresh level
    EXPECT_EQ(Hud().levelText->text(), "关卡 2");
    EXPECT_EQ(Manager().stars, 0);
}

TEST(CakeFlow, OneStarReplaysWithoutBanking) {
    // The stars are set before the scene is built, so the manager starts with 4 already banked.
    CakeWorld world([] { engine::PlayerPrefs::SetInt("Stars", 4); });
    // 0.5 is the upper edge of the one-star range, and one star still means a replay.
    Manager().GameOver(0.5f);
    EXPECT_EQ(Manager().stars, 1);
    EXPECT_EQ(Stored("Level"), 1);
    world.Seconds(GameManager::kResultDelay);
    EXPECT_TRUE(Manager().isSkip);
    EXPECT_TRUE(Hud().SkipBtn->activeSelf());
    EXPECT_EQ(
        Hud().NextBtn->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text(),
        "重玩此关");
    engine::LogCapture log;
    Manager().Reload();
    world.Frames(2);
    EXPECT_EQ(Stored("Stars"), 4);
    EXPECT_EQ(Manager().Level(), 1);
    // Star() is the banked total, stars the result of the current level: the single star earned
    // here is not added to the 4.
    EXPECT_EQ(Manager().Star(), 4);
}

TEST(CakeFlow, ThreeStarRewardAfterNoStarShowsAPerfectResultAndBanksThree) {
    CakeWorld world;
    Manager().GameOver(0.1f);
    world.Seconds(GameManager::kResultDelay);
    ASSERT_TRUE(Hud().threeStarBtn->activeSelf());
    Hud().GetThreeStar(true);  // no SDK: the rewarded ad pays at once
    EXPECT_EQ(Manager().stars, 3);
    // The reward replaces the shown result as well as the stars: the match of 0.1 now reads 100%
    // and the time 0.
    EXPECT_EQ(Hud().matchText->text(), "相似度：100%");
    EXPECT_EQ(Hud().timeText->text(), "0秒");
    EXPECT_FALSE(Hud().SkipBtn->activeSelf());
    EXPECT_FALSE(Hud().threeStarBtn->activeSelf());
    EXPECT_TRUE(Hud().starObj->activeSelf());
    Manager().Reload();
    world.Frames(2);
    EXPECT_EQ(Stored("Stars"), 3);
    EXPECT_EQ(Manager().Level(), 2);
}

// Each way a result moves the level on stores the stars it shows with the next level, before
// any button (a run that ends on the result starts the next level with them), and the
// next-level button then banks nothing twice.
TEST(CakeFlow, AResultThatMovesTheLevelOnBanksItsStarsWithIt) {
    // take is what the player does on the result screen, and stars is what the level is worth
    // after it.
    struct Case {
        const char* how;
        float match;
        std::function<void()> take;
        int stars;
    };
    const Case cases[] = {
        {"three stars", 0.95f, [] {}, 3},
        {"two stars", 0.6f, [] {}, 2},
        {"two stars and the video", 0.6f, [] { Manager().GetAllStars(); }, 3},
        {"the three-star ad after none", 0.1f, [] { Hud().GetThreeStar(true); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CakeWorld world([] { engine::PlayerPrefs::SetInt("Stars", 4); });
        Manager().GameOver(c.match);
        world.Seconds(GameManager::kResultDelay);
        c.take();
        EXPECT_EQ(Stored("Level"), 2);
        // A raised result adds only the difference. With the video, 4 banked and 2 earned make 6,
        // and the raise to 3 makes 7, not 9.
        EXPECT_EQ(Stored("Stars"), 4 + c.stars);
        EXPECT_EQ(Hud().ratingText->text(), std::to_string(4 + c.stars));
        Manager().Reload();
        world.Frames(2);
        EXPECT_EQ(Manager().Level(), 2);
        // The reload must leave the total as it was, since the result has already banked it.
        EXPECT_EQ(Stored("Stars"), 4 + c.stars);
        EXPECT_EQ(Manager().Star(), 4 + c.stars);
    }
}

TEST(CakeFlow, ResultShowsTheMatchOnARoundedBarAndLabelsItsTimes) {
    CakeWorld world;
    EXPECT_FALSE(Hud().fillImage->enabled());  // an empty bar draws no fill
    Manager().GameOver(0.6f);
    world.Seconds(GameManager::kResultDelay);
    // The fill is a sliced pill as long as the match, its round ends kept.
    engine::Image& fill = *Hud().matchFill;
    EXPECT_EQ(fill.type(), engine::Image::Type::Sliced);
    auto* bar = engine::RectTransform::Of(fill.gameObject());
    auto* track = engine::RectTransform::Of(fill.transform().parent()->gameObject());
    // The fill may use the track's width less 8, so a match of 0.6 takes six tenths of that.
    EXPECT_NEAR(bar->size().x, (track->size().x - 8) * 0.6f, 0.5f);
    EXPECT_EQ(Hud().matchsText->text(), "60%");
    // A missing object gives a text that matches no caption, so the check fails with a readable
    // message instead of following a null pointer.
    auto caption = [&](const char* path) {
        engine::GameObject* o = world.scene.Find(path);
        return o ? o->GetComponent<engine::Text>()->text() : std::string("(none)");
    };
    EXPECT_EQ(caption("Canvas/Result/Panel/TimeCaption"), "用时");
    EXPECT_EQ(caption("Canvas/Result/Panel/AverageCaption"), "平均用时");
    EXPECT_EQ(Hud().averageText->text(), "8秒");
    EXPECT_TRUE(Hud().allStarsBtn->activeSelf());  // two stars: the video can give the third
}

TEST(CakeFlow, RestartReplaysTheLevelUntilItHasEnded) {
    CakeWorld world([] { engine::PlayerPrefs::SetInt("Level", 4); });
    // Presses the button in the scene itself and looks it up each time, because a reload builds
    // the scene's objects anew.
    auto restart = [&] {
        world.scene.Find("Canvas/RestartBtn")->GetComponent<engine::Button>()->Press();
        world.Frames(2);
    };
    // A marker that only a fresh load sets back to 0, which shows that the restart really
    // reloaded.
    Gameplay::Instance()->currentIcingAmount = 7;
    engine::LogCapture log;
    restart();
    EXPECT_TRUE(log.Contains("\"id\":\"GAME_PAGE_002\""));
    EXPECT_EQ(Gameplay::Instance()->currentIcingAmount, 0);  // a fresh load
    EXPECT_EQ(Manager().Level(), 4);
    Manager().GameOver(0.95f);  // "Level" is 5 now; the result banks the stars
    restart();
    EXPECT_TRUE(Manager().gameOver);  // the same load, waiting for its result
}

TEST(CakeFlow, BackKeySavesThroughTheStoreAndEndsTheProgram) {
    CakeWorld world;
    engine::LogCapture log;
    // Press and release go into separate frames, as the window would deliver them. One quit after
    // both means that the release does not ask for a second.
    world.Feed([] { engine::Input::FeedKey(engine::KeyCode::Escape, true); });
    world.Frames(1);
    world.Feed([] { engine::Input::FeedKey(engine::KeyCode::Escape, false); });
    world.Frames(1);
    EXPECT_EQ(world.quits, 1);
    EXPECT_FALSE(log.Contains("No profile to save"));
}

TEST(CakeFlow, InterstitialOnEveryThirdLevelWhenLeavingTheResult) {
    for (int level : {2, 3, 6}) {
        SCOPED_TRACE(level);
        CakeWorld world([level] { engine::PlayerPrefs::SetInt("Level", level); });
        // Without a star the stored level does not move on by itself, so the step to level + 1 at
        // the end comes from the skip alone.
        Manager().GameOver(0.1f);
        world.Seconds(GameManager::kResultDelay);
        // Opened after the result is up and read before the next frames run, so it counts just the
        // ads that SkipGame asks for during the call.
        engine::LogCapture log;
        Manager().SkipGame();
        int interstitials = 0;
        for (const auto& line : log.Lines())
            if (line.text.starts_with("展示插屏广告id")) ++interstitials;  // AdManager.Normal
        EXPECT_EQ(interstitials, level % 3 == 0 ? 1 : 0);
        world.Frames(2);
        EXPECT_EQ(Manager().Level(), level + 1);  // the skip paid
    }
}

TEST(CakeFlow, AllStarsPayOnlyWhenTheVideoPaid) {
    CakeWorld world;
    Manager().GameOver(0.6f);
    world.Seconds(GameManager::kResultDelay);
    QvAdManager::Instance()->isOpenAd = false;  // no ad comes
    Manager().GetAllStars();
    EXPECT_EQ(Manager().stars, 2);
    EXPECT_TRUE(Hud().allStarsBtn->activeSelf());
    // The refused video left the button in place, so the same result can be raised by a second
    // try.
    QvAdManager::Instance()->isOpenAd = true;
    Manager().GetAllStars();
    EXPECT_EQ(Manager().stars, 3);
    EXPECT_FALSE(Hud().allStarsBtn->activeSelf());  // nothing more to give
}

TEST(CakeShop, BuyingChargesLockedCakesOnceAndARestartKeepsBoth) {
    // Held by pointer because this world has to end in the middle of the test.
    auto world = std::make_unique<CakeWorld>([] { engine::PlayerPrefs::SetInt("Stars", 3); });
    std::vector<ItemHolder*> rows =
        Shop::Instance()->shopContent->GetComponentsInChildren<ItemHolder>(true);
    ASSERT_GE(rows.size(), 2u);
    rows[0]->Buy();  // the round cake is unlocked from the start: free
    EXPECT_EQ(Manager().Star(), 3);
    // The price is 3 and so is the balance: having just enough is enough.
    rows[1]->Buy();  // exactly its price
    EXPECT_EQ(Manager().Star(), 0);
    EXPECT_EQ(rows[1]->costText->text(), "已解锁");
    rows[1]->Buy();  // unlocked already: nothing more to pay
    EXPECT_EQ(Manager().Star(), 0);
    EXPECT_EQ(Shop::Instance()->UnlockedCakeData().size(), 2u);
    // A restart reads the store: the price stays paid and the cake unlocked.
    auto store = std::move(world->store);
    world.reset();
    CakeWorld restarted;
    // The new world was built on an empty store of its own. This assignment destroys that one
    // while PlayerPrefs is still bound to it, so the Bind has to come next, and the reload then
    // makes the scene read the kept values.
    restarted.store = std::move(store);
    engine::PlayerPrefs::Bind(restarted.store.get());
    restarted.scene.RequestReload();
    restarted.Frames(2);
    EXPECT_EQ(Manager().Star(), 0);
    EXPECT_EQ(Shop::Instance()->UnlockedCakeData().size(), 2u);
}

// An unlock flag that does not read counts as unlocked: the shop does not sell the cake again.
TEST(CakeShop, AnUnlockFlagThatDoesNotReadSellsTheCakeNoMore) {
    for (const zorvan_test::StoredValue& flag :
         {zorvan_test::StoredValue("x"), {2}, {-1}, {2.5f}, {""}}) {
        SCOPED_TRACE(zorvan_test::Describe(flag));
        std::string stored;
        CakeWorld world([&] {
            // Exactly the price of the tall cake, so a sale by mistake would go through and show
            // as a balance of 0.
            engine::PlayerPrefs::SetInt("Stars", 3);
            zorvan_test::Put(engine::PlayerPrefs::Store(), "TallCakeisUnlocked", flag);
            // Notes the value as text before the game can touch it, for the comparison with the
            // .damaged key at the end.
            stored = engine::PlayerPrefs::Store().ValueText("TallCakeisUnlocked");
        });
        std::vector<ItemHolder*> rows =
            Shop::Instance()->shopContent->GetComponentsInChildren<ItemHolder>(true);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1]->costText->text(), "已解锁");
        rows[1]->Buy();
        EXPECT_EQ(Manager().Star(), 3);
        // The flag now holds a plain 1, and what stood there before is kept under its own key.
        EXPECT_EQ(Stored("TallCakeisUnlocked"), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetString("TallCakeisUnlocked.damaged", "<none>"), stored);
    }
}

TEST(CakeShop, NotEnoughStarsBuysNothing) {
    // One star short of the price of 3, which is the number the row's message has to name.
    CakeWorld world([] { engine::PlayerPrefs::SetInt("Stars", 2); });
    Hud().ShopShow();
    std::vector<ItemHolder*> rows =
        Shop::Instance()->shopContent->GetComponentsInChildren<ItemHolder>(true);
    rows[1]->Buy();
    EXPECT_EQ(Manager().Star(), 2);
    EXPECT_EQ(Stored("TallCakeisUnlocked", 0), 0);
    // The row shakes its price: the tap was seen, the stars do not cover it. The price stays
    // red, with the stars still missing beside it, long enough to be read.
    EXPECT_TRUE(rows[1]->gameObject().GetComponent<engine::Animation>()->IsPlaying(kRowNotEnough));
    const engine::Text& lack = *rows[1]->lackText;
    EXPECT_EQ(lack.text(), "还差1颗星");
    // Seconds adds a frame to each wait, so the checks fall at about 0.2, 1.5 and 2.1 seconds
    // after the tap: shown, still shown, gone.
    world.Seconds(0.2);
    EXPECT_GT(lack.color().a, 0.9f);
    world.Seconds(1.3);
    EXPECT_GT(lack.color().a, 0.9f);
    EXPECT_GT(rows[1]->costText->color().r, rows[1]->costText->color().b + 0.4f) << "not red";
    world.Seconds(0.6);
    EXPECT_EQ(lack.color().a, 0.0f);
}

TEST(CakeSound, ToggleStoredOffStartsOffWithItsVolumeAtTheBottom) {
    CakeWorld world([] { engine::PlayerPrefs::SetInt("SfxVolume", 0); });
    SoundManager& sound = *SoundManager::Instance();
    // The preference is an on/off switch, while the mixer value of the same name is a level: a
    // stored 0 becomes -80. InstrumentVolume, which the test leaves unset, stays at 0.
    EXPECT_EQ(sound.mainMixer->GetFloat("SfxVolume"), -80.0f);
    EXPECT_EQ(sound.mainMixer->GetFloat("InstrumentVolume"), 0.0f);
    EXPECT_EQ(sound.sfxSource->volume, 0.0f);
}

TEST(CakeSingleton, SecondInstanceLogsAndStaysUnregistered) {
    CakeWorld world;
    GameManager* first = GameManager::Instance();
    // The capture has to be open before the component is added, because the message is logged
    // while adding it.
    engine::LogCapture log;
    world.scene.CreateObject("Again").AddComponent<GameManager>();
    EXPECT_TRUE(
        log.Contains("[Singleton] Trying to instantiate a second instance of a singleton class"));
    EXPECT_EQ(GameManager::Instance(), first);
}

}  // namespace
}  // namespace game::cake
