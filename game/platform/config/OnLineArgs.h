#pragma once

#include <optional>
#include <string>

#include "game/platform/config/OnlineValues.h"

namespace game {

// The online parameters of the result panels; both unset unless the configuration gives them.
struct OnLineArgs {
    std::optional<std::string> StartLevel;
    std::optional<std::string> Interval;

    static OnLineArgs FromOnline(const platform::OnlineValues& values) {
        return {values.Text("StartLevel"), values.Text("Interval")};
    }
};

}  // namespace game
