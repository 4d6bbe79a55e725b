#pragma once

#include <string_view>

#include "engine/base/Log.h"

// The readers log every damaged input; a fuzz run feeds millions of them.
inline void SilenceLogOnce() {
    static const bool silenced = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)silenced;
}
