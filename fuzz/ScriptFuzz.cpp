// Feeds arbitrary texts to the script driver's parser, as a hand-written script file would:
// every line is an action or a named bad line, and a wait of frames is a whole count the frame
// counter can reach.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const app::ScriptDriver::ParseResult parsed = app::ScriptDriver::Parse(text);
    for (const app::ScriptAction& a : parsed.actions) {
        if (a.kind == app::ScriptAction::Kind::WaitFrames &&
            (!(a.amount >= 0) || a.amount > 1e9 || a.amount != std::floor(a.amount))) {
            std::abort();
        }
    }
    for (const std::string& e : parsed.errors)
        if (e.rfind("line ", 0) != 0) std::abort();
    return 0;
}
