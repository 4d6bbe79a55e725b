#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/daily/AirBagPanel.h"
#include "game/economy/daily/LotteryPanel.h"
#include "game/economy/daily/QvQianDao.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/hub/GameController.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::Decimal;
using game::LotteryGift;
using game::PanelType;
using game_test::GameWorld;

constexpr int64_t kHour = engine::TimeSpan::kTicksPerHour;

// The real game on a fixed wall clock and a profile prepared before the start: a grid of two
// cars, the tutorial done unless told otherwise. Random draws take scripted answers.
class Features : public ::testing::Test {
  protected:
    void SetUp() override { engine::DateTime::SetNowOverride(now); }
    void TearDown() override { engine::DateTime::SetNowOverride(std::nullopt); }

    void Prepare(bool guideDone = true, int diamonds = 0) {
        auto store = engine::KeyValueStore::Open(w.profileFolder());
        ASSERT_TRUE(store);
        store->SetInt("FirstStart", 1);
        store->SetInt("IsGuide", guideDone ? 1 : 0);
        store->SetString("Zorvan_UserData", "5-0-0-" + std::to_string(diamonds) + "-4");
        store->SetString("planeInfo", "5-10-0-0");
        store->SetInt("maxCarLevel", 10);
        for (const auto& [key, value] : extraKeys)
            store->SetString(key, value);
        store->Save();
    }
    void Begin() {
        ASSERT_TRUE(w.Start());
        profile = game::GameData::Instance();
        ASSERT_NE(profile, nullptr);
    }
    void SetClock(const engine::DateTime& at) {
        now = at;
        engine::DateTime::SetNowOverride(now);
    }
    // The game runs on until its time reaches `at`, in one long frame, the device clock with it.
    void PlayUntil(const engine::DateTime& at) {
        const int64_t ahead = at.Ticks() - game::GameData::NowTicks();
        SetClock(at);
        w.Stall(static_cast<double>(ahead) / engine::TimeSpan::kTicksPerSecond);
    }
    std::function<int(int, int)> Scripted() {
        return [this](int lo, int hi) {
            if (answers.empty()) return lo;
            const int r = answers.front();
            answers.pop_front();
            return std::clamp(r, lo, hi - 1);
        };
    }
    template <class T>
    T& Panel(PanelType type) {
        T* panel = game::UIManager::Instance().GetPanel<T>(type);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    game::LotteryPanel& OpenLottery() {
        auto& lottery = Panel<game::LotteryPanel>(PanelType::LotteryPanel);
        lottery.randomInt = Scripted();
        lottery.randomFloat = [](float lo, float) { return lo; };
        lottery.OnEnter();
        w.Run(0.3);
        return lottery;
    }
    // Draw, stop and scroll (at most 2 + 5/6 s), the prize pop-up open.
    void Spin() { w.Run(0.25 + 2.9 + 0.3); }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (engine::GameObject* tips = w.scene().Find("Canvas/Tips"))
            for (engine::Text* t : tips->GetComponentsInChildren<engine::Text>(true))
                out.push_back(t->text());
        return out;
    }
    Decimal StoredDiamonds() {
        return game::profile_text::ParseUserRecord(
                   engine::PlayerPrefs::GetString("Zorvan_UserData"))
            .diamonds;
    }
    double Output() { return game::SlotPanel::Instance()->UpdateOutccputSpeed().ToDouble(); }
    bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
    // The prize kind the main screen's banner shows now, -1 when it is hidden.
    int Banner() {
        game::MainPanel& main = w.Main();
        if (!Shown(main.awardPanel)) return -1;
        for (size_t i = 0; i < main.rewardGos.size(); ++i)
            if (main.rewardGos[i]->activeSelf() && main.rewardTexts[i]->activeSelf())
                return static_cast<int>(i);
        return -2;
    }

    engine::DateTime now{2026, 3, 5, 12, 0, 0};
    std::vector<std::pair<std::string, std::string>> extraKeys;
    GameWorld w;
    std::deque<int> answers;
    game::GameData* profile = nullptr;
};

