/*
 * Turns script text into a list of actions and plays that list against a ScriptTarget, frame by
 * frame. Load hands a file's text to Parse, which checks the words and lengths of each line, so
 * Step uses the amounts without testing them again. Step must be called once a frame: it first
 * serves an owed release, then a drag under way, and only then takes new actions from next_.
 * Widget paths stay text until their action runs, and those not found are collected in failures_
 * while the script goes on.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace app {
namespace {

// The whole text must be the number: "1.5x" stops short of the end and fails. from_chars accepts
// "inf" and "nan", so isfinite turns them away. `out` may already be written when this returns
// false.
bool ParseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0;
}

// A length of seconds the run can reach.
bool ParseSeconds(std::string_view s, double& out) {
    // The limit itself passes: 333333 is accepted, 333333.5 is not.
    return ParseNumber(s, out) && out <= kMaxRunSeconds;
}

// A comma decides the form: "360,640" becomes a point, while "A,B" and "1,2,3" fail and are not
// tried as paths. A widget whose path holds a comma therefore cannot be named.
bool ParsePoint(const std::string& word, ScriptPoint& out) {
    if (word.empty()) return false;
    size_t comma = word.find(',');
    if (comma != std::string::npos) {
        double x = 0, y = 0;
        if (!ParseNumber(std::string_view(word).substr(0, comma), x) ||
            !ParseNumber(std::string_view(word).substr(comma + 1), y)) {
            return false;
        }
        out.point = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    out.path = word;
    return true;
}

}  // namespace

// A bad line adds an error and yields no action, and parsing goes on, so one pass reports every
// bad line. The caller decides whether the remaining actions may be used.
ScriptDriver::ParseResult ScriptDriver::Parse(std::string_view text) {
    ParseResult r;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    using Kind = ScriptAction::Kind;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the numbers match the lines of
        // the file.
        ++lineNo;
        // The cut is made inside words too: "tap A#1" is read as "tap A".
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty()) continue;
        // Only records the error; each use needs its own `continue`, or the half-filled action
        // would be added below.
        auto fail = [&](const std::string& why) {
            r.errors.push_back("line " + std::to_string(lineNo) + ": " + why + ": " + raw);
        };
        ScriptAction a;
        a.line = lineNo;
        const std::string& verb = w[0];
        if (verb == "wait") {
            // "10 frames" and "10f" count frames; "0.5s" and "0.5" are seconds. The size tests
            // leave a bare "f" or "s" whole, which then fails as a number.
            std::string amount = w.size() > 1 ? w[1] : "";
            bool frames = false;
            if (w.size() == 3 && (w[2] == "frames" || w[2] == "frame")) {
                frames = true;
            } else if (w.size() == 2 && amount.size() > 1 && amount.back() == 'f') {
                frames = true;
                amount.pop_back();
            } else if (w.size() == 2 && amount.size() > 1 && amount.back() == 's') {
                amount.pop_back();
            } else if (w.size() != 2) {
                fail("wait takes seconds or a count of frames");
                continue;
            }
            if (!ParseNumber(amount, a.amount)) {
                fail("not a number");
                continue;
            }
            // "2.5f" is refused here. The cap also keeps the later conversion to long in Step
            // exact and in range.
            if (frames && (a.amount != std::floor(a.amount) || a.amount > kMaxRunFrames)) {
                fail("a wait is a whole count of frames up to " + std::to_string(kMaxRunFrames));
                continue;
            }
            if (!frames && a.amount > kMaxRunSeconds) {
                fail("a wait lasts at most " + std::to_string(kMaxRunSeconds) + " seconds");
                continue;
            }
            a.kind = frames ? Kind::WaitFrames : Kind::WaitSeconds;
        } else if (verb == "tap") {
            if (w.size() != 2 || !ParsePoint(w[1], a.from)) {
                fail("tap takes a widget path or x,y");
                continue;
            }
            a.kind = Kind::Tap;
        } else if (verb == "drag") {
            // The default stands unless a fourth word replaces it. A duration of 0 is allowed and
            // ends the drag at its first step.
            a.amount = 0.3;
            if ((w.size() != 3 && w.size() != 4) || !ParsePoint(w[1], a.from) ||
                !ParsePoint(w[2], a.to) || (w.size() == 4 && !ParseSeconds(w[3], a.amount))) {
                fail("drag takes two widget paths or points and an optional duration of up to " +
                     std::to_string(kMaxRunSeconds) + " seconds");
                continue;
            }
            a.kind = Kind::Drag;
        } else if (verb == "hold" || verb == "release") {
            if (w.size() != 1) {
                fail(verb + " takes nothing");
                continue;
            }
            a.kind = verb == "hold" ? Kind::Hold : Kind::Release;
        } else if (verb == "key") {
            if (w.size() != 2 || (a.key = engine::KeyFromName(w[1])) == engine::KeyCode::None) {
                fail("unknown key");
                continue;
            }
            a.kind = Kind::Key;
        } else if (verb == "open") {
            if (w.size() != 2) {
                fail("open takes a panel's type name");
                continue;
            }
            a.kind = Kind::Open;
            a.file = w[1];
        } else if (verb == "type") {
            if (w.size() != 2) {
                fail("type takes one text without blanks");
                continue;
            }
            a.kind = Kind::Type;
            a.file = w[1];
        } else if (verb == "screenshot") {
            if (w.size() != 2) {
                fail("screenshot takes a file");
                continue;
            }
            a.kind = Kind::Screenshot;
            a.file = w[1];
        } else if (verb == "quit") {
            a.kind = Kind::Quit;
        } else {
            fail("unknown action");
            continue;
        }
        r.actions.push_back(std::move(a));
    }
    return r;
}

// A refused file comes back as one error without a line number, in the same list as parse errors,
// so callers have a single case to handle.
ScriptDriver::ParseResult ScriptDriver::Load(const std::string& file) {
    engine::FileText read = engine::ReadRegularFile(file, kMaxScriptBytes);
    if (!read.text) {
        return {{},
                {read.refusal + "; a script is a regular file of at most " +
                 std::to_string(kMaxScriptBytes >> 20) + " MiB"}};
    }
    return Parse(*read.text);
}

// Looked up when the action runs, since the widget may appear only during the run. On failure
// `out` is left untouched.
bool ScriptDriver::Resolve(ScriptTarget& target, const ScriptPoint& p, const ScriptAction& a,
                           engine::Vector2& out) {
    if (p.point) {
        out = *p.point;
        return true;
    }
    if (auto at = target.ResolveWidget(p.path)) {
        out = *at;
        return true;
    }
    std::string why = "script line " + std::to_string(a.line) + ": no widget " + p.path;
    engine::Log::Error(why);
    failures_.push_back(why);
    return false;
}

void ScriptDriver::Step(ScriptTarget& target, double now) {
    ++frame_;
    // A release takes a frame for itself: a tap made in call 5 is let go in call 6, and the next
    // line starts in call 7.
    if (pendingRelease_) {
        if (pendingRelease_->pointer) {
            target.PointerUp(pendingRelease_->at);
        } else {
            target.KeyUp(pendingRelease_->key);
        }
        pendingRelease_.reset();
        return;
    }
    if (drag_) {
        // Zero seconds counts as finished, which also avoids the division. Otherwise, 0.15 s into
        // a 0.3 s drag from x 100 to x 400, t is 0.5 and the pointer is at 250. The clamp stops a
        // late frame from overshooting.
        double t = drag_->seconds > 0 ? (now - drag_->start) / drag_->seconds : 1.0;
        float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
        engine::Vector2 at = drag_->from + (drag_->to - drag_->from) * k;
        target.PointerMove(at);
        // The pointer has reached the end in this frame; the button goes up there in the next. The
        // end point is copied before drag_ is cleared.
        if (k >= 1.0f) {
            pendingRelease_ = Release{true, drag_->to};
            drag_.reset();
        }
        return;
    }
    using Kind = ScriptAction::Kind;
    // Hold, release, open and waits that are over let the loop go on, so several lines can run in
    // one frame. The other actions return, unless their widget was not found.
    while (next_ < actions_.size()) {
        const ScriptAction& a = actions_[next_];
        if (a.kind == Kind::WaitSeconds || a.kind == Kind::WaitFrames) {
            if (a.kind == Kind::WaitSeconds) {
                // Set when the wait is first reached, so it counts from there and not from the
                // script's start. The small tolerance keeps rounding in `now` from costing an
                // extra frame.
                if (!waitUntilTime_) waitUntilTime_ = now + a.amount;
                if (now + 1e-9 < *waitUntilTime_) return;
                waitUntilTime_.reset();
            } else {
                // "wait 10f" reached in call 5 sets 15: calls 5 to 14 return here, and call 15
                // goes on to the next line.
                if (!waitUntilFrame_) waitUntilFrame_ = frame_ + static_cast<long>(a.amount);
                if (frame_ < *waitUntilFrame_) return;
                waitUntilFrame_.reset();
            }
            ++next_;
            continue;
        }
        // Moved on before the action runs, so neither a return nor a failed lookup repeats it.
        ++next_;
        engine::Vector2 p, q;
        switch (a.kind) {
            case Kind::Tap:
                if (!Resolve(target, a.from, a, p)) break;
                target.PointerMove(p);
                target.PointerDown(p);
                pendingRelease_ = Release{true, p};
                return;  // the release comes next frame
            case Kind::Drag:
                // Both ends are found before anything is pressed, so a missing one leaves no
                // button down. The end is fixed now; a widget that moves during the drag is not
                // followed.
                if (!Resolve(target, a.from, a, p) || !Resolve(target, a.to, a, q)) break;
                target.PointerMove(p);
                target.PointerDown(p);
                drag_ = Drag{p, q, now, a.amount};
                return;
            case Kind::Hold:
                // No release is owed here: the button stays down over the following lines until a
                // release line.
                target.RaceButton(true);
                break;
            case Kind::Release:
                target.RaceButton(false);
                break;
            case Kind::Key:
                target.KeyDown(a.key);
                pendingRelease_ = Release{false, {}, a.key};
                return;
            case Kind::Open:
                if (!target.OpenPanel(a.file)) {
                    std::string why =
                        "script line " + std::to_string(a.line) + ": no panel " + a.file;
                    engine::Log::Error(why);
                    failures_.push_back(why);
                }
                break;
            case Kind::Type:
                target.TypeText(a.file);
                return;
            case Kind::Screenshot:
                // The picture shows the frame as the lines before left it: what the next lines
                // do starts in the next frame.
                target.Screenshot(a.file);
                return;
            case Kind::Quit:
                target.Quit();
                // Drops the remaining lines, so later calls do nothing and finished() turns true.
                next_ = actions_.size();
                return;
            default:
                break;
        }
    }
}

}  // namespace app
