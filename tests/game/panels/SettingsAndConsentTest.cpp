/*
 * Presses its way through the settings, consent and rating panels on a test canvas and checks what
 * they store, play, report and open. The fixtures register the panel templates and build the
 * canvas first, then replace the panels' callbacks with lambdas that count or collect. Results are
 * read back from the preferences, the knob positions and the sound players, with Run and Frame
 * moving game time between steps. The tests at the end leave the panels out and check which
 * addresses OpenInBrowser accepts, with a shell script standing in wherever an opener has to run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/data/TextAssets.h"
#include "game/core/panels/FirstStart.h"
#include "game/core/panels/PanelTemplates.h"
#include "game/core/panels/RatePanel.h"
#include "game/core/panels/SettingPanel.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/services/UrlOpener.h"
#include "game/core/ui/UIManager.h"
#include "game/platform/services/PlatformServices.h"
#include "game/platform/services/Seams.h"
#include "tests/game/panels/PanelFixture.h"

namespace game {
namespace {

// A stand-in xdg-open first on the PATH while it lives: it writes its argument count and first
// argument to argv.txt and ends with `status`.
class FakeOpener {
  public:
    explicit FakeOpener(int status) {
        std::filesystem::create_directories(dir_);
        {
            // The inner block closes the stream before the script is run: its text may still sit
            // in the buffer until then, and Linux refuses to execute a file open for writing.
            std::ofstream script(dir_ / "xdg-open");
            script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << (dir_ / "argv.txt").string()
                   << "'\nexit " << status << "\n";
        }
        std::filesystem::permissions(dir_ / "xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() {
        setenv("PATH", oldPath_.c_str(), 1);
        // The folder name is the same for the whole process, so argv.txt has to go as well: a
        // second opener's Seen would otherwise return the line left by the first.
        std::filesystem::remove_all(dir_);
    }
    // What the opener was given, once it has run.
    std::string Seen() const {
        std::string seen;
        // The opener runs as its own process, so the file is polled every 10 ms for about two
        // seconds at most. An empty line counts as not ready, because the shell creates the file
        // before printf fills it. If nothing comes, the empty result fails the caller's
        // comparison.
        for (int i = 0; i < 200 && seen.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(dir_ / "argv.txt");
            std::getline(in, seen);
        }
        return seen;
    }

  private:
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("zorvan-open-" + std::to_string(getpid()));
    std::string oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
};

// Holds the settings panel over a sound service whose clips last 0.3 s. For both stored switches 0
// means on, with the knob at x 50, and 1 means off, with the knob at -50; a key that is not set
// reads as on.
class SettingPanelTest : public testing::SceneTest {
  protected:
    SettingPanelTest() {
        RegisterPanelTemplates();
        BuildCanvas(scene);
        sound = &scene.CreateObject("Scripts").AddComponent<SoundControl>();
        sound->clipLoader = [](std::string_view path) { return Clip(path, 0.3); };
        panel = UIManager::Instance().GetPanel<SettingPanel>(PanelType::SettingPanel);
        panel->showBanner = [this] { ++banners; };
        panel->closeBanner = [this] { --banners; };
        platform::Core().openUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    // The hook outlives the fixture and holds a pointer to it, so it is emptied before `opened` is
    // destroyed.
    ~SettingPanelTest() override { platform::Core().openUrl = nullptr; }
    float KnobX(const char* row) {
        return panel->transform()
            .Find(std::string("Root/") + row + "/Switch/Knob")
            ->localPosition()
            .x;
    }
    // Counts the click sounds among the one-shot players the service still holds. Players are
    // dropped soon after their clip ends, so this covers roughly the last 0.3 s, not the whole
    // test.
    int Clicks() {
        int n = 0;
        for (auto& p : sound->audioSources())
            n += p && p->clip->name == "umenucl01";
        return n;
    }
    bool Press(const char* path) {
        return SceneTest::Press(std::string("Canvas/Panel/SettingPanel(Clone)/") + path);
    }
    SoundControl* sound;
    SettingPanel* panel;
    int banners = 0;
    std::vector<std::string> opened;
};

TEST_F(SettingPanelTest, FetchedHiddenOpensWithTheKnobsWhereTheSettingsAre) {
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(UIManager::Instance().GetPanel(PanelType::SettingPanel), panel);
    // Stored after the panel was built but before it opens: a panel that read its settings only
    // when built would show the sound knob on the wrong side.
    engine::PlayerPrefs::SetInt("SoundOpen", 1);
    panel->OnEnter();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(banners, 1);
    Run(0.3);
    EXPECT_FLOAT_EQ(KnobX("SoundRow"), -50);
    EXPECT_FLOAT_EQ(KnobX("MusicRow"), 50);
    EXPECT_FLOAT_EQ(panel->pop.CG->alpha(), 1);
}

// The new state decides about the click. Switching off stores 1 before the click is asked for, so
// it is silent; switching on stores 0 first, so the click is heard.
TEST_F(SettingPanelTest, SwitchingSoundOffPlaysNoClickAndOnAgainPlaysOne) {
    panel->OnEnter();
    Run(0.3);
    ASSERT_TRUE(Press("Root/SoundRow/Switch"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOpen"), 1);
    EXPECT_EQ(Clicks(), 0);
    Run(0.3);
    EXPECT_FLOAT_EQ(KnobX("SoundRow"), -50);
    Press("Root/SoundRow/Switch");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOpen"), 0);
    EXPECT_EQ(Clicks(), 1);
    Run(0.3);
    EXPECT_FLOAT_EQ(KnobX("SoundRow"), 50);
}

TEST_F(SettingPanelTest, MusicSwitchStopsTheMusicAndRestartsItFromTheBeginning) {
    sound->PlaySoundBG("tunewell-dance");
    panel->OnEnter();
    Run(0.5);
    Press("Root/MusicRow/Switch");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicOpen"), 1);
    EXPECT_EQ(sound->BG(), nullptr);
    Press("Root/MusicRow/Switch");
    ASSERT_NE(sound->BG(), nullptr);
    EXPECT_EQ(sound->BG()->clip->name, "tunewell-dance");
    // Searching the backend's log from its end gives the latest Play. Had the old music merely
    // gone on, that would be the click of the second press instead.
    const auto& events = engine::Audio::null()->events();
    auto play = std::find_if(events.rbegin(), events.rend(), [](const auto& e) {
        return e.kind == engine::NullAudioBackend::Event::Kind::Play;
    });
    ASSERT_NE(play, events.rend());
    EXPECT_EQ(play->clip, "tunewell-dance");  // started afresh after the click
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(SettingPanelTest, DamagedSwitchValueTurnsOff) {
    // 7 is neither value the switch writes. Switching from it stores 1, as from 0; a toggle
    // computed as 1 - 7 would leave -6 behind.
    engine::PlayerPrefs::SetInt("SoundOpen", 7);
    panel->ChangeSound();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOpen"), 1);
}

TEST_F(SettingPanelTest, CloseIsIgnoredWhileClosingAndLinksOpenTheirPages) {
    panel->OnEnter();
    Run(0.3);
    UseShippedLegalPages();
    Press("Root/Links/UserAgreement");
    Press("Root/Links/PrivacyPolicy");
    EXPECT_EQ(opened, (std::vector<std::string>{ShippedPageUrl(kUserAgreementPage),
                                                ShippedPageUrl(kPrivacyPolicyPage)}));
    EXPECT_TRUE(opened[0].starts_with("file:///")) << opened[0];
    Press("Root/CloseBtn");
    Run(0.1);
    // Taken partway through the closing. No frame runs between the two readings, so a difference
    // could only come from the second press itself.
    float scale = panel->transform().Find("Root")->localScale().x;
    Press("Root/CloseBtn");
    EXPECT_FLOAT_EQ(panel->transform().Find("Root")->localScale().x, scale);
    // The link presses fall within the same 0.3 s, so a count of 2 also shows that they play no
    // click.
    EXPECT_EQ(Clicks(), 2);  // the second press still clicks
    // Opening added one and the first close took it off; a second close would give -1.
    EXPECT_EQ(banners, 0);
    Run(0.3);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

class ConsentTest : public testing::SceneTest {
  protected:
    ConsentTest() {
        RegisterPanelTemplates();
        BuildCanvas(scene);
    }
    FirstStart& Make() {
        // A test may call this repeatedly. An accepted screen is inactive, so the search includes
        // inactive objects, and it is destroyed at once because old and new share the path in
        // kConsent.
        if (auto* old = scene.FindIncludingInactive("FirstStart(Clone)"))
            scene.DestroyImmediate(*old);
        auto* o =
            engine::Instantiate(scene, "UI/FirstStart", &scene.Find("Canvas/Panel")->transform());
        auto& consent = *o->GetComponent<FirstStart>();
        consent.sendEvent = [this](const std::string& e) { events.push_back(e); };
        // The screen settles its state in this frame, hiding itself if consent was stored earlier,
        // so a test must set its preferences before calling Make.
        Frame();
        return consent;
    }
    static inline const std::string kConsent = "Canvas/Panel/FirstStart(Clone)";
    std::vector<std::string> events;
};

TEST_F(ConsentTest, UntickedConsentStoresNothingAndStaysUp) {
    FirstStart& consent = Make();
    ASSERT_TRUE(consent.gameObject().activeSelf());
    ASSERT_TRUE(Press(kConsent + "/Body/Enter"));
    EXPECT_TRUE(consent.gameObject().activeSelf());
    // HasKey is asked instead of the value, so that even a stored 0 would fail the test.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FirstStart"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerNew"));
    EXPECT_TRUE(events.empty());
}

// PlayerNew moves on only from 1, to 2, with one NEW_MAIN event; 0 and 3 stay as they are and send
// nothing. The consent itself is stored in each case.
TEST_F(ConsentTest, TickedConsentMovesANewPlayerOnOnly) {
    struct Case {
        int playerNew;
        int after;
        bool event;
    } cases[] = {{0, 0, false}, {1, 2, true}, {3, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerNew);
        // Also removes the consent stored by the round before, which would hide the next screen on
        // its first frame, before it could be pressed.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("PlayerNew", c.playerNew);
        events.clear();
        FirstStart& consent = Make();
        Press(kConsent + "/Body/Agree/HasRead");
        Press(kConsent + "/Body/Enter");
        EXPECT_FALSE(consent.gameObject().activeSelf());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstStart"), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerNew"), c.after);
        EXPECT_EQ(events,
                  c.event ? std::vector<std::string>{"NEW_MAIN"} : std::vector<std::string>{});
    }
}

TEST_F(ConsentTest, LinksOpenTheConfiguredPages) {
    std::vector<std::string> opened;
    platform::Core().openUrl = [&](const std::string& url) { opened.push_back(url); };
    UseShippedLegalPages();
    FirstStart& consent = Make();
    Press(kConsent + "/Body/Agree/UserAgreement");
    Press(kConsent + "/Body/Agree/PrivacyPolicy");
    platform::Core().openUrl = nullptr;
    EXPECT_EQ(opened, (std::vector<std::string>{ShippedPageUrl(kUserAgreementPage),
                                                ShippedPageUrl(kPrivacyPolicyPage)}));
    EXPECT_TRUE(consent.gameObject().activeSelf());
}

// The player hears of a page that could not be opened: at once when there is no opener, and
// from the main loop when the opener gives up (xdg-open ends with 3 when it finds no browser).
TEST_F(ConsentTest, AFailedOpenIsReportedOnceAndASuccessfulOneNever) {
    const std::string page = ShippedPageUrl(kPrivacyPolicyPage);
    ASSERT_FALSE(page.empty());
    auto failures = [&](int status) {
        FakeOpener opener(status);
        int failed = 0;
        EXPECT_TRUE(OpenInBrowser(page, [&] { ++failed; }));
        EXPECT_EQ(opener.Seen(), "1|" + page);
        // Seen shows that the script wrote its line, not that its end was noticed. Each round
        // gives it 5 ms of real time, then runs a frame and the timers so the report can arrive.
        // The loop goes on after a first report, so a repeated one would be counted too.
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame(0.1);
            TimerManager::Service().Update(1);
        }
        return failed;
    };
    EXPECT_EQ(failures(3), 1);
    EXPECT_EQ(failures(0), 0);

    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With no opener to find, the call itself has to report the failure: no frame runs before
    // `failed` is checked.
    setenv("PATH", "/nonexistent-zorvan-path", 1);
    int failed = 0;
    EXPECT_FALSE(OpenInBrowser(page, [&] { ++failed; }));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(failed, 1);
    TimerManager::ClearTimer();
}

TEST_F(ConsentTest, GivenBeforeTheScreenHidesOnItsFirstFrame) {
    engine::PlayerPrefs::SetInt("FirstStart", 1);
    FirstStart& consent = Make();
    EXPECT_FALSE(consent.gameObject().activeSelf());
}

TEST_F(ConsentTest, RatePanelSendsItsEventsAndStoresTheChoice) {
    auto* o = engine::Instantiate(scene, "UI/RatePanel", &scene.Find("Canvas/Panel")->transform());
    auto* rate = o->GetComponent<RatePanel>();
    ASSERT_NE(rate, nullptr);
    int storePages = 0;
    rate->sendEvent = [this](const std::string& e) { events.push_back(e); };
    rate->rateGame = [&] { ++storePages; };
    o->SetActive(true);
    ASSERT_TRUE(Press("Canvas/Panel/RatePanel(Clone)/Body/Rate"));
    // One press sends both, the rating first and then the closing that follows from it.
    EXPECT_EQ(events, (std::vector<std::string>{"goodRate", "closeRate"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("hasRate"), 1);
    EXPECT_EQ(storePages, 1);
    EXPECT_FALSE(o->activeSelf());
    TimerManager::ClearTimer();
}

TEST(UrlOpenerTest, OnlyWebAddressesPass) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://a.example/p?q=1&r=2", true},
        {"http://a.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///x", false},
        {"https://a.example/ x", false},
        {"https://a.example/\nx", false},
        {"-https://a.example", false},
        {"HTTPS://A.EXAMPLE", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWebAddress(c.url), c.ok) << c.url;
    EXPECT_FALSE(OpenInBrowser("file:///etc/passwd"));
}

TEST(UrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
    FakeOpener opener(0);
    // A shell would run the parts in $( ) and backquotes and split the line at ; and &. The
    // unchanged text after 1| shows that nothing on the way interprets them.
    const std::string url = "https://a.example/p?q=$(touch%20x);echo&b=`id`";
    EXPECT_TRUE(OpenInBrowser(url));
    EXPECT_EQ(opener.Seen(), "1|" + url);
}

// A page of the data folder goes to the browser as a file URL with its path percent-encoded;
// a file URL of anything else, or in another form, is refused before any program starts.
TEST(UrlOpenerTest, OnlyPagesOfTheDataFolderPassAsFileUrls) {
    namespace fs = std::filesystem;
    const fs::path oldRoot = TextAssets::Root();
    const fs::path top = fs::temp_directory_path() / ("zorvan-pages-" + std::to_string(getpid()));
    // The space and the non-ASCII letters both need encoding in the URL: the space becomes %20,
    // and 数 becomes its three UTF-8 bytes, %E6%95%B0.
    const fs::path root = top / "数据 dir";
    fs::create_directories(root / "legal");
    std::ofstream(root / "legal" / "a b.html") << "<p>page</p>";
    std::ofstream(root / "legal" / "run.sh") << "#!/bin/sh\n";
    std::ofstream(top / "outside.html") << "<p>outside</p>";
    // This link lies in the data folder but leads out of it. It is refused below, so what counts
    // is where the file really is.
    fs::create_symlink(top / "outside.html", root / "legal" / "link.html");
    TextAssets::SetRoot(root);

    const std::string url = ShippedPageUrl("legal/a b.html");
    EXPECT_EQ(url, "file://" + top.string() + "/%E6%95%B0%E6%8D%AE%20dir/legal/a%20b.html");
    EXPECT_EQ(ShippedPageUrl("legal/missing.html"), "");
    {
        FakeOpener opener(0);
        EXPECT_TRUE(OpenInBrowser(url));
        EXPECT_EQ(opener.Seen(), "1|" + url);
        const std::string base = "file://" + top.string() + "/%E6%95%B0%E6%8D%AE%20dir/legal/";
        // These cover places outside the folder, a file that is not a page, an absent page, an
        // unencoded path, an escape cut short or without hex digits, and a URL lacking the two
        // slashes. The last one decodes to legal/../../outside.html, which does exist in `top`, so
        // the path has to be judged after decoding.
        for (const std::string& refused :
             {std::string("file:///etc/passwd"), base + "run.sh", base + "link.html",
              base + "missing.html", "file://" + top.string() + "/outside.html",
              "file://" + (root / "legal" / "a b.html").string(), base + "a%2", base + "a%G0b.html",
              std::string("file:legal/a%20b.html"), base + "..%2F..%2Foutside.html"}) {
            bool failed = false;
            EXPECT_FALSE(OpenInBrowser(refused, [&] { failed = true; })) << refused;
            EXPECT_TRUE(failed) << refused;
        }
    }
    // The root is shared by the whole process; later tests would otherwise look for their pages in
    // the folder removed next.
    TextAssets::SetRoot(oldRoot);
    fs::remove_all(top);
}

}  // namespace
}  // namespace game
