#include "app/cake/CakeOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {
namespace {

// What the run does for any content, and --data, which the cake's content reads. Every other
// option is the car game's: taken here, a bot option would run a cake level without end.
constexpr std::array<std::string_view, 15> kTaken = {
    "--data",      "--profile",    "--temporary-profile",
    "--headless",  "--frames",     "--seconds",
    "--script",    "--fixed-step", "--draw-shots-only",
    "--real-pace", "--screenshot", "--size",
    "--clock",     "--help",       "-h"};

}  // namespace

std::string CakeRefusal(const Options& options) {
    for (const std::string& given : options.given) {
        if (std::find(kTaken.begin(), kTaken.end(), given) != kTaken.end()) continue;
        std::string taken;
        for (std::string_view t : kTaken) {
            if (t == "-h") continue;
            taken += (taken.empty() ? "" : " ") + std::string(t);
        }
        return "zorvan-cake: " + given +
               " is an option of the car game (zorvan); the cake game takes only " + taken;
    }
    return "";
}

}  // namespace app
