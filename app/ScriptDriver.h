#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunLimits.h"
#include "engine/render/Keys.h"
#include "engine/scene/Math.h"

namespace app {

// Where a script points: a widget path ("Canvas/MainPanel/Start") or a canvas point "x,y"
// (canvas pixels of the 720 x 1280 canvas, y down).
struct ScriptPoint {
    std::string path;
    std::optional<engine::Vector2> point;
};

struct ScriptAction {
    enum class Kind {
        WaitSeconds,
        WaitFrames,
        Tap,
        Drag,
        Hold,
        Release,
        Key,
        Open,
        Type,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    double amount = 0;  // seconds or frames of a wait; seconds of a drag
    ScriptPoint from, to;
    engine::KeyCode key = engine::KeyCode::None;
    std::string file;  // a screenshot's file, the panel an open names, or the text a type enters
};

// What the script drives: the app's input, its screenshots and its end.
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    // The canvas point of a widget path; empty when no active widget has that path.
    virtual std::optional<engine::Vector2> ResolveWidget(std::string_view path) = 0;
    virtual void PointerDown(engine::Vector2 canvas) = 0;
    virtual void PointerMove(engine::Vector2 canvas) = 0;
    virtual void PointerUp(engine::Vector2 canvas) = 0;
    virtual void RaceButton(bool down) = 0;
    virtual void KeyDown(engine::KeyCode key) = 0;
    virtual void KeyUp(engine::KeyCode key) = 0;
    // Text typed into the focused field (UTF-8).
    virtual void TypeText(const std::string& /*utf8*/) {}
    // Saves the frame being made now, once it is drawn.
    virtual void Screenshot(const std::string& file) = 0;
    virtual void Quit() = 0;
    // Opens the game's panel of that type name ("FuHuoPanel") as its callers do; false when
    // there is no such panel.
    virtual bool OpenPanel(std::string_view /*name*/) { return false; }
};

// Timed input, one action a line ("#" starts a comment); a wait or a drag lasts at most
// kMaxRunSeconds or kMaxRunFrames:
//   wait 0.5 | wait 0.5s | wait 10 frames | wait 10f
//   tap PATH | tap X,Y
//   drag FROM TO [SECONDS]      (default 0.3 s)
//   hold | release              (the race button)
//   key NAME                    (pressed and released on the next frame)
//   open PANEL                  (the game's panel of that type, e.g. "open FuHuoPanel")
//   type TEXT                   (typed into the focused field; TEXT has no blanks)
//   screenshot FILE             (this frame, before the next line's input)
//   quit
// A tap or key press goes down in one frame and up in the next; a drag moves the pointer a step
// every frame.
class ScriptDriver {
  public:
    struct ParseResult {
        std::vector<ScriptAction> actions;
        std::vector<std::string> errors;  // "line N: ..." for each line not understood
    };
    static ParseResult Parse(std::string_view text);
    // Reads and parses the script in `file`: a regular file of at most kMaxScriptBytes. A file
    // that is not one (a folder, a device, one that cannot be read to its end) is a single
    // error that says so.
    static ParseResult Load(const std::string& file);

    explicit ScriptDriver(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

    // Runs the actions due in this frame (call once a frame, before the game's input is read,
    // with the unscaled time since start).
    void Step(ScriptTarget& target, double now);
    bool finished() const { return next_ >= actions_.size() && !pendingRelease_ && !drag_; }
    // Lines that pointed at widgets that were not there.
    const std::vector<std::string>& failures() const { return failures_; }

  private:
    bool Resolve(ScriptTarget& target, const ScriptPoint& p, const ScriptAction& a,
                 engine::Vector2& out);

    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    long frame_ = 0;
    // The wait under way: until this time, or this frame.
    std::optional<double> waitUntilTime_;
    std::optional<long> waitUntilFrame_;
    // Releases owed to the next frame.
    struct Release {
        bool pointer = false;
        engine::Vector2 at;
        engine::KeyCode key = engine::KeyCode::None;
    };
    std::optional<Release> pendingRelease_;
    struct Drag {
        engine::Vector2 from, to;
        double start, seconds;
    };
    std::optional<Drag> drag_;
    std::vector<std::string> failures_;
};

}  // namespace app
