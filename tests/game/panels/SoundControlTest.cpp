/*
 * Checks how the sound service obeys its stored switches, clears away finished one-shots and
 * replaces its loops, using made-up clips of 0.5 s on a null audio backend. Players are counted as
 * audio sources under the service's object, so one that exists without sounding still shows up.
 * Clips end only as Run and Frame move time on. The last test stands apart and loads the shipped
 * clips through the loader a new service starts with.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/services/SoundClips.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "tests/game/panels/PanelFixture.h"

namespace game {
namespace {

// The main screen stand-in: a panel whose opacity the race sets to 0.
class FakeMainPanel : public BasePanel {
  public:
    // Static, so the count survives the panel and its scene; the fixture sets it back to 0 for
    // each test.
    static inline int built = 0;
    void Awake() override { ++built; }
};

class SoundControlTest : public testing::SceneTest {
  protected:
    SoundControlTest() {
        FakeMainPanel::built = 0;
        sound = &scene.CreateObject("Scripts").AddComponent<SoundControl>();
        sound->clipLoader = [](std::string_view path) -> std::shared_ptr<engine::AudioClip> {
            // Plays the part of a clip that cannot be loaded. The service puts Sounds/ in front of
            // the name it is given, so tests ask for "missing".
            if (path == "Sounds/missing") return nullptr;
            return Clip(path, 0.5);
        };
        engine::Templates::Register("UI/MainPanel", [](engine::GameObject& root) {
            root.AddComponent<engine::CanvasGroup>();
            root.AddComponent<FakeMainPanel>();
        });
    }
    int Players() {
        return static_cast<int>(
            sound->gameObject().GetComponentsInChildren<engine::AudioSource>().size());
    }
    SoundControl* sound;
};

TEST_F(SoundControlTest, SoundOffSilencesClicksWhileMusicPlaysOn) {
    engine::PlayerPrefs::SetInt("SoundOpen", 1);
    sound->PlaySoundUI("umenucl01");
    sound->PlaySound("CoinGet");
    engine::GameObject& car = scene.CreateObject("car");
    sound->PlaySoundGO(car, "Drift01");
    sound->PlaySoundWeatherBG("sound_water");
    EXPECT_EQ(Players(), 0);
    EXPECT_EQ(car.GetComponent<engine::AudioSource>(), nullptr);

    sound->PlaySoundBG("tunewell-dance");
    ASSERT_NE(sound->BG(), nullptr);
    EXPECT_TRUE(sound->IsBGPlaying());
    EXPECT_TRUE(sound->BG()->loop);
    Run(2);
    EXPECT_TRUE(sound->IsBGPlaying());
}

// The switch is read when music is asked for. While MusicOpen is 1 the request is dropped whole,
// so music already playing keeps both its source and its clip.
TEST_F(SoundControlTest, MusicOffStartsNoMusicAndKeepsWhatPlays) {
    engine::PlayerPrefs::SetInt("MusicOpen", 1);
    sound->PlaySoundBG("tunewell-dance");
    EXPECT_FALSE(sound->IsBGPlaying());
    engine::PlayerPrefs::SetInt("MusicOpen", 0);
    sound->PlaySoundBG("tunewell-dance");
    engine::AudioSource* music = sound->BG();
    engine::PlayerPrefs::SetInt("MusicOpen", 1);
    sound->PlaySoundBG("Car1");
    EXPECT_EQ(sound->BG(), music);
    EXPECT_EQ(sound->BG()->clip->name, "tunewell-dance");
}

// With no main panel built the click is heard, giving one player. Once the panel exists with alpha
// 0, another UI sound adds none, while PlaySound ignores the panel and brings the count to 2.
TEST_F(SoundControlTest, UiSoundNeverBuildsTheMainScreenAndIsSilentWhileItIsHidden) {
    sound->PlaySoundUI("umenucl01");
    EXPECT_EQ(FakeMainPanel::built, 0);
    EXPECT_FALSE(UIManager::Instance().IsGetPanel(PanelType::MainPanel));
    EXPECT_EQ(Players(), 1);

    BasePanel* main = UIManager::Instance().GetPanel(PanelType::MainPanel);
    main->gameObject().GetComponent<engine::CanvasGroup>()->setAlpha(0);  // racing
    sound->PlaySoundUI("umenucl01");
    EXPECT_EQ(Players(), 1);
    sound->PlaySound("Start01");
    EXPECT_EQ(Players(), 2);
}

TEST_F(SoundControlTest, OneShotsPlayTogetherAndAreRemovedAFrameAfterTheyEnd) {
    sound->PlaySoundUI("umenucl01");
    sound->PlaySoundUI("GetAward");
    ASSERT_EQ(sound->audioSources().size(), 2u);
    for (auto& p : sound->audioSources()) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_FLOAT_EQ(p->volume, 0.5f);
    }
    // Both clips last 0.5 s: they still play at 0.48 s, and the 0.03 s frame carries them past
    // their end. The next frame takes them off the service's list, and the one after that finds
    // the players gone.
    Run(0.48);
    EXPECT_EQ(Players(), 2);
    for (auto& p : sound->audioSources())
        EXPECT_TRUE(p->isPlaying());
    Frame(0.03);  // the clips end at the end of this frame
    EXPECT_EQ(Players(), 2);
    Frame();
    EXPECT_TRUE(sound->audioSources().empty());
    Frame();
    EXPECT_EQ(Players(), 0);

    engine::Time::setTimeScale(0);  // a paused game still plays its sounds out
    sound->PlaySound("GetAward");
    Run(0.6);
    Frame();
    EXPECT_EQ(Players(), 0);
}

// Music and weather have one loop each, independent of the other, so four requests leave two
// players.
TEST_F(SoundControlTest, LoopsAreReplacedNotStacked) {
    sound->PlaySoundBG("tunewell-dance");
    sound->PlaySoundBG("Car1");
    sound->PlaySoundWeatherBG("sound_water");
    sound->PlaySoundWeatherBG("sound_wind");
    Run(1);
    EXPECT_EQ(Players(), 2);
    EXPECT_EQ(sound->BG()->clip->name, "Car1");
    EXPECT_EQ(sound->WeatherBG()->clip->name, "sound_wind");

    // A missing clip still removes the old loop.
    sound->PlaySoundBG("missing");
    sound->PlaySoundWeatherBG("missing");
    EXPECT_EQ(sound->BG(), nullptr);
    EXPECT_EQ(sound->WeatherBG(), nullptr);
    EXPECT_EQ(Players(), 0);
    sound->StopBG();  // nothing to stop
}

TEST_F(SoundControlTest, SoundOnACarCutsTheOneBefore) {
    // A car carries one sound at a time: Drift01 would last until 0.5 s, but SpeedUp2 cuts it off
    // at 0.2 s. The player belongs to the car and stays out of the service's own list.
    engine::GameObject& car = scene.CreateObject("car");
    sound->PlaySoundGO(car, "Drift01");
    Run(0.2);
    sound->PlaySoundGO(car, "SpeedUp2");
    auto players = car.GetComponentsInChildren<engine::AudioSource>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->clip->name, "SpeedUp2");
    EXPECT_EQ(engine::Audio::null()->Playing(), std::vector<std::string>{"SpeedUp2"});
    EXPECT_EQ(players[0]->spatialBlend, 1);
    EXPECT_EQ(players[0]->minDistance, 5);
    EXPECT_EQ(players[0]->maxDistance, 20);
    EXPECT_TRUE(sound->audioSources().empty());
}

TEST(ShippedClipsTest, EveryClipTheGamePlaysIsThere) {
    // The loader is taken from a temporary service that is gone after this statement, so it must
    // work without the service.
    SoundControl::ClipLoader load = SoundControl{}.clipLoader;
    for (std::string_view name : clips::kAll) {
        auto clip = load("Sounds/" + std::string(name));
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length, 0.04) << name;
        EXPECT_LT(clip->length, 10) << name;
    }
}

}  // namespace
}  // namespace game
