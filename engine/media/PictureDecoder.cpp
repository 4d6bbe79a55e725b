/*
 * Turns a PNG or JPEG held in memory into an RGBA sprite. DecodePicture chooses the decoder by the
 * leading bytes; both decoders read the header first, check the dimensions with TooLarge, and only
 * then allocate pixels. PNG failures come back as return values, while fatal JPEG errors travel by
 * a long jump from JpegFail to ReadJpeg, which is why the JPEG side is split into two functions.
 */
#include "engine/media/PictureDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// libjpeg's header needs the standard C types declared before it.
#include <jpeglib.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool IsPng(std::span<const uint8_t> b) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kSignature, 8) == 0;
}

bool IsJpeg(std::span<const uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

bool TooLarge(size_t width, size_t height, size_t maxPixels) {
    // Dividing avoids the overflow that width * height could have. With a cap of 16777216 and a
    // height of 4000 the widest allowed picture is 4194 pixels. Zero is ruled out first, which
    // also protects the division.
    return width == 0 || height == 0 || width > maxPixels / height;
}

SpriteRef DecodePng(std::span<const uint8_t> bytes, size_t maxPixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Error(std::string("PNG not readable: ") + image.message);
        return nullptr;
    }
    if (TooLarge(image.width, image.height, maxPixels)) {
        Log::Error("PNG of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " is over the limit");
        png_image_free(&image);
        return nullptr;
    }
    // The format must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and
    // finish_read converts to it. A 3x2 picture needs 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        Log::Error(std::string("PNG damaged: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return Sprite::Create("png", static_cast<int>(image.width), static_cast<int>(image.height),
                          std::move(pixels));
}

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back to
// the decoder's set-up point. Only plain C data lives across that jump.
struct JpegErrors {
    // Must stay the first member, because JpegFail casts the manager's address back to the whole
    // struct.
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

// Drops libjpeg's warnings and trace messages; fatal errors go through JpegFail instead.
void JpegQuiet(j_common_ptr, int) {}

// Fills `out` (width * height * 4 bytes, allocated by the caller through `size`) and returns
// true, or sets `errors.message` and returns false.
bool ReadJpeg(std::span<const uint8_t> bytes, size_t maxPixels, JpegErrors& errors,
              uint8_t* (*size)(void* context, int w, int h), void* context) {
    jpeg_decompress_struct info;
    // jpeg_std_error fills in every handler, so the two replacements have to follow it.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &JpegFail;
    errors.manager.emit_message = &JpegQuiet;
    errors.message[0] = 0;
    // setjmp returns 0 when called directly and 1 when JpegFail jumps back here with the message
    // already formatted.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (TooLarge(info.image_width, info.image_height, maxPixels)) {
        std::snprintf(errors.message, sizeof errors.message, "%ux%u is over the limit",
                      info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header is read, since jpeg_read_header chooses the default output format, and
    // before decompression starts.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output dimensions are settled only by jpeg_start_decompress, so the buffer is requested
    // after it.
    uint8_t* out =
        size(context, static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

SpriteRef DecodeJpeg(std::span<const uint8_t> bytes, size_t maxPixels) {
    struct Target {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
    } target;
    // The vector belongs to this function's frame, not ReadJpeg's, so a jump back into ReadJpeg
    // skips no destructor and the pixels are still released here.
    auto size = [](void* context, int w, int h) -> uint8_t* {
        auto* t = static_cast<Target*>(context);
        t->width = w;
        t->height = h;
        t->pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        return t->pixels.data();
    };
    JpegErrors errors;
    if (!ReadJpeg(bytes, maxPixels, errors, size, &target)) {
        Log::Error(std::string("JPEG not readable: ") + errors.message);
        return nullptr;
    }
    return Sprite::Create("jpeg", target.width, target.height, std::move(target.pixels));
}

}  // namespace

SpriteRef DecodePicture(std::span<const uint8_t> bytes, size_t maxPixels) {
    if (IsPng(bytes)) return DecodePng(bytes, maxPixels);
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, maxPixels);
    Log::Error("Picture is neither PNG nor JPEG (" + std::to_string(bytes.size()) + " bytes)");
    return nullptr;
}

}  // namespace engine
