/*
 * Flips RGBA images and moves them to and from PNG files with libpng's simplified API. Both file
 * functions zero a png_image and set its version first, as that API demands, and log the library's
 * message when a call fails. ReadPng decodes into a temporary bitmap, so the caller's image
 * changes only on success.
 */
#include "engine/render/Bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

void Bitmap::FlipVertically() {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // An odd middle row stays put: with height 5, only rows 0 and 4, then 1 and 3, are swapped.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[y * row];
        uint8_t* b = &rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool WritePng(const std::string& path, const Bitmap& image) {
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("PNG: nothing to write to " + path);
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        Log::Error("PNG: cannot write " + path + ": " + png.message);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Bitmap& out) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        Log::Error("PNG: cannot read " + path + ": " + png.message);
        return false;
    }
    // Set after the header is read, because that call fills in the file's own format; this one
    // asks for conversion.
    png.format = PNG_FORMAT_RGBA;
    Bitmap img(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
        Log::Error("PNG: damaged file " + path + ": " + png.message);
        png_image_free(&png);
        return false;
    }
    out = std::move(img);
    return true;
}

}  // namespace engine
