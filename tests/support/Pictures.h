#pragma once

#include <cstdint>
#include <cstdlib>

#include "engine/render/Bitmap.h"

namespace zorvan_test {

// The mean brightness of a screenshot's top band, over the counters: a pop-up's backdrop, a
// result screen or a shop darkens it.
inline double TopBrightness(const engine::Bitmap& b) {
    double sum = 0;
    int n = 0;
    for (int y = 10; y < 60; ++y) {
        for (int x = 0; x < b.width; x += 3) {
            const uint8_t* p = b.Pixel(x, y);
            sum += p[0] + p[1] + p[2];
            ++n;
        }
    }
    return sum / n / 3;
}

// Whether two pixels differ clearly: by more than a shade of smoothing over their three channels.
inline bool ClearlyDiffer(const uint8_t* p, const uint8_t* q) {
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
}

// The pixels that differ clearly between two pictures of one size.
inline int ChangedPixels(const engine::Bitmap& a, const engine::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            n += ClearlyDiffer(a.Pixel(x, y), b.Pixel(x, y));
    return n;
}

}  // namespace zorvan_test
