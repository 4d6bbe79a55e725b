#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"

namespace app {

// The command line of both executables.
struct Options {
    std::string dataDir;            // --data DIR
    std::string profileDir;         // --profile DIR
    bool temporaryProfile = false;  // --temporary-profile: in memory, nothing saved
    bool testerPanel = false;       // --tester-panel: the tester panel's button shows
    bool headless = false;          // --headless
    std::optional<long> frames;     // --frames N
    std::optional<double> seconds;  // --seconds S
    std::string scriptFile;         // --script FILE
    bool fixedStep = false;         // --fixed-step
    // --draw-shots-only: a window draws only the frames a picture is taken of; the game runs on
    // between them as a headless run does (test tooling: the pictures, not the frames between).
    bool drawShotsOnly = false;
    // --real-pace: in a window, the frames of --fixed-step keep to the display's rate, so that
    // something outside the game answering in real time (a server, a program it starts) keeps
    // its place in the game's time, as it does for a player.
    bool realPace = false;
    std::string screenshotFile;  // --screenshot FILE
    bool testScene = false;      // --test-scene
    bool panelPreview = false;   // --panel-preview
    int roadPreview = 0;         // --road-preview LEVEL (0: none)
    bool roadFromAbove = false;  // --road-view above (else race)
    int roadTest = 0;            // --road-test FIRST: the road builder's test mode (0: off)
    std::optional<long> seed;    // --seed N
    // --clock TEXT: the game's local date and time starts at TEXT and runs on with the game
    // clock (test tooling: a card's next day without waiting for it).
    std::optional<engine::DateTime> clock;
    std::string promoConsole;  // --promo-console URL
    int windowWidth = 450;     // --size WxH
    int windowHeight = 800;
    bool bot = false;  // --bot: the test driver races a level
    int botLevel = 1;  // --level N
    bool botLevelGiven = false;
    // --levels FROM-TO: headless, the bot races every level from FROM (botLevel) to TO in turn,
    // each on a new game in this one process; 0 when not given.
    int botLevelTo = 0;
    int botCar = 50;        // --car L
    bool botMulti = false;  // --bot-multi: the bot races against AI cars instead
    bool botCrash = false;  // --bot-crash: the first death is revived, then the bot drives
    // --bot-hints S: the bot does what the race's hints say (level 2's, the tutorial race's),
    // S seconds after each appears.
    bool botHints = false;
    double botHintDelay = 0;
    // --bot-late S: the bot works the button S seconds after the moment it would at a corner.
    double botLate = 0;
    int botRaces = 1;                    // --bot-races N: races of the level in a row (in a window)
    std::string botShots;                // --bot-shots PREFIX: PREFIX-drift.png, PREFIX-finish.png
    bool botEndless = false;             // --endless: the bot drives the endless challenge
    int botMinutes = 0;                  // --minutes M: an endless run stops after M game minutes
    bool help = false;                   // --help
    std::string windowTitle = "Zorvan";  // the executable's, not the command line's
};

struct ParseResult {
    std::optional<Options> options;  // empty when the command line is not understood
    std::string error;
    // The options named on the command line in their order, up to where it was read: the one
    // whose value or company was wrong is among them, a word that is no option is not. An
    // executable that does not take one of them refuses it by its name rather than by `error`.
    std::vector<std::string> given;
};

ParseResult ParseOptions(const std::vector<std::string>& args);

// The options of the run itself, which every executable plays whatever its content: data,
// profile, headless, frames and seconds, script, clock, window, screenshot and help.
std::span<const std::string_view> RunOptions();
// The usage of an executable that takes the run's options and its own: their synopsis lines
// and help lines follow the run's.
std::string RunUsage(const std::string& program, std::string_view ownSynopsis = {},
                     std::string_view ownHelp = {});
// The car game's usage: the run's options and every option of its own.
std::string Usage(const std::string& program);

// What an executable takes of the command line.
struct CommandLine {
    // Shown for --help and after a command line that is not understood.
    std::function<std::string(const std::string& program)> usage = Usage;
    // Empty when the executable takes every option named (ParseResult::given), else why it
    // refuses them; it is asked before the command line's errors are shown.
    std::function<std::string(const std::vector<std::string>& given)> refuse;
};

}  // namespace app
