/*
 * Checks the script player from text to input calls. ScriptDriver::Parse, or Load for a file,
 * turns script lines into actions and errors; a driver built from the actions is then stepped once
 * a frame with the current time and calls a ScriptTarget. Journal is that target: it records calls
 * with the frame they came in, so a test compares the whole timeline as a list of strings. The
 * frame number has to be set before each Step, because Journal only copies it into its lines.
 */
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace app {
namespace {

// Writes what the script did, one line per call, with the frame it happened in.
class Journal : public ScriptTarget {
  public:
    // The one widget that exists here is Canvas/Start, at 100,200. Any other path gives nullopt,
    // which the driver reports as a failure before going on with the script.
    std::optional<engine::Vector2> ResolveWidget(std::string_view path) override {
        if (path == "Canvas/Start") return engine::Vector2(100, 200);
        return std::nullopt;
    }
    void PointerDown(engine::Vector2 p) override { Note("down", p); }
    void PointerMove(engine::Vector2 p) override { Note("move", p); }
    void PointerUp(engine::Vector2 p) override { Note("up", p); }
    void RaceButton(bool down) override { Add(down ? "hold" : "release"); }
    void KeyDown(engine::KeyCode k) override { Add("keydown " + engine::KeyName(k)); }
    void KeyUp(engine::KeyCode k) override { Add("keyup " + engine::KeyName(k)); }
    void TypeText(const std::string& t) override { Add("type " + t); }
    void Screenshot(const std::string& f) override { Add("shot " + f); }
    void Quit() override { Add("quit"); }
    // The call is noted before the answer is given, so a refused panel still shows in the journal.
    // False is what makes the driver record a failure.
    bool OpenPanel(std::string_view name) override {
        Add("open " + std::string(name));
        return name == "FuHuoPanel";
    }

    // Coordinates are cut toward zero, so a pointer at 25.9 is written as 25.
    void Note(const char* what, engine::Vector2 p) {
        Add(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
            std::to_string(static_cast<int>(p.y)));
    }
    void Add(const std::string& s) { lines.push_back(std::to_string(frame) + ": " + s); }
    // Set by the loop that steps the driver; it doubles as the loop counter there.
    int frame = 0;
    std::vector<std::string> lines;
};

// Runs a script at 10 frames a second until it is done (or 100 frames).
std::vector<std::string> RunScript(const std::string& text, Journal& j) {
    auto parsed = ScriptDriver::Parse(text);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    ScriptDriver d(parsed.actions);
    // Time is derived from the frame number: the first Step is at 0.1 s, not 0, and the cap of 100
    // frames is 10 s of script time. A script that needs longer is cut off there, and its journal
    // ends early.
    for (j.frame = 1; j.frame <= 100 && !d.finished(); ++j.frame)
        d.Step(j, j.frame * 0.1);
    return j.lines;
}

TEST(ScriptDriver, ParsesEveryActionAndNamesTheBadLines) {
    auto ok = ScriptDriver::Parse(
        "# a comment\n"
        "wait 0.5\nwait 2s\nwait 3 frames\nwait 4f\n\n"
        "tap Canvas/MainPanel/Start   # trailing comment\n"
        "tap 360,640\ndrag 1,2 Canvas/Cell 0.5\nhold\nrelease\nkey Esc\ntype 礼包ABC01\n"
        "open FuHuoPanel\nscreenshot out/a.png\nquit\n");
    ASSERT_TRUE(ok.errors.empty()) << ok.errors.front();
    using K = ScriptAction::Kind;
    // Comparing the kinds as one list also proves that the comment line and the blank line gave no
    // action.
    std::vector<K> kinds;
    for (const auto& a : ok.actions)
        kinds.push_back(a.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::WaitSeconds, K::WaitSeconds, K::WaitFrames, K::WaitFrames,
                                     K::Tap, K::Tap, K::Drag, K::Hold, K::Release, K::Key, K::Type,
                                     K::Open, K::Screenshot, K::Quit}));
    EXPECT_EQ(ok.actions[1].amount, 2);
    EXPECT_EQ(ok.actions[3].amount, 4);
    // A widget target is kept as its path and looked up only when the action runs; a target
    // written as x,y is stored as a point at once.
    EXPECT_EQ(ok.actions[4].from.path, "Canvas/MainPanel/Start");
    EXPECT_EQ(*ok.actions[5].from.point, engine::Vector2(360, 640));
    EXPECT_EQ(ok.actions[6].to.path, "Canvas/Cell");
    EXPECT_EQ(ok.actions[6].amount, 0.5);
    EXPECT_EQ(ok.actions[9].key, engine::KeyCode::Escape);
    // The file field holds the text argument of type, open and screenshot alike.
    EXPECT_EQ(ok.actions[10].file, "礼包ABC01");
    EXPECT_EQ(ok.actions[11].file, "FuHuoPanel");
    EXPECT_EQ(ok.actions[12].file, "out/a.png");
    EXPECT_EQ(ok.actions[4].line, 7);

    // Besides unknown words and missing or extra arguments, these cover numbers: frame counts must
    // be whole and at most 20000000, seconds at most 333333, and the length of a drag has to be
    // finite and bounded like a wait.
    for (const char* bad : {"jump",
                            "wait",
                            "wait x",
                            "wait -1",
                            "wait 3 parsecs",
                            "tap",
                            "tap 1,",
                            "drag 1,2",
                            "drag a b c",
                            "key Hyper",
                            "hold on",
                            "screenshot",
                            "open",
                            "open A B",
                            "wait 1e300 frames",
                            "wait 20000001f",
                            "wait 2.5 frames",
                            "wait nan",
                            "wait inf",
                            "type",
                            "type a b",
                            "wait 1e308",
                            "wait 333334s",
                            "wait 20000000.5",
                            "drag 1,2 3,4 inf",
                            "drag 1,2 3,4 1e308"}) {
        auto r = ScriptDriver::Parse(std::string("wait 1\n") + bad + "\n");
        ASSERT_EQ(r.errors.size(), 1u) << bad;
        EXPECT_EQ(r.errors[0].rfind("line 2: ", 0), 0u) << r.errors[0];
        EXPECT_EQ(r.actions.size(), 1u);
    }
}

