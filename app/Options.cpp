/*
 * Turns the words of a command line into Options and composes the usage text. ParseOptions reads
 * the words from left to right; an option that needs a value consumes the next word, and the first
 * word that does not fit ends the reading with an error. The names read so far go out with success
 * and failure alike, which lets an executable refuse options it does not take. RunUsage wraps an
 * executable's own lines in the shared text, and Usage supplies those of the car game.
 */
#include "app/Options.h"

#include <array>
#include <charconv>
#include <utility>

#include "app/RunLimits.h"

namespace app {
namespace {

// Accepts a text only if all of it is a decimal number of 0 or more. from_chars skips no spaces
// and takes no plus sign, and the test on `end` refuses leftovers, so "", " 12", "+12" and "12x"
// fail, as does a number too large for a long. `out` may have changed even when the answer is
// false ("-3" leaves -3 there), so callers use it only after true.
bool ParseLong(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Follows ParseLong's rules but takes fractions and exponents, such as "0.5" or "1e1". from_chars
// also reads "nan" and "inf": nan fails the comparison with 0, but infinity passes it, so a caller
// needs an upper bound of its own.
bool ParseDouble(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

// An option given twice keeps its last value, since each branch simply overwrites its field.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::vector<std::string> given;
    // Holds `given` by reference and copies it only when called, so the result lists the names up
    // to the moment of failure.
    auto fail = [&given](std::string error) {
        return ParseResult{std::nullopt, std::move(error), given};
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own `i` onto the value, so that the loop's ++i then steps past it: for
        // "--level 12" at the start, `i` goes from 0 to 1 here and to 2 in the loop. The word is
        // taken as it stands, even when it begins with dashes. At the end of the line it answers
        // false and leaves `out` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Recorded before its value is checked, so an option with a wrong value is still named in
        // the result.
        given.push_back(a);
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--draw-shots-only") {
            o.drawShotsOnly = true;
        } else if (a == "--real-pace") {
            o.realPace = true;
        } else if (a == "--temporary-profile") {
            o.temporaryProfile = true;
        } else if (a == "--test-scene") {
            o.testScene = true;
        } else if (a == "--panel-preview") {
            o.panelPreview = true;
        } else if (a == "--road-preview") {
            long level = 0;
            // value(v) has to come first, because it fills the text that ParseLong reads. The
            // lower bound keeps 0 free to mean that no preview was asked for, which is how
            // BuildGameContent tells.
            if (!value(v) || !ParseLong(v, level) || level < 1 || level > 3000) {
                return fail("--road-preview needs a level from 1 to 3000");
            }
            o.roadPreview = static_cast<int>(level);
        } else if (a == "--road-test") {
            long first = 0;
            // As with the preview, 0 stays reserved for "off", so roads count from 1.
            if (!value(v) || !ParseLong(v, first) || first < 1 || first > 3000) {
                return fail("--road-test needs a road from 1 to 3000");
            }
            o.roadTest = static_cast<int>(first);
        } else if (a == "--road-view") {
            if (!value(v) || (v != "race" && v != "above")) {
                return fail("--road-view needs race or above");
            }
            o.roadFromAbove = v == "above";
        } else if (a == "--size") {
            long w = 0, h = 0;
            size_t x = std::string::npos;
            // The order of the tests matters: `v` is filled, then `x` is found, and only then is
            // the text cut. For "450x800" `x` is 3, giving "450" and "800". "450x" leaves an empty
            // height and "64x64x64" leaves "64x64", and ParseLong refuses both.
            if (!value(v) || (x = v.find('x')) == std::string::npos ||
                !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                return fail("--size needs WIDTHxHEIGHT (64 to 8192 each)");
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--level") {
            long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 1 || n > 3000)
                return fail("--level needs a level race from 1 to 3000");
            o.botLevel = static_cast<int>(n);
            // The default level is 1 as well, so only this flag tells "--level 1" from no level at
            // all.
            o.botLevelGiven = true;
        } else if (a == "--levels") {
            long from = 0, to = 0;
            // A missing value gives npos, just as a value without a dash does, so one test below
            // covers both. For "3-7" the dash is at 1 and the range is 3 to 7; "-7" fails on its
            // empty first half, and "7-3" because the end is below the start. "5-5" is a range of
            // one level.
            const size_t dash = value(v) ? v.find('-') : std::string::npos;
            if (dash == std::string::npos || !ParseLong(v.substr(0, dash), from) ||
                !ParseLong(v.substr(dash + 1), to) || from < 1 || to < from || to > 3000)
                return fail("--levels needs FROM-TO, level races from 1 to 3000");
            o.botLevel = static_cast<int>(from);
            o.botLevelTo = static_cast<int>(to);
            o.botLevelGiven = true;
        } else if (a == "--car") {
            long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 1 || n > 50)
                return fail("--car needs a car level from 1 to 50");
            o.botCar = static_cast<int>(n);
        } else if (a == "--tester-panel") {
            o.testerPanel = true;
        } else if (a == "--endless") {
            o.botEndless = true;
        } else if (a == "--minutes") {
            long n = 0;
            // The bound of 1440 minutes is 24 hours; 0 is refused because it is the field's value
            // when no limit was given.
            if (!value(v) || !ParseLong(v, n) || n < 1 || n > 1440)
                return fail("--minutes needs a count of minutes from 1 to 1440");
            o.botMinutes = static_cast<int>(n);
        } else if (a == "--bot-crash") {
            o.botCrash = true;
        } else if (a == "--bot-hints") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0 || s > 5)
                return fail("--bot-hints needs a delay from 0 to 5 seconds");
            // A delay of 0 is a valid request, so a separate flag has to say that the option was
            // given.
            o.botHints = true;
            o.botHintDelay = s;
        } else if (a == "--bot-late") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0 || s > 5)
                return fail("--bot-late needs a delay from 0 to 5 seconds");
            // A delay of 0 equals the default, so unlike the hints this needs no flag.
            o.botLate = s;
        } else if (a == "--bot-races") {
            long n = 0;
            if (!value(v) || !ParseLong(v, n) || n < 1 || n > 10)
                return fail("--bot-races needs a count from 1 to 10");
            o.botRaces = static_cast<int>(n);
        } else if (a == "--bot-multi") {
            o.botMulti = true;
        } else if (a == "--bot-shots") {
            if (!value(o.botShots)) return fail("--bot-shots needs a file prefix");
        } else if (a == "--help" || a == "-h") {
            // Reading goes on after this, so a wrong word later in the line still makes the whole
            // parse fail.
            o.help = true;
        } else if (a == "--data") {
            // An empty folder passes here; the content builders then leave the audio and text
            // folders as they are.
            if (!value(o.dataDir)) return fail("--data needs a folder");
        } else if (a == "--profile") {
            // An empty folder would silently mean the user's own profile.
            if (!value(o.profileDir) || o.profileDir.empty())
                return fail("--profile needs a folder");
        } else if (a == "--script") {
            // An empty name would silently mean no script.
            if (!value(o.scriptFile) || o.scriptFile.empty()) return fail("--script needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return fail("--screenshot needs a file");
        } else if (a == "--frames") {
            long n = 0;
            // No lower bound is needed, since ParseLong has already refused negatives. "--frames
            // 0" passes, and the optional keeps it distinct from no limit given.
            if (!value(v) || !ParseLong(v, n) || n > kMaxRunFrames)
                return fail("--frames needs a count from 0 to " + std::to_string(kMaxRunFrames));
            o.frames = n;
        } else if (a == "--seed") {
            long n = 0;
            // The limit is the largest 32-bit unsigned value, so the cast to uint32_t in
            // BuildGameContent loses nothing.
            if (!value(v) || !ParseLong(v, n) || n > 0xFFFFFFFFL)
                return fail("--seed needs a number from 0 to 4294967295");
            o.seed = n;
        } else if (a == "--clock") {
            std::optional<engine::DateTime> at;
            // The assignment inside the condition keeps the parsed time while testing whether
            // there is one; `o.clock` is set only from a text that could be read.
            if (!value(v) || !(at = engine::DateTime::Parse(v)))
                return fail("--clock needs a date and time such as \"2026/12/19 9:30:00\"");
            o.clock = at;
        } else if (a == "--promo-console") {
            if (!value(o.promoConsole)) return fail("--promo-console needs an address");
        } else if (a == "--seconds") {
            double s = 0;
            // This bound also stops "inf", which ParseDouble lets through.
            if (!value(v) || !ParseDouble(v, s) || s > kMaxRunSeconds)
                return fail("--seconds needs a number from 0 to " + std::to_string(kMaxRunSeconds));
            o.seconds = s;
        } else {
            // Takes back the name pushed at the top of the loop; `i` has not moved, so `a` is
            // still that word.
            given.pop_back();  // not an option of the command line
            return fail("unknown option: " + a);
        }
    }
    // Checked after the loop so that the options may come in any order: "--levels 3-7 --bot
    // --headless" is as good as the reverse. A range given always ends at 1 or more, so 0 means
    // there was none.
    if (o.botLevelTo > 0 && !(o.headless && o.bot && !o.botEndless))
        return fail("--levels needs --headless and --bot (a level race)");
    return {o, "", given};
}

