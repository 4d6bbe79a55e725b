/*
 * Redirects text asset reads by swapping the shared TextAssets root while an object lives and
 * putting the earlier root back when it goes. Objects that overlap must be destroyed in reverse
 * order, or a root already removed is restored.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "game/core/data/TextAssets.h"

namespace game {

// A fresh data folder for one test; text assets are read from it while it lives.
class TempDataDir {
  public:
    TempDataDir() : previous_(TextAssets::Root()) {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("zorvan-data-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
        TextAssets::SetRoot(path_);
    }
    ~TempDataDir() {
        TextAssets::SetRoot(previous_);
        // The error code overload reports failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would restore the root and delete the folder while the first object still uses it.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    void Write(std::string_view fileName, std::string_view text) const {
        // Binary mode keeps line ends and leading bytes exactly as the test wrote them.
        std::ofstream out(path_ / std::string(fileName), std::ios::binary);
        out << text;
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace game
