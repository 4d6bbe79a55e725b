/*
 * Hands a backend opened on a worker thread to the main loop, with done_ as the signal between
 * them.
 */
#include "engine/audio/AudioDeviceOpener.h"

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"

namespace engine {

AudioDeviceOpener::AudioDeviceOpener(Open open)
    : thread_([this, open = std::move(open)] {
          opened_ = open(notes_);
          // Pairs with the acquire in Poll: done_ seen true means opened_ and notes_ are fully
          // written.
          done_.store(true, std::memory_order_release);
      }) {}

AudioDeviceOpener::~AudioDeviceOpener() {
    if (thread_.joinable()) thread_.join();
}

bool AudioDeviceOpener::Poll() {
    if (taken_) return true;
    if (!done_.load(std::memory_order_acquire)) return false;
    thread_.join();
    taken_ = true;
    for (const std::string& note : notes_)
        Log::Warning(note);
    if (opened_) {
        Audio::SetBackend(std::move(opened_));
        Log::Info("Audio: the sound device is open");
    }
    return true;
}

}  // namespace engine
