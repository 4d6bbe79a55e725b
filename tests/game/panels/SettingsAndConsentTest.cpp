#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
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
    ~SettingPanelTest() override { platform::Core().openUrl = nullptr; }
    float KnobX(const char* row) {
        return panel->transform()
            .Find(std::string("Root/") + row + "/Switch/Knob")
            ->localPosition()
            .x;
    }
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
    engine::PlayerPrefs::SetInt("SoundOpen", 1);
    panel->OnEnter();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(banners, 1);
    Run(0.3);
    EXPECT_FLOAT_EQ(KnobX("SoundRow"), -50);
    EXPECT_FLOAT_EQ(KnobX("MusicRow"), 50);
    EXPECT_FLOAT_EQ(panel->pop.CG->alpha(), 1);
}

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
    const auto& events = engine::Audio::null()->events();
    auto play = std::find_if(events.rbegin(), events.rend(), [](const auto& e) {
        return e.kind == engine::NullAudioBackend::Event::Kind::Play;
    });
    ASSERT_NE(play, events.rend());
    EXPECT_EQ(play->clip, "tunewell-dance");  // started afresh after the click
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(SettingPanelTest, DamagedSwitchValueTurnsOff) {
    engine::PlayerPrefs::SetInt("SoundOpen", 7);
    panel->ChangeSound();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundOpen"), 1);
}

TEST_F(SettingPanelTest, CloseIsIgnoredWhileClosingAndLinksOpenTheirPages) {
    panel->OnEnter();
    Run(0.3);
    Press("Root/Links/UserAgreement");
    Press("Root/Links/PrivacyPolicy");
    EXPECT_EQ(opened, (std::vector<std::string>{platform::Settings().userAgreementUrl,
                                                platform::Settings().privacyPolicyUrl}));
    EXPECT_TRUE(IsWebAddress(opened[0]));
    Press("Root/CloseBtn");
    Run(0.1);
    float scale = panel->transform().Find("Root")->localScale().x;
    Press("Root/CloseBtn");
    EXPECT_FLOAT_EQ(panel->transform().Find("Root")->localScale().x, scale);
    EXPECT_EQ(Clicks(), 2);  // the second press still clicks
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
        if (auto* old = scene.FindIncludingInactive("FirstStart(Clone)"))
            scene.DestroyImmediate(*old);
        auto* o =
            engine::Instantiate(scene, "UI/FirstStart", &scene.Find("Canvas/Panel")->transform());
        auto& consent = *o->GetComponent<FirstStart>();
        consent.sendEvent = [this](const std::string& e) { events.push_back(e); };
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
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FirstStart"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerNew"));
    EXPECT_TRUE(events.empty());
}

TEST_F(ConsentTest, TickedConsentMovesANewPlayerOnOnly) {
    struct Case {
        int playerNew;
        int after;
        bool event;
    } cases[] = {{0, 0, false}, {1, 2, true}, {3, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerNew);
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
    FirstStart& consent = Make();
    Press(kConsent + "/Body/Agree/UserAgreement");
    Press(kConsent + "/Body/Agree/PrivacyPolicy");
    platform::Core().openUrl = nullptr;
    EXPECT_EQ(opened, (std::vector<std::string>{platform::Settings().userAgreementUrl,
                                                platform::Settings().privacyPolicyUrl}));
    EXPECT_TRUE(consent.gameObject().activeSelf());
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
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("zorvan-open-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "argv.txt";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    const std::string url = "https://a.example/p?q=$(touch%20x);echo&b=`id`";
    EXPECT_TRUE(OpenInBrowser(url));
    setenv("PATH", oldPath.c_str(), 1);
    std::string seen;
    for (int i = 0; i < 200 && seen.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, seen);
    }
    EXPECT_EQ(seen, "1|" + url);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