namespace {

// Every executable's run plays these, whatever its content.
constexpr std::array<std::string_view, 15> kRunOptions = {
    "--data",      "--profile",    "--temporary-profile",
    "--headless",  "--frames",     "--seconds",
    "--script",    "--fixed-step", "--draw-shots-only",
    "--real-pace", "--screenshot", "--size",
    "--clock",     "--help",       "-h"};

}  // namespace

// The span points into a constant array that lasts for the whole program, so callers may keep it.
std::span<const std::string_view> RunOptions() {
    return kRunOptions;
}

// The caller's two texts go in unchanged, the synopsis between the shared synopsis and the shared
// help, and the help at the very end. Each must therefore bring its own indentation and line ends;
// empty ones add nothing.
std::string RunUsage(const std::string& program, std::string_view ownSynopsis,
                     std::string_view ownHelp) {
    // The limits are printed from the constants, and the frame and second limits are those
    // ParseOptions checks, so help and parser stay in step. Shifting the script limit right by 20
    // bits turns bytes into MiB.
    return "usage: " + program +
           " [--data DIR] [--profile DIR | --temporary-profile]\n"
           "       [--headless [--frames N | --seconds S]]\n"
           "       [--script FILE] [--fixed-step] [--draw-shots-only] [--real-pace]\n"
           "       [--screenshot FILE] [--size WxH] [--clock \"Y/M/D H:M:S\"]\n" +
           std::string(ownSynopsis) +
           "  --data DIR         the game's data folder (default: the source tree's data/)\n"
           "  --profile DIR      where the player's profile is kept\n"
           "                     (default: $XDG_DATA_HOME/zorvan or ~/.local/share/zorvan);\n"
           "                     one running copy of the game at a time may use it\n"
           "  --temporary-profile  play on a new profile in memory: nothing is saved\n"
           "  --headless         run without a window\n"
           "  --frames N         stop after N frames (at most " +
           std::to_string(kMaxRunFrames) +
           ")\n"
           "  --seconds S        stop after S seconds of game time (at most " +
           std::to_string(kMaxRunSeconds) +
           ", about\n"
           "                     four days)\n"
           "  --script FILE      play timed input from FILE, a file of at most " +
           std::to_string(kMaxScriptBytes >> 20) +
           " MiB whose\n"
           "                     waits are as long as --seconds at most\n"
           "  --fixed-step       manual clock: every frame advances 1/60 s, as fast as possible\n"
           "  --draw-shots-only  in a window, draw only the frames a screenshot is taken of;\n"
           "                     the game runs on between them\n"
           "  --real-pace        in a window, the frames of --fixed-step keep to the display's\n"
           "                     rate (60 a second) rather than running as fast as possible\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --size WxH         the window's size in pixels (default 450x800)\n"
           "  --clock TEXT       the game's local date and time start at TEXT and run on with\n"
           "                     the game clock (test tooling)\n" +
           std::string(ownHelp);
}

