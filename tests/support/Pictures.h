#pragma once

#include <cstdint>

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

}  // namespace zorvan_test
