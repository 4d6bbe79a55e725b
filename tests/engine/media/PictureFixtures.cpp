/*
 * Encodes GIF, PNG and JPEG pictures into byte vectors with giflib, libpng and libjpeg, so that a
 * test can state a picture by its pixels. EncodeGif writes in the order the format needs: screen,
 * optional loop extension, then a control block and an image for each frame. SolidFramesGif only
 * fills in a GifFixture and passes it to EncodeGif. Checked GIF and PNG failures surface as
 * exceptions through Check, whereas libjpeg's standard error handler ends the process.
 */
#include "tests/engine/media/PictureFixtures.h"

#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

namespace engine::testing {
namespace {

// Output callback for giflib: UserData is the vector passed to EGifOpen, and returning n reports
// that all bytes were taken.
int Append(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("fixture encoder: ") + what);
}

}  // namespace

std::vector<uint8_t> EncodeGif(const GifFixture& fixture) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &Append, &error);
    Check(gif != nullptr, "open");
    // Must come before the screen descriptor, which writes the file header with the version in it.
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> colours;
    for (const auto& c : fixture.palette)
        colours.push_back({c[0], c[1], c[2]});
    // Colour tables must have a power of two of entries. Five colours take size through 2 and 4 to
    // 8, and three black entries fill the rest; an empty palette still gets 2.
    int size = 2;
    while (size < static_cast<int>(colours.size()))
        size *= 2;
    colours.resize(size, GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    Check(EGifPutScreenDesc(gif, fixture.width, fixture.height, 8, 0, map) == GIF_OK, "screen");
    // giflib has made its own copy of the map by now, so freeing this one is right.
    GifFreeMapObject(map);
    if (fixture.loopCount) {
        // Block id 1, then the count as 16 bits, low byte first: 300 becomes 0x2c, 0x01. A count
        // of 0 is still written and means looping without end.
        unsigned char loop[3] = {1, static_cast<unsigned char>(*fixture.loopCount & 0xff),
                                 static_cast<unsigned char>(*fixture.loopCount >> 8)};
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(gif, 3, loop);
        EGifPutExtensionTrailer(gif);
    }
    for (const GifFixtureFrame& f : fixture.frames) {
        // The control block applies to the image that follows it, so it has to be written first.
        GraphicsControlBlock control{f.disposal, false, f.delayCs, f.transparent};
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        Check(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr) ==
                  GIF_OK,
              "image");
        std::vector<int> rows;
        if (f.interlaced) {
            // giflib sets the interlace flag but does not reorder rows, so they are fed in the
            // four passes of the format. A height of 10 gives 0, 8, then 4, then 2, 6, then 1, 3,
            // 5, 7, 9.
            const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (int y = start[p]; y < f.height; y += step[p])
                    rows.push_back(y);
        } else {
            for (int y = 0; y < f.height; ++y)
                rows.push_back(y);
        }
        for (int y : rows) {
            // A copy, because EGifPutLine wants a mutable line. The frame's indices must hold
            // width * height entries, or these iterators run past the end.
            std::vector<GifPixelType> line(f.indices.begin() + y * f.width,
                                           f.indices.begin() + (y + 1) * f.width);
            Check(EGifPutLine(gif, line.data(), f.width) == GIF_OK, "line");
        }
    }
    // Closing writes the trailer, so the bytes are complete only after this call.
    Check(EGifCloseFile(gif, &error) == GIF_OK, "close");
    return out;
}

const std::vector<std::array<uint8_t, 3>>& SolidPalette() {
    static const std::vector<std::array<uint8_t, 3>> palette = {
        {255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 0},
        {0, 255, 255}, {255, 0, 255}, {128, 128, 128}, {255, 255, 255}};
    return palette;
}

std::vector<uint8_t> SolidFramesGif(int width, int height, int frames, std::optional<int> loopCount,
                                    int delayCs) {
    GifFixture gif{width, height, SolidPalette(), {}, loopCount};
    for (int i = 0; i < frames; ++i) {
        GifFixtureFrame f;
        f.width = width;
        f.height = height;
        f.delayCs = delayCs;
        // The colours repeat after eight frames: frame 8 is red like frame 0.
        f.indices.assign(static_cast<size_t>(width) * height,
                         static_cast<uint8_t>(i % SolidPalette().size()));
        gif.frames.push_back(std::move(f));
    }
    return EncodeGif(gif);
}

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only computes the size; the second call does the writing. A row
    // stride of 0 means tightly packed rows.
    Check(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr), "png");
    std::vector<uint8_t> out(size);
    Check(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr), "png");
    out.resize(size);
    return out;
}

std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgb) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // Set before jpeg_create_compress, which may already need to report an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and grows it as needed, hence the
    // plain free once the bytes are copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality then overrides part
    // of the defaults.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg advances next_scanline as it takes rows, which ends the loop. It only reads the
        // row, so the const_cast does no harm.
        JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + info.next_scanline * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

}  // namespace engine::testing
