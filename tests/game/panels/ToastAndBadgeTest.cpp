/*
 * Checks the short messages that rise over the canvas and the badges that point to free lottery
 * draws and shop offers. ToastTest uses the real templates and finds the toasts as children of
 * Canvas/Tips. BadgeTest replaces the sources of the badge manager with lambdas over its own
 * fields, so a test sets a field, asks for a sync and looks at the badge object.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/panels/PanelTemplates.h"
#include "game/core/services/Seams.h"
#include "game/core/ui/RedPointManager.h"
#include "game/core/ui/TipManager.h"
#include "tests/game/panels/PanelFixture.h"

namespace game {
namespace {

class ToastTest : public testing::SceneTest {
  protected:
    ToastTest() { RegisterPanelTemplates(); }
    // Lists the toasts oldest first, or none when there is no canvas. A toast is destroyed when
    // its time is up, so the list has to be fetched again after each Run.
    std::vector<engine::GameObject*> Toasts() {
        std::vector<engine::GameObject*> out;
        engine::GameObject* tips = scene.Find("Canvas/Tips");
        if (!tips) return out;
        for (engine::Transform* t : tips->transform().children())
            out.push_back(&t->gameObject());
        return out;
    }
    static std::string TextOf(engine::GameObject* toast) {
        return toast->GetComponentInChildren<engine::Text>(true)->text();
    }
};

// The second toast starts 0.5 s after the first. At 1.06 s the first has passed its one second
// while the second has had 0.56 s; at 1.56 s both are gone.
TEST_F(ToastTest, OverlappingToastsRiseAndEachGoesOneSecondAfterItsStart) {
    BuildCanvas(scene);
    ASSERT_NE(TipManager::ins(), nullptr);
    TipManager::ins()->ShowText("钻石不足");
    Run(0.5);
    TipManager::Toast("没有多余空位");
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_TRUE(toasts[0]->activeSelf());
    EXPECT_EQ(TextOf(toasts[0]), "钻石不足");
    EXPECT_EQ(TextOf(toasts[1]), "没有多余空位");
    float firstY = toasts[0]->transform().localPosition().y;
    EXPECT_GT(firstY, -100);  // on its way from the template's start to 100
    EXPECT_LT(firstY, 100);

    Run(0.56);
    toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(TextOf(toasts[0]), "没有多余空位");
    Run(0.5);
    EXPECT_TRUE(Toasts().empty());
}

// Toasts live on scaled time: 2 s at scale 0 leave this one at its starting height of -100, and
// its second only runs down once the scale is 1 again.
TEST_F(ToastTest, PausedToastStandsStill) {
    BuildCanvas(scene);
    TipManager::Toast("暂未解锁");
    engine::Time::setTimeScale(0);
    Run(2);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_FLOAT_EQ(Toasts()[0]->transform().localPosition().y, -100);
    engine::Time::setTimeScale(1);
    Run(1.1);
    EXPECT_TRUE(Toasts().empty());
}

// The text is kept until the canvas brings the service. Once the canvas is destroyed, ins() is
// null again and does not point at a removed object.
TEST_F(ToastTest, ToastAskedForBeforeTheServiceExistsIsShownWhenItArrives) {
    EXPECT_EQ(TipManager::ins(), nullptr);
    TipManager::Toast("名字不能为空");
    BuildCanvas(scene);
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(TextOf(toasts[0]), "名字不能为空");
    scene.DestroyImmediate(*scene.Find("Canvas"));
    EXPECT_EQ(TipManager::ins(), nullptr);
}

class BadgeTest : public testing::SceneTest {
  protected:
    BadgeTest() {
        auto& scripts = scene.CreateObject("Scripts");
        points = &scripts.AddComponent<RedPointManager>();
        lotteryBadge = &scene.CreateObject("lotteryDot");
        shopBadge = &scene.CreateObject("shopDot");
        core::RaceHub().adButtonsAllowed = [this] { return adsAllowed; };
        // Makes a single car level available for an ad. The starting adLevel of 0 gives the shop
        // badge nothing to show, while 7 or 50 does.
        core::Economy().canBuyState = [this](int level) {
            return level == adLevel ? CanBuyState::ad : CanBuyState::coin;
        };
        points->sources.readDraws = [this] {
            return RedPointManager::FreeDraws{freeDraws, restoreTime};
        };
        points->sources.writeDraws = [this](const RedPointManager::FreeDraws& draws) {
            freeDraws = draws.count;
            restoreTime = draws.refillTicks;
            ++saves;
        };
        points->sources.nowTicks = [] { return kNow; };
    }
    ~BadgeTest() override {
        // The lambdas stored here point at this fixture, so they are cleared before it goes.
        core::RaceHub() = {};
        core::Economy() = {};
    }
    // Registration also syncs: both badges match the current state when this returns, without a
    // call to SyncPointState.
    void Register() {
        points->AddPoint(RedPointManager::PointType::freeLottery, *lotteryBadge);
        points->AddPoint(RedPointManager::PointType::freeShop, *shopBadge);
        points->AddPointAction(RedPointManager::PointType::freeLottery,
                               [this](engine::GameObject& b) { points->SyncLottery(b); });
        points->AddPointAction(RedPointManager::PointType::freeShop,
                               [this](engine::GameObject& b) { points->SyncShop(b); });
    }
    // A fixed present in ticks of 100 ns, so 10'000'000 ticks make one second.
    static constexpr int64_t kNow = 639'000'000'000'000'000;
    RedPointManager* points;
    engine::GameObject* lotteryBadge;
    engine::GameObject* shopBadge;
    bool adsAllowed = true;
    int adLevel = 0;
    int freeDraws = 3;
    std::string restoreTime;
    int saves = 0;
};

TEST_F(BadgeTest, ReviewBuildHidesBothBadgesWhateverTheState) {
    adsAllowed = false;
    adLevel = 12;
    // Two draws left and an ad car would each show their badge; adButtonsAllowed being false
    // overrules both.
    freeDraws = 2;
    Register();
    EXPECT_FALSE(lotteryBadge->activeSelf());
    EXPECT_FALSE(shopBadge->activeSelf());
    EXPECT_EQ(RedPointManager::Instance(), points);
}

// With no draws left, a refill time up to and including now gives 3 draws, empties the time and
// saves once. A time still ahead changes and saves nothing, and the badge is hidden.
TEST_F(BadgeTest, LotteryBadgeRefillsPastInstantsOnly) {
    struct Case {
        std::string restore;
        int drawsAfter;
        bool shown;
        int saves;
    } cases[] = {
        {std::to_string(kNow - 10'000'000), 3, true, 1},    // a second ago
        {std::to_string(kNow), 3, true, 1},                 // now
        {"", 3, true, 1},                                   // empty counts as long past
        {"garbage", 3, true, 1},                            // unreadable too
        {std::to_string(kNow + 600'000'000), 0, false, 0},  // a minute ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restore);
        freeDraws = 0;
        restoreTime = c.restore;
        saves = 0;
        lotteryBadge->SetActive(true);
        points->SyncLottery(*lotteryBadge);
        EXPECT_EQ(freeDraws, c.drawsAfter);
        EXPECT_EQ(lotteryBadge->activeSelf(), c.shown);
        EXPECT_EQ(saves, c.saves);
        if (c.shown) {
            EXPECT_EQ(restoreTime, "");
        }
    }
}

TEST_F(BadgeTest, ShopBadgeFollowsAdCarsAndSyncsOnDemand) {
    Register();
    EXPECT_TRUE(lotteryBadge->activeSelf());
    EXPECT_FALSE(shopBadge->activeSelf());
    adLevel = 50;
    points->SyncPointState(RedPointManager::PointType::freeShop);
    EXPECT_TRUE(shopBadge->activeSelf());
}

TEST_F(BadgeTest, SecondRegistrationIsRefusedAndUnregisteredKindsDoNothing) {
    points->SyncPointState(RedPointManager::PointType::freeShop);  // nothing registered
    EXPECT_TRUE(shopBadge->activeSelf());
    Register();
    engine::GameObject& other = scene.CreateObject("other");
    points->AddPoint(RedPointManager::PointType::freeShop, other);
    adLevel = 7;
    // Register had hidden the shop badge, so its showing again proves that the kind is still tied
    // to the first object.
    points->SyncPointState(RedPointManager::PointType::freeShop);
    EXPECT_TRUE(shopBadge->activeSelf());
    EXPECT_TRUE(other.activeSelf());  // never touched
}

}  // namespace
}  // namespace game
