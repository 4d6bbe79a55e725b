#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/Options.h"

namespace engine {
class Scene;
}

namespace app {

// Drives a run from inside as a player would (the car game's --bot): fed every frame, it can
// end the run and reports what it did.
class RunBot {
  public:
    virtual ~RunBot() = default;

    // Once the content is built and the screen sized, before the first frame. `screenshot` asks
    // for a picture of the frame (taken by a window run, refused by a headless one). False when
    // the drive cannot start: the run exits with 1.
    virtual bool Start(std::function<void(const std::string& file)> screenshot) = 0;
    // The input step of every frame, after the frame's input began and before the window's
    // events and the script.
    virtual void Feed() = 0;
    // The run has what it came for and ends.
    virtual bool Done() const = 0;
    // Prints the outcome to standard output; `wallSeconds` is the run's wall time.
    virtual void Report(double wallSeconds) const = 0;
    // The run's exit status once it has ended: 0, or 1 when there was nothing to drive (a race
    // that could not start).
    virtual int ExitStatus() const { return 0; }
};

// What a run plays. The run makes it once the profile is open, builds it into its scene, runs
// the frames and asks it for a last save; its scene goes before the run's does.
class Content {
  public:
    virtual ~Content() = default;

    // Fills the scene; false (after logging why) when it cannot start: the run exits with 1.
    // `quit` ends the run (the game's own quit).
    virtual bool Build(engine::Scene& scene, std::function<void()> quit) = 0;
    // The run tells the player over this content when the progress of the run is not kept.
    virtual bool showsProfileNotice() const { return false; }
    // A script's "open NAME": opens the panel of that type name as its callers do; false when
    // there is none.
    virtual bool OpenPanel(std::string_view /*name*/) { return false; }
    // The run ends, whatever ended it: a last save.
    virtual void Quit() {}
    // The run's bot; null without one.
    virtual RunBot* bot() { return nullptr; }
};

// An executable's content for its command line.
using MakeContent = std::function<std::unique_ptr<Content>(const Options& options)>;

}  // namespace app
