#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/render/Bitmap.h"
#include "tests/support/Pictures.h"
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

// Writes the script of `file`, its screenshots put in `dir`, as `dir`/`name`.txt; gives that path.
inline std::filesystem::path WriteScriptIn(const std::filesystem::path& file,
                                           const std::filesystem::path& dir,
                                           const std::string& name = "script") {
    const std::filesystem::path script = dir / (name + ".txt");
    std::ofstream(script) << ScriptWithShotsIn(file, dir);
    return script;
}

// Each screenshot `dir`/<shot>.png shows a pop-up over its backdrop: its top band is clearly
// darker than in `open`, a screenshot of the screen without one.
inline void ExpectBackdrops(const std::filesystem::path& dir, const engine::Bitmap& open,
                            std::initializer_list<const char*> shots) {
    for (const char* shot : shots) {
        engine::Bitmap popUp;
        ASSERT_TRUE(engine::ReadPng((dir / (std::string(shot) + ".png")).string(), popUp)) << shot;
        EXPECT_LT(TopBrightness(popUp), TopBrightness(open) * 0.8) << shot << " has no backdrop";
    }
}

}  // namespace zorvan_test
