#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Opens a sound device on a thread of its own, so that the main loop never waits for it: a
// device slow to answer, or none at all (whose driver may take a while to give up), costs the
// window's frames nothing. Until the device is open the null backend plays, and sounds asked
// for meanwhile are not heard; a device that cannot be opened leaves the null backend for good.
class AudioDeviceOpener {
  public:
    // `open` runs on the thread: the backend, or null when there is no device; what it has to
    // say goes to its notes, logged on the main loop (Poll).
    using Open = std::function<std::unique_ptr<AudioBackend>(std::vector<std::string>& notes)>;
    explicit AudioDeviceOpener(Open open);
    // Waits for the thread; a backend it opened and that was not taken is closed.
    ~AudioDeviceOpener();
    AudioDeviceOpener(const AudioDeviceOpener&) = delete;
    AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

    // Main loop, once a frame: once the thread is done, installs the backend it opened
    // (Audio::SetBackend). True from then on.
    bool Poll();

  private:
    std::unique_ptr<AudioBackend> opened_;
    std::vector<std::string> notes_;
    std::atomic<bool> done_{false};
    bool taken_ = false;
    std::thread thread_;
};

}  // namespace engine