TEST_F(Features, ADiamondDrawIsStoredAtTheDrawAndPaidByTheCollect) {
    Prepare(false, 5);
    Begin();
    game::LotteryPanel& lottery = OpenLottery();
    answers = {68};  // 20 diamonds
    lottery.rewardBtn->Press();
    // Paid and owed reach the store together, before the reel even stops.
    w.Frame();
    EXPECT_EQ(StoredDiamonds(), Decimal(0));
    EXPECT_EQ(engine::PlayerPrefs::GetString("LotteryOwed"), "draw");
    EXPECT_FALSE(Shown(lottery.rewardBtn));
    EXPECT_FALSE(Shown(lottery.closeBtn));
    Spin();
    EXPECT_EQ(engine::PlayerPrefs::GetString("LotteryOwed"), "4");
    ASSERT_TRUE(Shown(lottery.getrewardPanel));
    for (size_t i = 0; i < lottery.rewards.size(); ++i)
        EXPECT_EQ(lottery.rewards[i]->activeSelf(), i == 4) << i;
    EXPECT_EQ(profile->diamondsNum, Decimal(0));  // nothing granted before the collect

    lottery.getReward->Press();
    w.Frame();
    EXPECT_EQ(profile->diamondsNum, Decimal(20));
    EXPECT_EQ(StoredDiamonds(), Decimal(20));
    EXPECT_EQ(engine::PlayerPrefs::GetString("LotteryOwed"), "");
    EXPECT_TRUE(Shown(lottery.rewardBtn));

    // Four diamonds are not enough: a toast, nothing spent, no spin.
    profile->diamondsNum = Decimal(4);
    lottery.rewardBtn->Press();
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "钻石不足");
    EXPECT_EQ(profile->diamondsNum, Decimal(4));
    EXPECT_TRUE(Shown(lottery.rewardBtn));
}

TEST_F(Features, APrizeNotCollectedBeforeAKillIsPaidAtTheNextStart) {
    Prepare(false, 5);
    Begin();
    game::LotteryPanel& lottery = OpenLottery();
    answers = {70};  // the x2 boost
    lottery.rewardBtn->Press();
    Spin();
    w.Frame();
    ASSERT_EQ(w.store().GetString("LotteryOwed", ""), "5");
    w.Close();
    Begin();
    w.Run(0.2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LotteryOwed"), "");
    EXPECT_TRUE(game::GameController::Instance()->up2RateSpeed());
    EXPECT_EQ(Banner(), 5);

    // A kill between the payment and the draw: the draw is made at the start.
    w.Close();
    extraKeys = {{"LotteryOwed", "draw"}};
    Prepare(false, 0);
    Begin();
    w.Run(0.2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LotteryOwed"), "");
    EXPECT_GE(Banner(), 0) << "the prize drawn at the start shows on the banner";
}

TEST_F(Features, EachPrizePaysWhatItNames) {
    Prepare(false, 0);
    Begin();
    game::LotteryPanel& lottery = OpenLottery();
    game::GameController& hub = *game::GameController::Instance();
    const double output = Output();
    ASSERT_GT(output, 0);
    struct Case {
        int roll;
        std::function<void()> check;
    };
    double coins = profile->coinNum;
    const Case cases[] = {
        {0, [&] { EXPECT_NEAR(profile->coinNum - coins, output * 24 * 3600, 1e-3); }},
        {66, [&] { EXPECT_NEAR(profile->coinNum - coins, output * 4 * 3600, 1e-3); }},
        {1,
         [&] {
             EXPECT_EQ(hub.freeCarCount, 4);
             EXPECT_EQ(engine::PlayerPrefs::GetString("FreeCarBoxes"), "4-4-4-4");
         }},
        {36, [&] { EXPECT_TRUE(hub.up5RateSpeed()); }},
        {99, [&] { EXPECT_TRUE(hub.up2RateSpeed()); }},
    };
    for (const Case& c : cases) {
        answers = {c.roll};
        lottery.StartLottery();
        Spin();
        coins = profile->coinNum;
        lottery.getReward->Press();
        c.check();
        w.Run(0.3);
    }
}

TEST_F(Features, FreeDrawsUseAdsAndComeBackTogetherAfterEightHours) {
    Prepare(false, 0);
    Begin();
    game::LotteryPanel& lottery = OpenLottery();
    EXPECT_EQ(lottery.freeCount->text(), "免费次数：3/3");
    EXPECT_EQ(lottery.freeTime->text(), "恢复时间：08：00：00");
    std::optional<int64_t> firstDraw;
    for (int left = 2; left >= 0; --left) {
        answers = {50};
        if (!firstDraw) firstDraw = game::GameData::NowTicks();
        lottery.doubleBtn->Press();  // the desktop's ad pays at once
        Spin();
        lottery.getReward->Press();
        w.Run(0.3);
        PlayUntil(engine::DateTime(game::GameData::NowTicks()).AddMinutes(10));
        EXPECT_EQ(profile->freeLotteryCount, left);
    }
    // The moment was stored by the first ad draw and not moved by the others.
    ASSERT_TRUE(game::profile_text::ParseTicks(profile->restorefreeTime));
    const int64_t moment = *game::profile_text::ParseTicks(profile->restorefreeTime);
    EXPECT_EQ(moment, engine::DateTime(*firstDraw).AddHours(8).Ticks());
    lottery.doubleBtn->Press();
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "免费次数不足");

    PlayUntil(engine::DateTime(moment).AddSeconds(-5));
    EXPECT_EQ(lottery.freeTime->text(), "恢复时间：00:05");
    PlayUntil(engine::DateTime(moment));
    w.Frame();
    EXPECT_EQ(profile->freeLotteryCount, 3);
    EXPECT_EQ(profile->restorefreeTime, "");
    EXPECT_EQ(lottery.freeCount->text(), "免费次数：3/3");
    EXPECT_EQ(lottery.freeTime->text(), "恢复时间：08：00：00");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FreeLotteryCount"), 3);
}

// The ad draw that spends the first free draw and the refill's moment it starts reach the disk
// in the same commit: a kill after that frame finds the 8 hours running.
TEST_F(Features, AnAdDrawAndTheRefillMomentItStartsAreStoredTogether) {
    Prepare(false, 0);
    Begin();
    game::LotteryPanel& lottery = OpenLottery();
    answers = {50};
    const int64_t drawn = game::GameData::NowTicks();
    lottery.doubleBtn->Press();  // the desktop's ad pays at once
    w.Frame();
    auto disk = engine::KeyValueStore::Open(w.profileFolder());
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->GetInt("FreeLotteryCount", -1), 2);
    EXPECT_EQ(disk->GetString("restorefreeTime", "<none>"),
              game::profile_text::FormatTicks(drawn + 8 * kHour));
}

TEST_F(Features, TheBannerShowsTheLastPrizeCollectedOnceThePanelHasClosed) {
    Prepare(false, 0);
    Begin();
    game::LotteryPanel& lottery = OpenLottery();
    lottery.closeBtn->Press();
    w.Run(0.3);
    EXPECT_EQ(Banner(), -1);  // closed without a draw

    lottery.randomInt = Scripted();
    lottery.OnEnter();
    w.Run(0.3);
    for (int roll : {1, 99}) {
        answers = {roll};
        lottery.StartLottery();
        Spin();
        lottery.getReward->Press();
        w.Run(0.3);
    }
    EXPECT_EQ(Banner(), -1);  // not while the panel is open
    lottery.closeBtn->Press();
    w.Run(0.3);
    EXPECT_EQ(Banner(), 5);
    w.Run(2);
    EXPECT_EQ(Banner(), -1);
    EXPECT_EQ(w.Main().lotteryGift, -1);
}

TEST_F(Features, AirDropBubblesComeAMinuteApartAndAPressOpensTheOffer) {
    Prepare(false, 3);
    Begin();
    game::MainPanel& main = w.Main();
    w.Run(59.5);
    EXPECT_FALSE(Shown(main.airBag));
    w.Run(1);
    EXPECT_TRUE(Shown(main.airBag));
    // 30 s of pulsing and 0.2 s of vanishing; the next one 60 s later.
    w.Run(30.6);
    EXPECT_FALSE(Shown(main.airBag));
    w.Run(59);
    EXPECT_FALSE(Shown(main.airBag));
    w.Run(1.5);
    ASSERT_TRUE(Shown(main.airBag));

    auto& offer = Panel<game::AirBagPanel>(PanelType::AirBagPanel);
    offer.randomInt = Scripted();
    answers = {0};
    w.Run(0.5);
    main.ClickAirBag();
    w.Run(0.5);
    ASSERT_TRUE(offer.gameObject().activeSelf());
    EXPECT_EQ(offer.lotteryGift, LotteryGift::CarX4);
    EXPECT_TRUE(Shown(offer.CarX4));
    EXPECT_FALSE(Shown(offer.SpeedUpX5));
    // The next bubble 60 s after the press.
    EXPECT_TRUE(game::TimerManager::IsHaveTimer(game::MainPanel::kAirBagTimer));

    // Exactly 3 diamonds take it: four cars as boxes of type 2, the banner after the close.
    offer.rewardBtn->Press();
    w.Frame();
    EXPECT_EQ(profile->diamondsNum, Decimal(0));
    EXPECT_EQ(StoredDiamonds(), Decimal(0));
    EXPECT_EQ(engine::PlayerPrefs::GetString("FreeCarBoxes").substr(0, 7), "2-2-2-2");
    w.Run(0.3);
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_EQ(Banner(), static_cast<int>(LotteryGift::CarX4));

    // The x5 offer; too few diamonds only toast; closing forfeits it without a banner.
    w.Run(2.5);
    answers = {1};
    offer.OnEnter();
    w.Run(0.3);
    EXPECT_EQ(offer.lotteryGift, LotteryGift::SpeedUpX5);
    profile->diamondsNum = Decimal(2);
    offer.rewardBtn->Press();
    ASSERT_FALSE(Toasts().empty());
    EXPECT_EQ(Toasts().back(), "钻石不足");
    EXPECT_TRUE(offer.gameObject().activeSelf());
    offer.closeBtn->Press();
    w.Run(0.3);
    EXPECT_EQ(Banner(), -1);
    EXPECT_FALSE(game::GameController::Instance()->up5RateSpeed());
}

