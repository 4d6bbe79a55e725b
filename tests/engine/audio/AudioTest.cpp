/*
 * Checks clip loading, audio sources, listeners and music without a sound device. Sources and
 * music send their requests to the null backend, which records them as events and knows which
 * voices still play; the tests read gains, pans and clip names back from there. Clip time passes
 * only through Audio::Advance, while changes to a playing source are sent by its LateUpdate. Audio
 * is static, so the fixture resets it around each test. Many tests clear the events first, so that
 * they count only the requests of the step under test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Audio::Reset();
        Audio::SetDataDir(engine::SourceDataDir());
    }
    void TearDown() override { Audio::Reset(); }
    // Dereferences without a check: usable only while the null backend is the one in use, as these
    // tests expect after the reset.
    NullAudioBackend& null() { return *Audio::null(); }
    Scene scene;
};

// Every clip of the data folder; that the game's own clips are among them is checked with the
// game's list of clip names (ShippedClipsTest).
TEST_F(AudioTest, EveryShippedClipLoadsByNameOrPath) {
    int clips = 0;
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(engine::SourceDataDir()) / "Sounds")) {
        if (file.path().extension() != ".wav") continue;
        const std::string n = file.path().stem().string();
        auto clip = Audio::LoadClip("Sounds/" + n);
        ASSERT_NE(clip, nullptr) << n;
        // The clip is named by its bare file name, without the folder it was asked for with.
        EXPECT_EQ(clip->name, n);
        EXPECT_GT(clip->length, 0.04) << n;
        EXPECT_LT(clip->length, 10) << n;
        ++clips;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(clips, 0);
    // A bare name is found in the Sounds folder too.
    EXPECT_NE(Audio::LoadClip("GetAward"), nullptr);
}

TEST_F(AudioTest, MissingDamagedOrEscapingNamesLoadNothing) {
    auto dir = std::filesystem::temp_directory_path() / "zorvan_audio_test";
    std::filesystem::create_directories(dir / "Sounds");
    // The file starts like a WAV but has no valid chunks after that, so it is found and then fails
    // to decode.
    std::ofstream(dir / "Sounds" / "broken.wav") << "RIFF....WAVEjunk";
    // This lies one level above Sounds, where "../secret" would lead if a name could climb out of
    // the folder.
    std::ofstream(dir / "secret.wav") << "x";
    Audio::SetDataDir(dir.string());
    LogCapture log;
    EXPECT_EQ(Audio::LoadClip("Sounds/nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);  // a missing clip is normal
    EXPECT_EQ(Audio::LoadClip("broken"), nullptr);
    // Unlike a missing clip, a damaged one is reported, with its file name.
    EXPECT_TRUE(log.Contains("broken.wav"));
    EXPECT_EQ(Audio::LoadClip("../secret"), nullptr);
    EXPECT_EQ(Audio::LoadClip(""), nullptr);
    std::filesystem::remove_all(dir);
}

// Clips are kept between loads; one whose file was replaced is read again, and a file gone
// loads nothing even though it was read before.
TEST_F(AudioTest, AClipIsReadAgainOnlyWhenItsFileChanged) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(SourceDataDir()) / "Sounds";
    const fs::path dir = fs::temp_directory_path() / "zorvan_audio_cache_test";
    // Clears what an interrupted run may have left; the plain copy_file below throws when its
    // target already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "Sounds");
    const fs::path file = dir / "Sounds" / "clip.wav";
    fs::copy_file(shipped / "CoinGet.wav", file);
    Audio::SetDataDir(dir.string());

    auto first = Audio::LoadClip("clip");
    ASSERT_NE(first, nullptr);
    // Comparing pointers shows that nothing was read again, and that both spellings of the name
    // share one kept clip.
    EXPECT_EQ(Audio::LoadClip("Sounds/clip"), first);

    fs::copy_file(shipped / "sound_water.wav", file, fs::copy_options::overwrite_existing);
    auto replaced = Audio::LoadClip("clip");
    ASSERT_NE(replaced, nullptr);
    // The lengths tell the two sounds apart. The first clip is still held here, so it can be
    // compared after its file was replaced.
    EXPECT_NE(replaced->length, first->length);

    fs::remove(file);
    EXPECT_EQ(Audio::LoadClip("clip"), nullptr);
    fs::remove_all(dir);
}

// A long run without a sound device updates its voices every frame: the log keeps the latest
// requests and stays bounded.
TEST(NullAudioBackendTest, TheLogKeepsTheLatestRequestsWithinItsBound) {
    NullAudioBackend backend;
    AudioClip clip;
    clip.name = "engine";
    clip.length = 1;
    VoiceParams params;
    params.loop = true;
    const VoiceId voice = backend.Play(clip, params);
    // Three times the bound, so the log has to drop old entries along the way.
    const size_t updates = NullAudioBackend::kEventsKept * 3;
    for (size_t i = 0; i < updates; ++i) {
        // The gain carries the number of the request, which lets the last entry be recognised
        // below.
        params.gain = static_cast<float>(i);
        backend.Update(voice, params);
        ASSERT_LE(backend.events().size(), NullAudioBackend::kEventsKept);
    }
    ASSERT_FALSE(backend.events().empty());
    EXPECT_EQ(backend.events().back().kind, NullAudioBackend::Event::Kind::Update);
    EXPECT_EQ(backend.events().back().params.gain, static_cast<float>(updates - 1));
    // The log may drop entries in batches, but has to keep at least half its bound.
    EXPECT_GE(backend.events().size(), NullAudioBackend::kEventsKept / 2);
    // The voice's Play request is long gone from the log by now, yet the voice must still count as
    // playing.
    EXPECT_TRUE(backend.IsPlaying(voice));
}

TEST_F(AudioTest, AOneShotEndsAfterItsClipAndALoopGoesOn) {
    auto& shot = scene.CreateObject("Shot").AddComponent<AudioSource>();
    auto& loop = scene.CreateObject("Loop").AddComponent<AudioSource>();
    shot.clip = Audio::LoadClip("CoinGet");
    shot.volume = 0.5f;
    loop.clip = Audio::LoadClip("sound_water");
    loop.loop = true;
    shot.Play();
    loop.Play();
    // Two sources, two requests, logged in the order of the Play calls.
    ASSERT_EQ(null().events().size(), 2u);
    EXPECT_EQ(null().events()[0].clip, "CoinGet");
    EXPECT_FLOAT_EQ(null().events()[0].params.gain, 0.5f);
    EXPECT_TRUE(null().events()[1].params.loop);

    // Stops 0.01 s short of the end; the next step of 0.02 s goes 0.01 s past it.
    Audio::Advance(shot.clip->length - 0.01);
    EXPECT_TRUE(shot.isPlaying());
    Audio::Advance(0.02);
    EXPECT_FALSE(shot.isPlaying());
    Audio::Advance(100);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(null().Playing(), std::vector<std::string>{"sound_water"});
}

TEST_F(AudioTest, PlayAgainCutsTheFirstAndDisablingStops) {
    GameObject& car = scene.CreateObject("Car");
    auto& src = car.AddComponent<AudioSource>();
    src.clip = Audio::LoadClip("Drift01");
    src.Play();
    src.clip = Audio::LoadClip("SpeedUp2");
    src.Play();
    // Play has one voice per source, so the second call replaces the first sound instead of adding
    // to it.
    EXPECT_EQ(null().Playing(), std::vector<std::string>{"SpeedUp2"});
    src.PlayOneShot(Audio::LoadClip("CoinGet"));
    // PlayOneShot runs beside that voice and does not cut it.
    EXPECT_EQ(null().Playing().size(), 2u);
    car.SetActive(false);
    // Switching the object off ends both the main voice and the one-shot.
    EXPECT_TRUE(null().Playing().empty());
    EXPECT_FALSE(src.isPlaying());

    // Play on awake: a source with a clip starts when its object becomes active.
    car.SetActive(true);
    EXPECT_TRUE(src.isPlaying());
    src.playOnAwake = false;
    car.SetActive(false);
    car.SetActive(true);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, ThreeDSoundsFadeWithDistanceAndPanToTheirSide) {
    GameObject& ears = scene.CreateObject("Camera");
    // The listener stays at the origin, unrotated, looking along +z, so +x is to its right.
    ears.AddComponent<AudioListener>();
    GameObject& car = scene.CreateObject("Car");
    auto& src = car.AddComponent<AudioSource>();
    src.spatialBlend = 1;
    src.minDistance = 5;
    src.maxDistance = 20;
    struct Case {
        Vector3 at;
        float gain, pan;
    } cases[] = {
        {{0, 0, 3}, 1, 0},         // inside the minimum distance
        {{0, 0, 10}, 0.5f, 0},     // min / distance
        {{10, 0, 0}, 0.5f, 1},     // to the right
        {{-40, 0, 0}, 0.25f, -1},  // beyond the maximum: as at the maximum
    };
    // Gain is the minimum distance over the distance, with the distance held between minimum and
    // maximum: at 10 it is 5 / 10 = 0.5, and at 40 it counts as 20, giving 5 / 20 = 0.25. Pan runs
    // from -1 on the left to 1 on the right.
    for (const Case& c : cases) {
        car.transform().setPosition(c.at);
        VoiceParams p = src.CurrentParams();
        EXPECT_NEAR(p.gain, c.gain, 1e-5) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(p.pan, c.pan, 1e-5) << c.at.x << "," << c.at.z;
    }
    src.spatialBlend = 0;
    // The car is still 40 away; with no spatial blend the distance no longer matters.
    EXPECT_NEAR(src.CurrentParams().gain, 1, 1e-6);
}

// The ears are the first listener in creation order among those on now, in the source's own
// scene, whatever order they were switched on in.
TEST_F(AudioTest, ThreeDSoundsHearTheFirstListenerOnInTheirScene) {
    Scene other;
    // Created before the others, this listener would win if the source looked beyond its own
    // scene.
    other.CreateObject("Elsewhere").AddComponent<AudioListener>();
    GameObject& near = scene.CreateObject("Near");
    auto& nearEars = near.AddComponent<AudioListener>();
    GameObject& far = scene.CreateObject("Far");
    far.transform().setPosition({0, 0, 40});
    far.AddComponent<AudioListener>();
    GameObject& car = scene.CreateObject("Car");
    // The car is 10 from Near at the origin and 30 from Far at z 40, so the gain tells which of
    // them hears it: 0.5 or 5 / 30.
    car.transform().setPosition({0, 0, 10});
    auto& src = car.AddComponent<AudioSource>();
    src.spatialBlend = 1;
    src.minDistance = 5;
    src.maxDistance = 100;
    auto gain = [&] { return src.CurrentParams().gain; };

    EXPECT_NEAR(gain(), 0.5f, 1e-5);  // Near, 10 away
    nearEars.setEnabled(false);
    EXPECT_NEAR(gain(), 5.0f / 30, 1e-5);  // Far, 30 away
    nearEars.setEnabled(true);             // on again after Far, still first
    EXPECT_NEAR(gain(), 0.5f, 1e-5);
    // Switching the whole object off must count just like disabling the component.
    near.SetActive(false);
    EXPECT_NEAR(gain(), 5.0f / 30, 1e-5);
    // Far goes while Near is still off, leaving the scene without ears; the removal must show at
    // once, with no frame in between.
    scene.DestroyImmediate(far);
    EXPECT_NEAR(gain(), 1, 1e-6);  // no ears left: a plain sound
    near.SetActive(true);
    EXPECT_NEAR(gain(), 0.5f, 1e-5);
}

TEST_F(AudioTest, MovesVolumeAndMuteReachAPlayingSoundOncePerFrame) {
    scene.CreateObject("Ears").AddComponent<AudioListener>();
    GameObject& car = scene.CreateObject("Car");
    auto& src = car.AddComponent<AudioSource>();
    src.clip = Audio::LoadClip("sound_wind");
    src.loop = true;
    src.spatialBlend = 1;
    src.minDistance = 5;
    src.Play();
    // Drops the Play request, so that the checks below see only what LateUpdate sends.
    null().ClearEvents();
    src.LateUpdate();
    EXPECT_TRUE(null().events().empty());  // nothing changed, nothing sent

    car.transform().setPosition({0, 0, 10});
    src.LateUpdate();
    ASSERT_EQ(null().events().size(), 1u);
    EXPECT_NEAR(null().events()[0].params.gain, 0.5f, 1e-5);

    Audio::SetMuted(true);
    src.LateUpdate();
    ASSERT_FALSE(null().events().empty());
    // Asks what the voice last received, not just what the last event says.
    EXPECT_EQ(null().paramsOf(null().events().back().voice).gain, 0);
    Audio::SetMuted(false);
    Audio::SetMasterVolume(0.5f);
    src.LateUpdate();
    ASSERT_FALSE(null().events().empty());
    // The factors multiply: 0.5 for the distance times 0.5 for the master volume.
    EXPECT_NEAR(null().events().back().params.gain, 0.25f, 1e-5);
    src.mute = true;
    src.LateUpdate();
    ASSERT_FALSE(null().events().empty());
    EXPECT_EQ(null().events().back().params.gain, 0);
}

// A 3D one-shot that has ended hears nothing more; played again, it follows its object in the
// scene's frames as before.
TEST_F(AudioTest, AnEndedThreeDSoundFollowsItsObjectAgainOncePlayedAgain) {
    scene.CreateObject("Ears").AddComponent<AudioListener>();
    GameObject& car = scene.CreateObject("Car");
    auto& src = car.AddComponent<AudioSource>();
    // Leaves starting to the two Play calls alone.
    src.playOnAwake = false;
    src.clip = Audio::LoadClip("CoinGet");
    src.spatialBlend = 1;
    src.minDistance = 5;
    src.Play();
    scene.RunStarts();
    Audio::Advance(src.clip->length + 0.1);
    // Moves the object while its sound is over; neither move may bring the sound back.
    for (float z : {10.0f, 20.0f}) {
        car.transform().setPosition({0, 0, z});
        scene.RunLateUpdate();
    }
    EXPECT_FALSE(src.isPlaying());
    src.Play();
    null().ClearEvents();
    car.transform().setPosition({0, 0, 10});
    // Goes through the scene's own frame step, not src.LateUpdate, so it also shows that the
    // source is being updated again after the second Play.
    scene.RunLateUpdate();
    ASSERT_EQ(null().events().size(), 1u);
    EXPECT_NEAR(null().events()[0].params.gain, 0.5f, 1e-5);
}

// A plain sound sends nothing while nothing changes, and each of its own settings and of the
// mix's reaches it in the frame it changes.
TEST_F(AudioTest, EachChangeReachesAPlainSoundOnceAndNothingElseDoes) {
    auto& src = scene.CreateObject("Loop").AddComponent<AudioSource>();
    src.clip = Audio::LoadClip("sound_wind");
    src.loop = true;
    src.Play();
    struct Case {
        const char* what;
        std::function<void()> change;
        float gain;
    };
    // The cases build on each other and must keep their order: volume 0.5 stays, the master volume
    // makes it 0.5 * 0.5 = 0.25, and lifting either mute has to return to that 0.25.
    const std::vector<Case> cases = {
        {"its volume", [&] { src.volume = 0.5f; }, 0.5f},
        {"the master volume", [] { Audio::SetMasterVolume(0.5f); }, 0.25f},
        {"its mute", [&] { src.mute = true; }, 0},
        {"its mute off", [&] { src.mute = false; }, 0.25f},
        {"the mute of all", [] { Audio::SetMuted(true); }, 0},
        {"the mute of all off", [] { Audio::SetMuted(false); }, 0.25f},
    };
    // The updates sent to the sound (the mix's changes also reach the music).
    auto updates = [&] {
        std::vector<float> gains;
        for (const auto& e : null().events())
            if (e.kind == NullAudioBackend::Event::Kind::Update) gains.push_back(e.params.gain);
        return gains;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        null().ClearEvents();
        // A first pass with nothing changed must send nothing; only then is the change made, and
        // exactly one update has to follow.
        src.LateUpdate();
        EXPECT_TRUE(updates().empty());
        c.change();
        src.LateUpdate();
        ASSERT_EQ(updates().size(), 1u);
        EXPECT_NEAR(updates()[0], c.gain, 1e-6);
    }
}

TEST_F(AudioTest, MusicLoopsWithItsOwnVolumeAndMute) {
    Audio::PlayMusic(Audio::LoadClip("tunewell-dance"));
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_EQ(null().music(), "tunewell-dance");
    // Music loops unless told otherwise, so it outlasts even 1000 s.
    Audio::Advance(1000);
    EXPECT_TRUE(Audio::IsMusicPlaying());

    Audio::SetMusicVolume(0.4f);
    ASSERT_FALSE(null().events().empty());
    // Music settings reach the backend at once, with no LateUpdate needed.
    EXPECT_NEAR(null().events().back().params.gain, 0.4f, 1e-6);
    Audio::SetMusicMuted(true);
    ASSERT_FALSE(null().events().empty());
    EXPECT_EQ(null().events().back().params.gain, 0);
    Audio::SetMusicMuted(false);
    Audio::SetMuted(true);  // the master mute silences music too
    ASSERT_FALSE(null().events().empty());
    EXPECT_EQ(null().events().back().params.gain, 0);
    Audio::SetMuted(false);

    // The second argument turns looping off, so this clip ends by itself within the 7 s below.
    Audio::PlayMusic(Audio::LoadClip("Car1"), false);
    EXPECT_EQ(null().music(), "Car1");
    Audio::Advance(7);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    // A null clip, and a stop with nothing playing, must both be harmless.
    Audio::PlayMusic(nullptr);
    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
}

}  // namespace
}  // namespace engine
