/*
 * Decodes pictures that the fixtures encode in memory, so the expected pixels are known without
 * any picture file. PNG must come back exactly and JPEG within a tolerance, while damaged,
 * unknown, empty or oversized input must give a false result and log errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/media/PictureDecoder.h"
#include "tests/engine/media/PictureFixtures.h"

namespace engine {
namespace {

TEST(PictureDecoder, ReadsPngPixelForPixel) {
    // The partial alphas expose a decoder that premultiplies: the pixel 10, 20, 30, 40 would come
    // back with red near 2.
    std::vector<uint8_t> rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                                 10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    SpriteRef picture = DecodePicture(testing::EncodePng(3, 2, rgba));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->pixels, rgba);
}

TEST(PictureDecoder, ReadsJpegAsOpaqueRgba) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16 * 8; ++i)
        rgb.insert(rgb.end(), {200, 40, 40});
    SpriteRef picture = DecodePicture(testing::EncodeJpeg(16, 8, rgb));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 8);
    ASSERT_TRUE(picture->hasPixels());
    // JPEG is lossy, so colours may drift by 6; alpha is not stored in the file and must be filled
    // in as 255.
    EXPECT_NEAR(picture->pixels[0], 200, 6);
    EXPECT_NEAR(picture->pixels[1], 40, 6);
    EXPECT_EQ(picture->pixels[3], 255);
}

TEST(PictureDecoder, BadBytesAndHugePicturesGiveNothing) {
    std::vector<uint8_t> png = testing::EncodePng(4, 4, std::vector<uint8_t>(64, 7));
    std::vector<uint8_t> jpeg = testing::EncodeJpeg(8, 8, std::vector<uint8_t>(192, 9));
    LogCapture log;
    EXPECT_FALSE(DecodePicture(std::span(png.data(), png.size() / 2)));
    EXPECT_FALSE(DecodePicture(std::span(jpeg.data(), 20)));
    EXPECT_FALSE(DecodePicture(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_FALSE(DecodePicture({}));
    // The second argument limits the pixel count, inclusively: 4 x 4 = 16 is over 15, and 8 x 8 =
    // 64 is over 63 but fits 64.
    EXPECT_FALSE(DecodePicture(png, 15));
    EXPECT_FALSE(DecodePicture(jpeg, 63));
    EXPECT_TRUE(DecodePicture(jpeg, 64));
    EXPECT_GE(log.Count(LogLevel::Error), 6u);
}

}  // namespace
}  // namespace engine