TEST_F(Features, SuperSupplyOffersOneWayAndPaysSixCars) {
    Prepare(false, 4);
    Begin();
    auto& supply = Panel<game::SuperAirPanel>(PanelType::SuperAirPanel);
    supply.OnEnter();
    w.Run(0.3);
    // The card names one count, the one it pays: every number on it outside the buttons is 6.
    std::vector<std::string> counts;
    for (engine::Text* t : supply.panelRoot->GetComponentsInChildren<engine::Text>(true)) {
        bool onButton = false;
        for (engine::Transform* up = &t->transform(); up; up = up->parent())
            onButton |= up->gameObject().GetComponent<engine::Button>() != nullptr;
        if (onButton) continue;
        std::string digits;
        for (char c : t->text() + " ") {
            if (std::isdigit(static_cast<unsigned char>(c))) {
                digits += c;
            } else if (!digits.empty()) {
                counts.push_back(digits);
                digits.clear();
            }
        }
    }
    EXPECT_FALSE(counts.empty());
    for (const std::string& count : counts)
        EXPECT_EQ(count, "6");
    // The desktop offers ads: the ad button only.
    EXPECT_TRUE(Shown(supply.freeBtn));
    EXPECT_FALSE(Shown(supply.rewardBtn));
    game::GameController& hub = *game::GameController::Instance();
    supply.freeBtn->Press();
    EXPECT_EQ(hub.freeCarCount, 6);
    EXPECT_EQ(engine::PlayerPrefs::GetString("FreeCarBoxes"), "1-1-1-1-1-1");
    w.Run(0.3);
    EXPECT_FALSE(supply.gameObject().activeSelf());
    // The diamond way takes exactly 4.
    supply.OnEnter();
    const int owed = hub.freeCarCount;
    supply.RewardBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(0));
    EXPECT_EQ(hub.freeCarCount, owed + 6);
}

class SignIn : public Features {
  protected:
    game::QvQianDao& Calendar() {
        game::QvAdManager* ads = game::QvAdManager::Instance();
        EXPECT_TRUE(ads && ads->qiandaoScript);
        return dynamic_cast<game::QvQianDao&>(*ads->qiandaoScript);
    }
    bool Open() { return Shown(Calendar().qiandaoPanel); }
    bool Reminder() { return w.Main().qianDaoTipImg->enabled(); }
    std::string Flags() { return engine::PlayerPrefs::GetString("QianDao"); }
};

TEST_F(SignIn, TheCalendarOpensBySelfOneSecondInWhenSignableAndTheTutorialIsDone) {
    Prepare(true, 0);
    Begin();
    EXPECT_FALSE(Open());
    w.Run(1.3);  // the check at 1 s, then 0.2 s of scaling in
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Reminder());
    EXPECT_TRUE(Shown(Calendar().qiandaoUsableObjs[0]));
    EXPECT_TRUE(Shown(Calendar().qiandaoDoubleBtn));
    Calendar().QianDaoCloseClick();
    EXPECT_FALSE(Open());
    w.Close();

    // The tutorial not done: no opening, no reminder.
    Prepare(false, 0);
    Begin();
    w.Run(1.5);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Reminder());
    // Its end checks again, 1 s later.
    game::GameController::Instance()->isGuide = 1;
    Calendar().ActiveQianDaoPanel();
    w.Run(1.1);
    EXPECT_TRUE(Open());
}

