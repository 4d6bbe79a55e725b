#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), app::Usage(argv[0]).c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s", app::Usage(argv[0]).c_str());
        return 0;
    }
    return parsed.options->headless ? app::RunHeadless(*parsed.options)
                                    : app::RunWindowed(*parsed.options);
}