// The first literal is the synopsis and the second the help. The names, ranges and defaults in
// them are plain text, so a change in ParseOptions or in the defaults of Options has to be made
// here by hand.
std::string Usage(const std::string& program) {
    return RunUsage(
        program,
        "       [--test-scene] [--panel-preview] [--road-preview LEVEL [--road-view race|above]]\n"
        "       [--road-test FIRST] [--seed N] [--tester-panel] [--promo-console URL]\n"
        "       [--bot --level N | --levels FROM-TO [--car L] [--bot-crash] [--bot-multi]\n"
        "        [--bot-races N] [--bot-hints S] [--bot-late S] [--bot-shots PREFIX]]\n"
        "       [--bot --endless [--minutes M] [--car L]]\n",
        "  --test-scene       show the renderer's test scene instead of the game\n"
        "  --panel-preview    show the consent, name and settings panels on their own\n"
        "  --road-preview N   show the road of level race N on its own\n"
        "  --road-view V      the road preview's camera: race (default) or above\n"
        "  --road-test FIRST  the game shows road FIRST, FIRST + 1, ... from above, 10 s\n"
        "                     each, reloading its scene between two; no race starts\n"
        "  --seed N           seed the game's random draws (with --fixed-step and --script,\n"
        "                     every run plays the same game)\n"
        "  --tester-panel     show the tester panel's button (profile values for testing)\n"
        "  --promo-console URL  the console of the promotion lists (scheme, host, port;\n"
        "                     default: none, no promotion shows)\n"
        "  --bot              the test driver races level --level N (default 1) with the\n"
        "                     car of level --car L (default 50) and prints the outcome,\n"
        "                     race time, revives used and simulated frames per second\n"
        "  --levels FROM-TO   headless, the bot races every level from FROM to TO in turn,\n"
        "                     each on a new game in this process, and prints a line for\n"
        "                     each: \"LEVEL CAR\" and the outcome; each level plays on a\n"
        "                     new profile: in DIR/LEVEL with --profile DIR (removed after\n"
        "                     its race), else in memory\n"
        "  --bot-crash        the bot turns the car off the road (the button held from the\n"
        "                     start) until its first death, then takes the revive offer\n"
        "                     and drives on\n"
        "  --bot-hints S      the bot does what the race's hints say (level 2's, and the\n"
        "                     first race's tutorial's in a race its buttons started),\n"
        "                     S seconds after each appears (0: at once), and takes no revive\n"
        "  --bot-late S       the bot works the button S seconds after the moment it\n"
        "                     would at every corner, as a player who reacts late\n"
        "  --bot-races N      in a window, N races of the level in a row (default 1); the\n"
        "                     later races' screenshots carry their number (-drift2.png)\n"
        "  --bot-multi        the bot races against AI cars on the road of level --level N\n"
        "  --bot-shots PREFIX in a window, the bot's screenshots PREFIX-countdown.png,\n"
        "                     -drift.png (its second drift), -revive.png (an offer),\n"
        "                     -finish.png, -result.png and -main.png (after collecting); the\n"
        "                     run ends with the last\n"
        "  --endless          the bot drives the endless challenge instead (from level\n"
        "                     race 30, a ticket given) until the car dies, or for\n"
        "  --minutes M        M minutes of game time; headless it prints the live road\n"
        "                     units, colliders and memory at the start and every minute\n");
}

}  // namespace app