// The longest waits and drags the run can reach are taken.
TEST(ScriptDriver, TakesLengthsUpToTheRunsLongest) {
    auto r =
        ScriptDriver::Parse("wait 333333\nwait 333333s\nwait 20000000f\ndrag 1,2 3,4 333333\n");
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_EQ(r.actions.size(), 4u);
}

// A script is read whole before the run: whatever is not a regular file of at most
// kMaxScriptBytes is refused at once with one error saying why, never read for ever (a device),
// waited on (a pipe) or taken for an empty script (a folder, a file that cannot be read).
TEST(ScriptDriver, LoadsOnlyARegularFileOfBoundedSize) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zorvan_script_load_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto write = [&dir](const std::string& name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before its path is returned.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    // Opening a pipe for reading normally blocks until a writer comes, and none does here: a Load
    // that waited on it would hang the test.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string line = "# a comment, as long as a line may be\n";
    std::string full;
    // Builds a script of exactly kMaxScriptBytes that is all comments. With 4 MiB (4194304 bytes),
    // 110376 lines of 38 bytes leave 16 bytes, filled by 15 '#' and a newline. One more byte then
    // makes the file that is too large.
    while (full.size() + line.size() <= kMaxScriptBytes)
        full += line;
    full += std::string(kMaxScriptBytes - full.size() - 1, '#') + "\n";

    struct Case {
        std::string file;
        const char* refusal;  // empty: read and parsed
    };
    // /proc/self/mem reports itself as a regular file and opens, but reading from its start fails
    // because nothing is mapped at address 0. It therefore reaches the read error that the other
    // cases do not.
    for (const Case& c : std::vector<Case>{{"/dev/zero", "is not a regular file"},
                                           {fifo, "is not a regular file"},
                                           {dir.string(), "is a folder"},
                                           {"/proc/self/mem", "cannot be read"},
                                           {(dir / "gone").string(), "cannot be opened"},
                                           {write("over", full + "#"), "is larger than 4 MiB"},
                                           {write("full", full), ""}}) {
        const auto r = ScriptDriver::Load(c.file);
        if (!*c.refusal) {
            EXPECT_TRUE(r.errors.empty()) << c.file << ": " << r.errors.front();
            continue;
        }
        ASSERT_EQ(r.errors.size(), 1u) << c.file;
        // The reason must open the message; the general rule about script files follows it.
        EXPECT_EQ(r.errors[0].rfind(c.refusal, 0), 0u) << c.file << ": " << r.errors[0];
        EXPECT_NE(r.errors[0].find("a script is a regular file of at most 4 MiB"),
                  std::string::npos);
    }
    // A script read from its file plays as its text does.
    const auto r = ScriptDriver::Load(write("script", "wait 2 frames\ntap 1,2\nquit\n"));
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.actions.size(), 3u);
    std::filesystem::remove_all(dir);
}

