#pragma once

#include <filesystem>
#include <string>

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

}  // namespace zorvan_test