TEST_F(SignIn, SevenDaysPaySingleOrDoubleOneADayAndTheCycleStartsAgain) {
    Prepare(true, 0);
    Begin();
    w.Run(1.5);
    const int single[] = {20, 30, 40, 50, 60, 60, 80};
    int expected = 0;
    for (int day = 0; day < 7; ++day) {
        const bool doubled = day % 2 == 1;
        if (doubled) {
            Calendar().QianDaoDoubleBtnClick();  // through the ad layer, paid in diamonds
        } else {
            Calendar().QianDaoSingleBtnClick();
        }
        expected += single[day] * (doubled ? 2 : 1);
        w.Frame();
        EXPECT_EQ(profile->diamondsNum, Decimal(expected)) << "day " << day + 1;
        EXPECT_EQ(StoredDiamonds(), Decimal(expected)) << "day " << day + 1;
        EXPECT_TRUE(Shown(Calendar().qiandaoHadItems[static_cast<size_t>(day)]));
        EXPECT_FALSE(Reminder());
        // A second try the same day is refused with its toast, either way.
        Calendar().QianDaoSingleBtnClick();
        ASSERT_FALSE(Toasts().empty());
        EXPECT_EQ(Toasts().back(), "今天已签到");
        Calendar().QianDaoDoubleBtnClick();
        EXPECT_EQ(profile->diamondsNum, Decimal(expected));
        // Midnight passes while the game runs: the next day is offered.
        SetClock(now.AddDays(1));
        w.Run(0.1);
    }
    EXPECT_EQ(Flags(), "1,1,1,1,1,1,1");
    // The day after the seventh, in the same run: day 1 again.
    Calendar().QiandaoBtnClick();
    w.Run(0.3);
    EXPECT_TRUE(Shown(Calendar().qiandaoUsableObjs[0]));
    EXPECT_FALSE(Shown(Calendar().qiandaoHadItems[6]));
    Calendar().QianDaoSingleBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(expected + 20));
    EXPECT_EQ(Flags(), "1,0,0,0,0,0,0");
}

TEST_F(SignIn, ARestartOnTheDayOfTheSeventhOffersDayOne) {
    extraKeys = {{"QianDao", "1,1,1,1,1,1,1"}, {"QianDaoTime", "2026,3,5"}};
    Prepare(true, 0);
    Begin();
    w.Run(1.1);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Calendar().qiandaoIndex, 0);
    for (const auto& mark : Calendar().qiandaoHadItems)
        EXPECT_FALSE(Shown(mark));
    Calendar().QianDaoSingleBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(20));
    w.Close();

    // Signed today already: no opening.
    extraKeys.clear();
    Prepare(true, 20);
    Begin();
    w.Run(1.5);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Calendar().qiandaoIndex, 1);
}

// The day that closed a cycle stays signed: after day 1 of the next cycle, a start with the
// clock set back to it pays nothing.
TEST_F(SignIn, TheDayThatClosedACycleIsNotSignedAgainWhenTheClockGoesBack) {
    extraKeys = {{"QianDao", "1,1,1,1,1,1,0"},
                 {"QianDaoTime", "2026,3,4"},
                 {"QianDaoTime.before", "2026,3,3"}};
    Prepare(true, 0);
    Begin();
    Calendar().QianDaoSingleBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(80));
    w.Close();

    extraKeys.clear();
    SetClock(now.AddDays(1));
    Prepare(true, 80);
    Begin();
    Calendar().QianDaoSingleBtnClick();
    EXPECT_EQ(profile->diamondsNum, Decimal(100));
    EXPECT_EQ(Flags(), "1,0,0,0,0,0,0");
    w.Close();

    for (int back : {1, 2}) {
        SetClock(now.AddDays(-back));
        Prepare(true, 100);
        Begin();
        EXPECT_FALSE(Calendar().IsCanQianDao()) << back << " days back";
        Calendar().QianDaoSingleBtnClick();
        EXPECT_EQ(profile->diamondsNum, Decimal(100)) << back << " days back";
        w.Close();
    }
}

}  // namespace
