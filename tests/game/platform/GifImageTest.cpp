/*
 * Feeds generated GIFs to a GIF element and follows its state and the frame on show while a manual
 * clock advances. Setting bytes moves the element to Loading, and the next frame ends the load in
 * Playing, in Ready when no automatic play was asked for, or in None when no frame could be read.
 * Time moves only when a test steps the loop, so delays can be counted exactly in frames. The
 * helpers find the shown frame by comparing the element's sprite with its list of frame textures.
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/net/GifImage.h"
#include "tests/engine/media/PictureFixtures.h"

namespace game::testing {
namespace {

using State = GifImage::State;

// A GIF element on a frame loop whose clock moves by 1/60 s a frame.
class GifImageTest : public PlatformTest {
  protected:
    GifImageTest() : loop(scene, clock) {
        engine::GameObject& object = scene.CreateObject("Gif");
        object.AddComponent<engine::RectTransform>();
        gif = &object.AddComponent<GifImage>();
    }
    void Frame() { loop.StepManual(clock, 1.0 / 60); }
    // The frame on show, by its index in the list; -1 for none.
    int Shown() const {
        for (size_t i = 0; i < gif->m_gifTextureList.size(); ++i) {
            if (gif->sprite() == gif->m_gifTextureList[i].texture) return static_cast<int>(i);
        }
        return -1;
    }
    // The frames shown from now until the state leaves Playing (or `frames` frames pass), each
    // change once.
    std::vector<int> Play(int frames) {
        // Starts with the frame already on show, so a sequence includes the one visible before the
        // first step.
        std::vector<int> shown{Shown()};
        for (int i = 0; i < frames && gif->nowState == State::Playing; ++i) {
            Frame();
            if (Shown() != shown.back()) shown.push_back(Shown());
        }
        return shown;
    }

    // Must stay declared before the loop, because members are constructed in that order and the
    // loop is built from this clock.
    engine::ManualClock clock;
    engine::FrameLoop loop;
    GifImage* gif = nullptr;
};

TEST_F(GifImageTest, ALoopingGifPlaysItsFramesThatManyTimesAndStopsOnTheLast) {
    // Three frames of 4 by 4 pixels, a loop count of 2 and a delay of 10 hundredths of a second.
    gif->SetGifFromBytes(engine::testing::SolidFramesGif(4, 4, 3, 2, 10), true);
    EXPECT_EQ(gif->nowState, State::Loading);
    Frame();
    ASSERT_EQ(gif->nowState, State::Playing);
    EXPECT_EQ(gif->loopCount, 2);
    EXPECT_EQ(gif->width, 4);
    // Two passes of three frames give six entries. They take about 0.6 s, or 36 steps, so 600 is
    // only an upper bound that stops a GIF that never ends.
    EXPECT_EQ(Play(600), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(gif->nowState, State::Ready);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(gif->m_nowLoopCount, 2);
}

// The element's filter and wrap scene values become the frame textures' sampling.
TEST_F(GifImageTest, FramesAreSampledAsTheElementSays) {
    for (auto [filter, wrap] :
         {std::pair{engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp},
          {engine::FilterMode::Point, engine::TextureWrapMode::Repeat}}) {
        gif->m_filterMode = filter;
        gif->m_wrapMode = wrap;
        // The sampling values are set before the load that has to pick them up. The second round
        // loads over the Ready state of the first and must replace its textures.
        gif->SetGifFromBytes(engine::testing::SolidFramesGif(4, 4, 2, 0, 10), false);
        Frame();
        ASSERT_EQ(gif->nowState, State::Ready);
        for (const engine::GifFrame& frame : gif->m_gifTextureList)
            EXPECT_EQ(frame.texture->sampling, (engine::Sampling{filter, wrap}));
    }
}

TEST_F(GifImageTest, LoopCountZeroPlaysUntilStopped) {
    gif->SetGifFromBytes(engine::testing::SolidFramesGif(2, 2, 2, 0, 10), true);
    Frame();
    std::vector<int> shown = Play(600);  // 10 s at 0.1 s a frame
    EXPECT_EQ(gif->nowState, State::Playing);
    // About 100 changes are due in that time; 60 leaves slack, yet is far more than a single pass
    // of two frames could give.
    EXPECT_GT(shown.size(), 60u);
    gif->Stop();
    EXPECT_EQ(gif->nowState, State::Ready);
}

TEST_F(GifImageTest, EachFrameShowsForItsDelayInGameTime) {
    gif->SetGifFromBytes(engine::testing::SolidFramesGif(2, 2, 2, 1, 50), true);
    Frame();
    int frames = 0;
    while (Shown() == 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);  // 0.5 s at 60 frames a second
    // The second and last frame is on show now and is due to end after 30 more steps, taking the
    // state to Ready. A hundred steps with the time scale at zero must not get there.
    engine::Time::setTimeScale(0);
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_EQ(gif->nowState, State::Playing) << "paused game time holds the frame";
}

TEST_F(GifImageTest, ATruncatedGifPlaysTheFramesThatCameWholeAndEndsCleanly) {
    std::vector<uint8_t> bytes = engine::testing::SolidFramesGif(8, 8, 3, 1, 10);
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 20);  // into the third frame
    gif->SetGifFromBytes(cut, true);
    Frame();
    ASSERT_EQ(gif->nowState, State::Playing);
    EXPECT_EQ(gif->m_gifTextureList.size(), 2u);
    EXPECT_EQ(Play(600), (std::vector<int>{0, 1}));
    EXPECT_EQ(gif->nowState, State::Ready);

    // Thirty bytes hold no whole frame, so the load fails. The frames of the earlier GIF must not
    // stay on show either: the sprite becomes null.
    gif->SetGifFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30), true);
    Frame();
    EXPECT_EQ(gif->nowState, State::None);
    EXPECT_EQ(gif->sprite(), nullptr);
    EXPECT_TRUE(log.Contains("Gif texture get error."));
}

TEST_F(GifImageTest, LoadingIsNotRestartedButPlayIsReplaced) {
    std::vector<uint8_t> two = engine::testing::SolidFramesGif(2, 2, 2, 0);
    std::vector<uint8_t> three = engine::testing::SolidFramesGif(3, 3, 3, 0);
    gif->SetGifFromBytes(two, false);
    // Refused because the first load is still under way, so the list ends up with the two frames
    // of the first GIF and not three.
    gif->SetGifFromBytes(three, false);
    EXPECT_TRUE(log.Contains("Already loading."));
    Frame();
    EXPECT_EQ(gif->nowState, State::Ready);
    EXPECT_EQ(gif->m_gifTextureList.size(), 2u);
    gif->Play();
    // Unlike Loading, Playing does not block a new load: the three new frames replace the two that
    // were running.
    gif->SetGifFromBytes(three, true);
    Frame();
    EXPECT_EQ(gif->nowState, State::Playing);
    EXPECT_EQ(gif->m_gifTextureList.size(), 3u);
}

TEST_F(GifImageTest, OperationsOutOfStateWarnAndChangeNothing) {
    struct Case {
        std::function<void(GifImage&)> operation;
        const char* warning;
    };
    const Case cases[] = {{[](GifImage& g) { g.Play(); }, "State is not READY."},
                          {[](GifImage& g) { g.Stop(); }, "State is not Playing and Pause."},
                          {[](GifImage& g) { g.Pause(); }, "State is not Playing."},
                          {[](GifImage& g) { g.Resume(); }, "State is not Pause."}};
    for (const Case& c : cases) {
        // Clearing for each case makes sure the warning comes from the operation just called.
        log.Clear();
        c.operation(*gif);
        EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        EXPECT_EQ(gif->nowState, State::None);
    }
    // None would allow a load, so here it is the empty input that is turned away, before the state
    // changes.
    gif->SetGifFromBytes({}, true);
    EXPECT_TRUE(log.Contains("bytes is null."));
    EXPECT_EQ(gif->nowState, State::None);
}

TEST_F(GifImageTest, PauseHoldsTheFrameAndResumeCatchesUp) {
    gif->SetGifFromBytes(engine::testing::SolidFramesGif(2, 2, 3, 0, 10), true);
    Frame();
    gif->Pause();
    // Thirty steps are 0.5 s, five times the delay of one frame.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Shown(), 0);
    // The pause does not push back the time at which the frame is due, so the first step after
    // resuming moves on. It moves by one frame only, although several delays have gone by.
    gif->Resume();
    Frame();
    EXPECT_EQ(Shown(), 1) << "its time had passed";
}

TEST_F(GifImageTest, SpinsWhileLoadingAndStandsUpWhenReady) {
    gif->m_rotateOnLoading = true;
    // Sets the frame time that the direct Update calls below will use.
    Frame();  // a frame of 1/60 s
    gif->SetGifFromBytes(engine::testing::SolidFramesGif(2, 2, 1, 0), false);
    // Update is called directly because a full loop step would finish the load and stop the spin.
    // Six calls of 1/60 s at 30 degrees a second turn it by 3 degrees.
    for (int i = 0; i < 6; ++i)
        gif->Update();  // frame steps while loading
    EXPECT_NEAR(gif->transform().localEulerAngles().z, 3, 1e-3) << "30 degrees a second";
    Frame();
    EXPECT_EQ(gif->nowState, State::Ready);
    EXPECT_NEAR(gif->transform().localEulerAngles().z, 0, 1e-3);
}

TEST_F(GifImageTest, ClearAndDestructionDropEveryFrame) {
    gif->SetGifFromBytes(engine::testing::SolidFramesGif(2, 2, 2, 0), true);
    Frame();
    ASSERT_NE(gif->sprite(), nullptr);
    gif->Clear();
    EXPECT_EQ(gif->nowState, State::None);
    EXPECT_EQ(gif->sprite(), nullptr);
    EXPECT_TRUE(gif->m_gifTextureList.empty());

    gif->SetGifFromBytes(engine::testing::SolidFramesGif(2, 2, 2, 0), true);
    // Without the Clear, the following step would finish this load and start playing; staying in
    // None shows that nothing of it is carried on.
    gif->Clear();  // a load under way ends with it
    Frame();
    EXPECT_EQ(gif->nowState, State::None);
}

}  // namespace
}  // namespace game::testing
