#pragma once

#include <string>

namespace game {

// The game's app services.
class RuxApp {
  public:
    // The distribution channel; "test" where the SDK is absent.
    static std::string channel();
    static void Quit();
    // A short system toast; where the SDK is absent the log line "ShowToast = " + text.
    static void ShowToast(const std::string& text);
};

}  // namespace game
