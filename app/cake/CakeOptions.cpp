#include "app/cake/CakeOptions.h"

#include <algorithm>

namespace app {

// The run's options are all the cake's: its content reads --data and nothing else. Every other
// option is the car game's: taken here, a bot option would run a cake level without end.
std::string CakeRefusal(const std::vector<std::string>& given) {
    const std::span<const std::string_view> taken = RunOptions();
    for (const std::string& option : given) {
        if (std::find(taken.begin(), taken.end(), option) != taken.end()) continue;
        std::string names;
        for (std::string_view t : taken) {
            if (t == "-h") continue;
            names += (names.empty() ? "" : " ") + std::string(t);
        }
        return "zorvan-cake: " + option +
               " is an option of the car game (zorvan); the cake game takes only " + names;
    }
    return "";
}

CommandLine CakeCommandLine() {
    return {[](const std::string& program) { return RunUsage(program); }, CakeRefusal};
}

}  // namespace app
