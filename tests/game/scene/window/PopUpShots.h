#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "tests/support/WindowRun.h"

namespace zorvan_test {

// The script of `file` with every screenshot written into `dir`.
inline std::string ScriptWithShotsIn(const std::filesystem::path& file,
                                     const std::filesystem::path& dir) {
    std::string script = ReadFile(file);
    for (size_t at = script.find("screenshot "); at != std::string::npos;
         at = script.find("screenshot ", at + 1)) {
        script.insert(at + 11, (dir / "").string());
    }
    return script;
}

// The mean brightness of the picture's top band, over the counters: a pop-up's backdrop
// darkens it.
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
