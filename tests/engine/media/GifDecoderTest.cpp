/*
 * Checks DecodeGif against small GIF files that the fixtures build in memory. Most tests encode a
 * picture, decode it and compare single pixels of the composed frames through PixelOf; others read
 * the delays, loop count and sampling. The later tests feed cut, oversized and foreign data, where
 * the decoder must keep the whole frames it has or return nothing, and write to the log.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/base/Log.h"
#include "engine/media/GifDecoder.h"
#include "tests/engine/media/PictureFixtures.h"

namespace engine {
namespace {

using testing::GifFixture;
using testing::GifFixtureFrame;

// Rows are stored top to bottom with four bytes per pixel: (5,3) in a picture 6 wide starts at
// byte (3 * 6 + 5) * 4 = 92. There is no range check, so x and y must lie inside the texture.
std::array<uint8_t, 4> PixelOf(const GifFrame& frame, int x, int y) {
    const uint8_t* p =
        &frame.texture->pixels[(static_cast<size_t>(y) * frame.texture->width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The first three colours are those of palette indices 0, 1 and 2 in the fixtures, in that order.
constexpr std::array<uint8_t, 4> kRed{255, 0, 0, 255};
constexpr std::array<uint8_t, 4> kGreen{0, 255, 0, 255};
constexpr std::array<uint8_t, 4> kBlue{0, 0, 255, 255};
constexpr std::array<uint8_t, 4> kClear{0, 0, 0, 0};

TEST(GifDecoder, ReadsFramesDelaysScreenAndLoopCount) {
    struct Case {
        std::optional<int> loop;
        int expected;
    };
    // A file without a loop count plays once, while a stored 0 stays 0. 300 does not fit in one
    // byte, so it shows that both bytes of the count are read.
    for (Case c : {Case{2, 2}, Case{0, 0}, Case{std::nullopt, 1}, Case{300, 300}}) {
        auto gif = DecodeGif(testing::SolidFramesGif(6, 4, 3, c.loop, 25));
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->loopCount, c.expected);
        EXPECT_EQ(gif->width, 6);
        EXPECT_EQ(gif->height, 4);
        EXPECT_FALSE(gif->truncated);
        ASSERT_EQ(gif->frames.size(), 3u);
        for (const GifFrame& f : gif->frames) {
            // GIF delays are in hundredths of a second: 25 gives 0.25 s.
            EXPECT_FLOAT_EQ(f.delay, 0.25f);
            EXPECT_EQ(f.texture->width, 6);
            EXPECT_TRUE(f.texture->hasPixels());
        }
        EXPECT_EQ(PixelOf(gif->frames[0], 5, 3), kRed);
        EXPECT_EQ(PixelOf(gif->frames[1], 0, 0), kGreen);
        EXPECT_EQ(PixelOf(gif->frames[2], 2, 1), kBlue);
    }
}

// The frame textures are sampled as asked; as the canvas' pictures by default.
TEST(GifDecoder, FramesCarryTheSamplingAskedFor) {
    // Differs from the default in both filter and wrap, so a decoder that ignored either one would
    // be noticed.
    const Sampling point{FilterMode::Point, TextureWrapMode::Repeat};
    for (auto [asked, given] : {std::pair{std::optional<Sampling>{}, Sampling{}},
                                {std::optional<Sampling>{point}, point}}) {
        auto gif = asked ? DecodeGif(testing::SolidFramesGif(2, 2, 2, 0, 10), {}, false, *asked)
                         : DecodeGif(testing::SolidFramesGif(2, 2, 2, 0, 10));
        ASSERT_TRUE(gif);
        for (const GifFrame& f : gif->frames)
            EXPECT_EQ(f.texture->sampling, given);
    }
    EXPECT_EQ(Sampling{}, (Sampling{FilterMode::Bilinear, TextureWrapMode::Clamp}));
}

TEST(GifDecoder, AFrameWithoutDelayShowsForATenth) {
    auto gif = DecodeGif(testing::SolidFramesGif(2, 2, 1, 0, 0));
    ASSERT_TRUE(gif);
    EXPECT_FLOAT_EQ(gif->frames[0].delay, 0.1f);
}

// Frame 0 fills a 4x4 screen red; frames 1 and 2 paint the 2x2 square at (1,1), frame 1 with a
// transparent pixel. Its disposal decides what frame 2 is drawn over.
GifFixture Layered(int disposalOfSecond) {
    GifFixture gif{4, 4, testing::SolidPalette(), {}, 0};
    gif.frames.push_back({0, 0, 4, 4, std::vector<uint8_t>(16, 0)});
    // The four indices fill the square row by row, so the transparent 7 lands on its lower right
    // pixel, (2,2) on the screen.
    GifFixtureFrame square{1, 1, 2, 2, {1, 1, 1, 7}};
    square.transparent = 7;
    square.disposal = disposalOfSecond;
    gif.frames.push_back(square);
    // Paints a single blue pixel at (2,2), which leaves (1,1) to show what the disposal of frame 1
    // left there.
    gif.frames.push_back({2, 2, 1, 1, {2}});
    return gif;
}

TEST(GifDecoder, ComposesTransparencyAndDisposal) {
    struct Case {
        int disposal;
        std::array<uint8_t, 4> underFrame2;  // at (1,1) in frame 2
    };
    // Disposal 1 keeps the green square, 2 clears its area to transparent, and 3 brings back the
    // red from before it was drawn.
    for (Case c : {Case{1, kGreen}, Case{2, kClear}, Case{3, kRed}}) {
        auto gif = DecodeGif(testing::EncodeGif(Layered(c.disposal)));
        ASSERT_TRUE(gif) << c.disposal;
        ASSERT_EQ(gif->frames.size(), 3u);
        EXPECT_EQ(PixelOf(gif->frames[1], 1, 1), kGreen);
        EXPECT_EQ(PixelOf(gif->frames[1], 2, 2), kRed) << "transparent index shows what is below";
        EXPECT_EQ(PixelOf(gif->frames[1], 0, 0), kRed);
        EXPECT_EQ(PixelOf(gif->frames[2], 1, 1), c.underFrame2) << c.disposal;
        EXPECT_EQ(PixelOf(gif->frames[2], 2, 2), kBlue);
        // Outside the square, so it stays red in all three cases: clearing covers the frame's own
        // rectangle and not the whole screen.
        EXPECT_EQ(PixelOf(gif->frames[2], 3, 3), kRed);
    }
}

TEST(GifDecoder, PutsInterlacedRowsInPlace) {
    GifFixture gif{1, 9, testing::SolidPalette(), {}, std::nullopt};
    // Interlaced rows are stored in four passes, for nine rows 0 8, 4, 2 6, 1 3 5 7. Nine is the
    // least height that gives the first pass a second row. The indices here are in screen order,
    // as the comparison below expects.
    GifFixtureFrame frame{0, 0, 1, 9, {0, 1, 2, 3, 4, 5, 6, 7, 0}};
    frame.interlaced = true;
    gif.frames.push_back(frame);
    auto decoded = DecodeGif(testing::EncodeGif(gif));
    ASSERT_TRUE(decoded);
    for (int y = 0; y < 9; ++y) {
        const auto& c = testing::SolidPalette()[frame.indices[y]];
        EXPECT_EQ(PixelOf(decoded->frames[0], 0, y),
                  (std::array<uint8_t, 4>{c[0], c[1], c[2], 255}))
            << y;
    }
}

TEST(GifDecoder, ATruncatedFileKeepsItsWholeFramesAndNeverFailsBadly) {
    std::vector<uint8_t> bytes = testing::SolidFramesGif(8, 8, 3, 0);
    auto whole = DecodeGif(bytes);
    ASSERT_TRUE(whole);
    LogCapture log;
    size_t lastFrames = 0;
    // Tries every shorter prefix, from no bytes to all but the last. Each is decoded from the
    // start, and the frame count may only stay or grow as the prefix does.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        auto gif = DecodeGif(std::span(bytes.data(), cut));
        size_t frames = gif ? gif->frames.size() : 0;
        EXPECT_GE(frames, lastFrames) << "a longer prefix never gives fewer frames";
        lastFrames = frames;
        if (gif) {
            EXPECT_LE(frames, 3u);
            // A result with fewer than the three frames has to say that it is truncated.
            EXPECT_TRUE(gif->truncated || frames == 3u) << cut;
        }
    }
    // The longest prefix lacks only the file's closing byte, and all three frames are already
    // whole by then.
    EXPECT_EQ(lastFrames, 3u);
    EXPECT_TRUE(log.Contains("GIF data ends early"));
}

TEST(GifDecoder, LimitsBoundTheScreenTheFramesAndTheBytes) {
    std::vector<uint8_t> five = testing::SolidFramesGif(16, 16, 5, 0);
    LogCapture log;

    GifLimits small;
    // One less than the screen's 16: the whole file is refused, whereas the count and byte limits
    // below keep the frames that fit.
    small.maxSide = 15;
    EXPECT_FALSE(DecodeGif(five, small)) << "screen over the limit";

    GifLimits frames;
    frames.maxFrames = 2;
    auto cutByCount = DecodeGif(five, frames);
    ASSERT_TRUE(cutByCount);
    EXPECT_EQ(cutByCount->frames.size(), 2u);

    GifLimits bytes;
    // A frame counts 1024 bytes of pixels plus 256, one more per pixel, so 1280; three make 3840,
    // and all five would need 6400.
    bytes.maxDecodedBytes = 3 * (16 * 16 * 4 + 16 * 16);  // three frames' worth
    auto cutByBytes = DecodeGif(five, bytes);
    ASSERT_TRUE(cutByBytes);
    EXPECT_EQ(cutByBytes->frames.size(), 3u);

    // A frame larger than the side limit ends the file there, even on a small screen.
    GifFixture oversized{4, 4, testing::SolidPalette(), {}, 0};
    oversized.frames.push_back({0, 0, 4, 4, std::vector<uint8_t>(16, 0)});
    // 20 wide on a screen of 4, so the check of the screen's size passes and only a check of each
    // frame can stop it. The frame before it is kept.
    oversized.frames.push_back({0, 0, 20, 1, std::vector<uint8_t>(20, 1)});
    GifLimits side;
    side.maxSide = 16;
    auto cutBySide = DecodeGif(testing::EncodeGif(oversized), side);
    ASSERT_TRUE(cutBySide);
    EXPECT_EQ(cutBySide->frames.size(), 1u);
    EXPECT_TRUE(log.Contains("over the limit"));
}

TEST(GifDecoder, BytesThatAreNoGifGiveNothing) {
    LogCapture log;
    std::vector<uint8_t> png = testing::EncodePng(1, 1, {1, 2, 3, 4});
    EXPECT_FALSE(DecodeGif(png));
    EXPECT_FALSE(DecodeGif({}));
    // The PNG and the empty input each have to log an error of their own.
    EXPECT_GE(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine
