/*
 * Checks when the rating prompt appears and what rating and gift codes pay, across restarts of the
 * game on one profile. The tests write keys into the profile folder while the game is closed,
 * start it, drive it by clicks, key input or direct calls, then read back the store, the player's
 * coins and diamonds, the last toast and the log. Rating depends on the stored date and a count of
 * race results; codes depend on one stored mark for each kind. Keys that a run is to find at its
 * start must be written before Start, and Close must end one run before the next begins.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/economy/rating/RedeemPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/rating/GiftCodes.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::DateTime;
using game::GiftCodes;
using game_test::GameWorld;

constexpr const char* kCommitPanel = "Canvas/Panel/CommitPanel(Clone)";
constexpr const char* kRedeemPanel = "Canvas/Panel/RedeemPanel(Clone)";

// Kinds count from 1 while the prefix list counts from 0: Code(3, "000042") is the prefix at index
// 2 followed by 000042. A kind outside the list throws from at().
std::string Code(int kind, const char* digits) {
    return GiftCodes::settings().prefixes.at(static_cast<size_t>(kind - 1)) + digits;
}

// The real game on a fixed clock: day 1 is 9 March 2026.
class RateAndRedeem : public ::testing::Test {
  protected:
    void SetUp() override { DateTime::SetNowOverride(DateTime(2026, 3, 9, 10, 0, 0)); }
    // The override is global to the process, so it is lifted here or later tests would run on this
    // date.
    void TearDown() override { DateTime::SetNowOverride(std::nullopt); }

    void Start() {
        ASSERT_TRUE(w.Start());
        w.Run(0.2);
        ASSERT_NE(game::RatingPrompt::Instance(), nullptr);
        ASSERT_NE(game::RedeemPanel::Instance(), nullptr);
    }
    void Restart() {
        w.Close();
        Start();
    }
    // Keys written before the game starts, as an earlier run left them.
    void Stored(const std::string& key, const std::string& value) {
        auto store = engine::KeyValueStore::Open(w.profileFolder());
        ASSERT_TRUE(store);
        store->SetString(key, value);
        store->Save();
    }
    // All the results arrive within one frame; the half second afterwards gives a prompt time to
    // open before a test looks for it.
    void Results(int count) {
        for (int i = 0; i < count; ++i)
            game::RatingPrompt::Instance()->EnableCommentPanel();
        w.Run(0.5);
    }
    // A panel that is not in the scene counts as not shown, the same as one that is there but
    // inactive.
    bool PromptShown() {
        engine::GameObject* panel = w.scene().Find(kCommitPanel);
        return panel && panel->activeInHierarchy();
    }
    // Inactive texts are searched too, so a toast that has already faded can still be read. The
    // last text found under Tips wins, and the result is empty when there is none.
    std::string LastToast() {
        std::string last;
        if (engine::GameObject* tips = w.scene().Find("Canvas/Tips")) {
            for (engine::Text* t : tips->GetComponentsInChildren<engine::Text>(true))
                last = t->text();
        }
        return last;
    }
    double Diamonds() { return game::GameData::Instance()->diamondsNum.ToDouble(); }

    GameWorld w;
    // One capture spans the whole test, restarts included, so a search in it also finds lines from
    // earlier runs.
    engine::LogCapture log;
};

TEST_F(RateAndRedeem, TheFirstDayOnlyRecordsTheDateAndTheNextDaysFourthResultPrompts) {
    Start();
    Results(4);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(w.store().GetInt("TodayIsComment"), 1);
    EXPECT_EQ(w.store().GetString("CommentTime"), "2026,3,9");

    // The next day's start: the offline income's pop-up comes up over the prompt.
    w.Close();
    // The date moves while the game is closed, so the next start is the first to see 10 March
    // against the stored 9 March.
    DateTime::SetNowOverride(DateTime(2026, 3, 10, 9, 0, 0));
    Start();
    Results(3);
    EXPECT_FALSE(PromptShown());
    Results(1);
    ASSERT_TRUE(PromptShown());
    // Showing the prompt on the fourth result starts the count again from zero.
    EXPECT_EQ(game::RatingPrompt::Instance()->gameTimes, 0);

    ASSERT_TRUE(w.events().Click("Canvas/Panel/OfflineRewardPanel(Clone)/Body/CloseBtn"));
    w.Run(0.5);
    ASSERT_TRUE(w.events().Click(std::string(kCommitPanel) + "/Body/CloseBtn"));
    w.Run(0.5);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(w.store().GetString("CommentTime"), "2026,3,10");
    // Closed today: no further prompt today, whatever the count.
    Results(8);
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(log.Contains("今天已弹出过评论"));
}

TEST_F(RateAndRedeem, TheRateButtonOpensTheStoreAndPaysFiveDiamondsOnlyWithAdsOn) {
    Start();
    game::RatingPrompt& prompt = *game::RatingPrompt::Instance();
    const double before = Diamonds();
    // The main screen's button opens the prompt at once, on the first day and with no results
    // counted.
    prompt.CommitMainBtnClick();
    w.Run(0.5);
    ASSERT_TRUE(w.events().Click(std::string(kCommitPanel) + "/Body/Rate"));
    w.Run(0.5);
    EXPECT_TRUE(log.Contains("RateGame:test"));
    EXPECT_EQ(Diamonds(), before + 5);
    EXPECT_EQ(LastToast(), "恭喜获得5钻石");
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(w.store().GetString("CommentTime"), "2026,3,9");

    // With the scene's ad switch off there is no prompt, no jump and no pay.
    w.store().SetString("CommentTime", "2026,3,1");
    // The date stored just before is eight days old, so a rating already given today cannot be
    // what holds the prompt back in this run.
    Restart();
    game::QvAdManager::Instance()->isOpenAd = false;
    Results(8);
    EXPECT_EQ(game::RatingPrompt::Instance()->gameTimes, 0);
    const double now = Diamonds();
    game::RatingPrompt::Instance()->CommentToChannel();
    EXPECT_EQ(Diamonds(), now);
}

TEST_F(RateAndRedeem, ADamagedRatingDateReadsAsToday) {
    // In turn: no numbers, a month 13, a 30 February, a missing day, empty parts and a negative
    // year.
    for (const char* damaged : {"abc", "2026,13,1", "2026,2,30", "2026,3", ",,", "-1,3,1"}) {
        SCOPED_TRACE(damaged);
        Stored("CommentTime", damaged);
        auto store = engine::KeyValueStore::Open(w.profileFolder());
        // With this flag at 1 and an earlier date the fourth result would prompt, as on the second
        // day above; the date alone therefore decides here.
        store->SetInt("TodayIsComment", 1);
        store->Save();
        // Lets go of the store before the game opens the same profile folder.
        store.reset();
        Start();
        EXPECT_EQ(game::RatingPrompt::Instance()->commentTime, "2026,3,9");
        Results(4);
        EXPECT_FALSE(PromptShown());
        w.Close();
    }
}

TEST_F(RateAndRedeem, EachCodeKindPaysOnceThroughTheMainScreensDialog) {
    // One letter for each kind in order, y for used: here only the second kind is spent.
    Stored("REDEEM", "nyn");
    Start();
    ASSERT_TRUE(w.Click("LeftSide/RedeemBtn"));
    w.Run(0.5);
    engine::GameObject* panel = w.scene().Find(kRedeemPanel);
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    auto* input = game::RedeemPanel::Instance()->redeemInput.get();
    ASSERT_NE(input, nullptr);
    auto redeem = [&](const std::string& code) {
        input->setText(code);
        EXPECT_TRUE(w.events().Click(std::string(kRedeemPanel) + "/Body/Redeem"));
        w.Frame();
        return LastToast();
    };

    const double coins = game::GameData::Instance()->coinNum;
    const double diamonds = Diamonds();
    // A refused number spends nothing: the first kind still pays for 000001 two lines below.
    EXPECT_EQ(redeem(Code(1, "000000")), "无效的兑换码");
    EXPECT_EQ(redeem(Code(2, "123456")), "该兑换码已失效");
    EXPECT_EQ(redeem(Code(1, "000001")), "恭喜获得10K金币");
    // The mark belongs to the kind and not to the code, so another number of the first kind is
    // refused once 000001 has paid.
    EXPECT_EQ(redeem(Code(1, "999999")), "该兑换码已失效");
    EXPECT_EQ(redeem(Code(3, "000042")), "恭喜获得20钻石");
    EXPECT_EQ(game::GameData::Instance()->coinNum, coins + 10000);
    EXPECT_EQ(Diamonds(), diamonds + 20);
    // From nyn, the first kind's payment gives yyn and the third's gives yyy.
    EXPECT_EQ(w.store().GetString("REDEEM"), "yyy");
    EXPECT_TRUE(panel->activeInHierarchy());  // the dialog stays open after a redeem

    // The marks outlive the run.
    Restart();
    EXPECT_FALSE(game::RedeemPanel::Instance()->RedeemCode(Code(3, "000001")));
    EXPECT_EQ(LastToast(), "该兑换码已失效");
}

// Enter in the field redeems as the button does, and the field keeps the keyboard for the next
// code, after a payment as after a refusal: Backspace and typing go on without a click. A press
// elsewhere still ends the edit.
TEST_F(RateAndRedeem, EnterRedeemsAndTheFieldKeepsTheKeyboard) {
    Start();
    ASSERT_TRUE(w.Click("LeftSide/RedeemBtn"));
    w.Run(0.5);
    engine::InputField* input = game::RedeemPanel::Instance()->redeemInput.get();
    ASSERT_TRUE(w.events().Click(std::string(kRedeemPanel) + "/Body/Input"));
    ASSERT_TRUE(input->isFocused());
    auto keys = [this](const std::string& text, engine::KeyCode key) {
        // The text is fed before the key, so Return acts on the whole code. The hook holds a
        // reference to the text, which is why it is cleared before this lambda returns.
        w.onInput = [&text, key] {
            engine::Input::FeedText(text);
            engine::Input::FeedKey(key, true);
            engine::Input::FeedKey(key, false);
        };
        w.Frame();
        w.onInput = nullptr;
    };
    const double diamonds = Diamonds();
    keys(Code(2, "000001"), engine::KeyCode::Return);
    EXPECT_EQ(LastToast(), "恭喜获得10钻石");
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_TRUE(input->isFocused());
    keys("", engine::KeyCode::Backspace);
    // The redeemed code stays in the field, and Backspace takes only its last digit: 000001
    // becomes 00000.
    EXPECT_EQ(input->text(), Code(2, "00000"));
    // Typing 1 completes the same code again, and its kind is now spent.
    keys("1", engine::KeyCode::Return);
    EXPECT_EQ(LastToast(), "该兑换码已失效");
    EXPECT_TRUE(input->isFocused());
    keys("", engine::KeyCode::Backspace);
    EXPECT_EQ(input->text(), Code(2, "00000"));

    ASSERT_TRUE(w.events().Click(std::string(kRedeemPanel) + "/Body/CloseBtn"));
    EXPECT_FALSE(input->isFocused());
    EXPECT_FALSE(engine::Input::textCaptured());
}

// Damaged marks pay no code again: every kind counts as used, the text is kept aside, and the
// marks are stored whole for the next start.
TEST_F(RateAndRedeem, DamagedMarksPayNoCodeAgain) {
    // Besides texts of the wrong length there is one with a letter other than y and n, and a pass
    // that stores an integer in place of text.
    for (const char* damaged : {"", "yy", "nnnn", "n?n", "number"}) {
        SCOPED_TRACE(damaged);
        if (std::string(damaged) == "number") {
            auto store = engine::KeyValueStore::Open(w.profileFolder());
            ASSERT_TRUE(store);
            store->SetInt("REDEEM", 0);
            store->Save();
        } else {
            Stored("REDEEM", damaged);
        }
        Start();
        const double coins = game::GameData::Instance()->coinNum;
        const double diamonds = Diamonds();
        // Runs from 1 to kKinds inclusive, matching the numbering that Code expects.
        for (int kind = 1; kind <= GiftCodes::kKinds; ++kind) {
            EXPECT_FALSE(game::RedeemPanel::Instance()->RedeemCode(Code(kind, "000001")));
            EXPECT_EQ(LastToast(), "该兑换码已失效");
        }
        EXPECT_EQ(game::GameData::Instance()->coinNum, coins);
        EXPECT_EQ(Diamonds(), diamonds);
        EXPECT_EQ(w.store().GetString("REDEEM"), "yyy");
        // The integer is kept aside as its text, 0. Each pass finds its own value here, replacing
        // that of the pass before.
        EXPECT_EQ(w.store().GetString("REDEEM.damaged"),
                  std::string(damaged) == "number" ? "0" : damaged);
        EXPECT_TRUE(log.Contains("every kind counts as used"));
        w.Close();
    }
}

}  // namespace
