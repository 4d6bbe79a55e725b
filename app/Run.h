#pragma once

#include <functional>
#include <string>

#include "app/Content.h"
#include "app/Options.h"

namespace app {

// A run without a window: no SDL video, no GL, the recording sound backend.
int RunHeadless(const Options& options, const MakeContent& make);
// A run in an SDL window with OpenGL and real sound (or the null backend without a device).
int RunWindowed(const Options& options, const MakeContent& make);
// An executable's main: the command line as `commandLine` takes it, then a headless or windowed
// run of `make`'s content in a window titled `windowTitle`. Returns the process's exit status
// (2 for a command line it does not understand or refuses).
int Main(int argc, char** argv, const MakeContent& make, const std::string& windowTitle = "Zorvan",
         const CommandLine& commandLine = {});

}  // namespace app
