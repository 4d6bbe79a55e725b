/*
 * Tests the name lists and the form in which the player edits a name. The first fixture feeds
 * texts to the list component, whose parsed lists are static and are then used by the checks, the
 * stored name and the draw of opponent names. The second builds the form on a canvas on top of
 * that, and follows a name from the input field to the store and to the race hook. Lists must be
 * loaded before names are drawn or checked.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/panels/NameCreater.h"
#include "game/core/panels/NamePanel.h"
#include "game/core/panels/PanelTemplates.h"
#include "game/core/services/Seams.h"
#include "game/core/ui/TipManager.h"
#include "tests/game/panels/PanelFixture.h"

namespace game {
namespace {

class NameTest : public testing::SceneTest {
  protected:
    // The object is inactive while the component is added, so its start-up waits until both texts
    // are set. On an active object the lists would be read before the texts arrive.
    void Lists(std::string names, std::string words = "赌博,傻逼,admin") {
        auto& o = scene.CreateObject("names");
        o.SetActive(false);
        auto& creater = o.AddComponent<NameCreater>();
        creater.nameText = std::move(names);
        creater.sensitiveText = std::move(words);
        o.SetActive(true);  // created: the lists are read
    }
};

TEST_F(NameTest, ListsReadFromCrlfAndLfFilesCarryNoLineEnds) {
    // Both texts start with a UTF-8 byte order mark, which must not stick to the first entry.
    // Names are split at line ends and words at commas. The blank name line, the blank before the
    // second word and the entry holding only a line feed must all vanish, leaving four names and
    // three words.
    Lists("\xEF\xBB\xBF阿杰\r\n小明\r\n\r\n大壮\n李雷", "\xEF\xBB\xBF赌博, 傻逼,\n,admin\n");
    EXPECT_EQ(NameCreater::nameList, (std::vector<std::string>{"阿杰", "小明", "大壮", "李雷"}));
    EXPECT_EQ(NameCreater::sensitiveList, (std::vector<std::string>{"赌博", "傻逼", "admin"}));
}

TEST_F(NameTest, SensitiveWordsAreFoundThroughBlanks) {
    Lists("a\nb");
    // Blanks inside a name are ignored, the ideographic space U+3000 included, so spacing out a
    // listed word does not hide it. Matching respects case: "Admin" passes although "admin" is
    // listed. An empty name passes here and is refused by the form instead.
    struct Case {
        const char* name;
        bool refused;
    } cases[] = {
        {"赌博大王", true}, {"傻 逼", true},     {"a d m i n", true}, {"傻\u3000逼", true},
        {"Admin", false},   {"追风少年", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameCreater::CheckInSensitiveList(c.name), c.refused) << c.name;
}

TEST_F(NameTest, EmptyStoredNameIsReplacedByTheDefault) {
    EXPECT_EQ(NameCreater::GetPlayerName(), "高手请改名");
    engine::PlayerPrefs::SetString("PlayerName", "");
    EXPECT_EQ(NameCreater::GetPlayerName(), "高手请改名");
    // The fallback "x" would come back if nothing were stored, so this proves that the getter
    // wrote the default into the store and did not merely return it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerName", "x"), "高手请改名");
    NameCreater::SetPlayerName("阿杰");
    EXPECT_EQ(NameCreater::GetPlayerName(), "阿杰");
}

TEST_F(NameTest, OpponentNamesAreDistinctAndSkipThePlayer) {
    Lists("n1\nn2\nn3\nn4\n玩家12345");
    NameCreater::SetPlayerName("玩家12345");
    for (int round = 0; round < 50; ++round) {
        // Six names are asked for, three of them from the list. Those come first, and the other
        // three are the numbered kind.
        auto names = NameCreater::GetName(6, 3);
        ASSERT_EQ(names.size(), 6u);
        std::set<std::string> listed(names.begin(), names.begin() + 3);
        EXPECT_EQ(listed.size(), 3u);
        // The list entries left after removing the player's name begin with 'n', which tells them
        // from numbered names.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(names[i].front(), 'n') << names[i];
        std::set<int> numbers;
        for (int i = 3; i < 6; ++i) {
            ASSERT_TRUE(names[i].starts_with("玩家")) << names[i];
            // The prefix is two characters of three UTF-8 bytes each, so the number starts at byte
            // 6.
            int n = std::stoi(names[i].substr(6));
            EXPECT_GE(n, 10000);
            EXPECT_LE(n, 99998);
            EXPECT_NE(n, 12345);
            numbers.insert(n);
        }
        EXPECT_EQ(numbers.size(), 3u);
    }
    EXPECT_EQ(NameCreater::nameList.size(), 4u);  // the player's name left the list
}

TEST_F(NameTest, ShortListGivesWhatItHasAndSaysSo) {
    Lists("only");
    engine::LogCapture log;
    // Four names with two from the list are wanted, but the list holds one. The result is 1 + 2 =
    // 3 names: the gap is not filled with another numbered name, so a caller must go by the
    // returned size.
    auto names = NameCreater::GetName(4, 2);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "only");
    EXPECT_TRUE(log.Contains("name list holds 1"));
}

TEST_F(NameTest, ShippedListsAreUsable) {
    // The object is active and gets no texts, so the component reads its own lists as it is added.
    auto& creater = scene.CreateObject("names").AddComponent<NameCreater>();
    (void)creater;
    EXPECT_GE(NameCreater::nameList.size(), 200u);
    EXPECT_GE(NameCreater::sensitiveList.size(), 20u);
    std::set<std::string> unique(NameCreater::nameList.begin(), NameCreater::nameList.end());
    EXPECT_EQ(unique.size(), NameCreater::nameList.size());
    for (const std::string& name : NameCreater::nameList) {
        EXPECT_FALSE(NameCreater::CheckInSensitiveList(name)) << name;
        // Ten characters is also the longest name the form accepts, so a drawn name can be
        // submitted unchanged.
        EXPECT_LE(CountCharacters(name), 10u) << name;
        EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos);
    }
}

class NamePanelTest : public NameTest {
  protected:
    // The order matters: the template and the canvas must exist before the panel is instantiated,
    // and the race hook must be set before the first frame, which passes the stored name to it.
    NamePanelTest() {
        RegisterPanelTemplates();
        BuildCanvas(scene);
        Lists("阿杰\n小明\n大壮");
        panelObject =
            engine::Instantiate(scene, "UI/NamePanel", &scene.Find("Canvas/Panel")->transform());
        panel = panelObject->GetComponent<NamePanel>();
        core::RaceHub().setPlayName = [this](const std::string& n) { playName = n; };
        panel->showInsert = [this] { ++inserts; };
        Frame();
    }
    // The hook captures this fixture, so it is cleared before the fixture's members go away.
    ~NamePanelTest() override { core::RaceHub() = {}; }
    // The newest tip is the last child, so this reads the latest message, or gives an empty string
    // when none is shown.
    std::string Toast() {
        auto* tips = scene.Find("Canvas/Tips");
        if (tips->transform().childCount() == 0) return "";
        auto& last = tips->transform().children().back()->gameObject();
        return last.GetComponentInChildren<engine::Text>(true)->text();
    }
    engine::InputField& Field() { return *panel->inputField; }
    static inline const std::string kPath = "Canvas/Panel/NamePanel(Clone)";
    engine::GameObject* panelObject;
    NamePanel* panel;
    std::string playName;
    int inserts = 0;
};

TEST_F(NamePanelTest, FirstFrameShowsTheStoredNameAndSubmitStoresAGoodOne) {
    EXPECT_EQ(Field().text(), "高手请改名");
    EXPECT_EQ(playName, "高手请改名");
    Field().setText("秋名山车神");
    ASSERT_TRUE(Press(kPath + "/Body/Submit"));
    EXPECT_EQ(NameCreater::GetPlayerName(), "秋名山车神");
    EXPECT_EQ(playName, "秋名山车神");
    EXPECT_EQ(inserts, 1);
}

TEST_F(NamePanelTest, RefusedNamesToastAndPutTheStoredNameBack) {
    NameCreater::SetPlayerName("阿飞");
    struct Case {
        std::string typed;
        std::string toast;
    } cases[] = {
        {"", "名字不能为空"},
        {"赌 博 王", "名字包含敏感词汇"},
        {"一二三四五六七八九十零", "名字太长了"},  // 11 characters
    };
    Field().setCharacterLimit(0);  // a field that lets a pasted long name through
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Field().setText(c.typed);
        // Cleared so that the check below shows this refusal sent the stored name to the hook
        // again, and not a value left from an earlier round.
        playName.clear();
        panel->Submit();
        EXPECT_EQ(Toast(), c.toast);
        EXPECT_EQ(Field().text(), "阿飞");
        EXPECT_EQ(playName, "阿飞");
        EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerName"), "阿飞");
    }
    EXPECT_EQ(inserts, 0);
    // Ten characters pass where eleven were refused above, which pins the limit from both sides.
    Field().setText("一二三四五六七八九十");  // exactly the limit
    panel->Submit();
    EXPECT_EQ(NameCreater::GetPlayerName(), "一二三四五六七八九十");
}

TEST_F(NamePanelTest, RandomNameIsStoredAtOnceWithoutChangingThePlayName) {
    ASSERT_TRUE(Press(kPath + "/Body/Random"));
    std::string drawn = Field().text();
    EXPECT_TRUE(drawn == "阿杰" || drawn == "小明" || drawn == "大壮") << drawn;
    EXPECT_EQ(NameCreater::GetPlayerName(), drawn);
    // The hook still has the name from the first frame: a random draw goes to the store and the
    // field, but not to the race.
    EXPECT_EQ(playName, "高手请改名");
}

}  // namespace
}  // namespace game
