#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: 8-bit RGBA, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    // Turns rows read bottom-up (as GL reads them) into top-down order, or back.
    void FlipVertically();
};

// PNG files (libpng). Failures are logged and reported by the return value.
bool WritePng(const std::string& path, const Bitmap& image);
bool ReadPng(const std::string& path, Bitmap& out);

}  // namespace engine