// A panel that does not exist fails the script (and the run) without stopping it.
TEST(ScriptDriver, OpensPanelsAndReportsUnknownOnes) {
    Journal j;
    auto parsed = ScriptDriver::Parse("open FuHuoPanel\nopen NoSuchPanel\nkey A\n");
    ScriptDriver d(parsed.actions);
    // Runs on past the end of the script on purpose, without asking finished(): the steps after
    // frame 2 must add nothing.
    for (j.frame = 1; j.frame <= 5; ++j.frame)
        d.Step(j, j.frame * 0.1);
    // Opening a panel uses up no frame, whether it succeeds or not, so both opens and the key
    // press fall in frame 1. The key's release waits for the next frame.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"1: open FuHuoPanel", "1: open NoSuchPanel",
                                                 "1: keydown A", "2: keyup A"}));
    ASSERT_EQ(d.failures().size(), 1u);
    EXPECT_NE(d.failures()[0].find("no panel NoSuchPanel"), std::string::npos);
}

TEST(ScriptDriver, WaitsTapsAndKeysLandOnTheirFrames) {
    Journal j;
    auto lines = RunScript(
        "wait 0.3\ntap Canvas/Start\ntype 42\nkey Space\nwait 2 frames\nhold\n"
        "wait 0.2\nrelease\nscreenshot a.png\nquit\nkey A\n",
        j);
    // The first wait starts at 0.1 s and ends at 0.4 s, which is frame 4. The hold and the wait
    // after it share frame 11, so the release comes at 1.3 s, frame 13. Quit ends the script: the
    // key A line after it leaves no trace.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "4: move 100,200", "4: down 100,200",  // 0.3 s after frame 1
                         "5: up 100,200",                       // released the next frame
                         "6: type 42", "7: keydown Space", "8: keyup Space",
                         "11: hold",  // two frames after the wait began in frame 9
                         "13: release", "13: shot a.png", "14: quit"}));
}

TEST(ScriptDriver, AScreenshotIsTakenBeforeTheNextLinesInput) {
    // The tap's press would otherwise show as a pressed button in the picture.
    Journal j;
    auto lines = RunScript("screenshot a.png\ntap Canvas/Start\nscreenshot b.png\nkey A\n", j);
    // The line after a screenshot starts one frame later, as the tap in frame 2 and the key in
    // frame 5 show.
    EXPECT_EQ(lines, (std::vector<std::string>{"1: shot a.png", "2: move 100,200",
                                               "2: down 100,200", "3: up 100,200", "4: shot b.png",
                                               "5: keydown A", "6: keyup A"}));
}

TEST(ScriptDriver, DragsStepByStepAndSkipsMissingWidgets) {
    Journal j;
    // Has to exist before the first Step, since the missing widget is logged while the driver
    // runs.
    engine::LogCapture log;
    auto parsed = ScriptDriver::Parse("tap Canvas/Gone\ndrag 0,0 100,0 0.4\ntap 5,5\n");
    ScriptDriver d(parsed.actions);
    for (j.frame = 1; j.frame <= 20 && !d.finished(); ++j.frame)
        d.Step(j, j.frame * 0.1);
    // The missing widget costs no frame: the drag starts in frame 1. Its 0.4 s at 0.1 s a frame
    // move the pointer 100 / 4 = 25 units each time, it arrives in frame 5, and the button goes up
    // one frame later.
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"1: move 0,0", "1: down 0,0", "2: move 25,0",
                                        "3: move 50,0", "4: move 75,0", "5: move 100,0",
                                        "6: up 100,0", "7: move 5,5", "7: down 5,5", "8: up 5,5"}));
    ASSERT_EQ(d.failures().size(), 1u);
    EXPECT_TRUE(log.Contains("line 1: no widget Canvas/Gone"));
}

}  // namespace
}  // namespace app
