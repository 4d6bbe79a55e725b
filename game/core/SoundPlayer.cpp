/*
 * Tests for a clip's file on disk without reading its contents, and keeps a playback clock that
 * Play resets and Update advances until the clip's length is reached.
 */
#include "game/core/SoundPlayer.h"

#include <cmath>
#include <filesystem>

#include "engine/time/Time.h"

namespace game {

std::optional<SoundClip> LoadClipFromData(std::string_view path) {
    const std::filesystem::path base = std::filesystem::path(ZORVAN_SOURCE_DATA_DIR) / path;
    for (const char* ext : {".ogg", ".wav"}) {
        std::error_code ec;
        auto file = base;
        file += ext;
        if (std::filesystem::is_regular_file(file, ec)) {
            return SoundClip{base.filename().string(), 1.0f};
        }
    }
    return std::nullopt;
}

void SoundPlayer::Play() {
    if (!clip) return;
    playing_ = true;
    time_ = 0;
    ++plays_;
}

void SoundPlayer::Stop() {
    playing_ = false;
}

void SoundPlayer::Update() {
    if (!playing_ || !clip) return;
    time_ += engine::Time::unscaledDeltaTime() * pitch;
    if (time_ < clip->length) return;
    if (loop) {
        // The remainder keeps the overshoot: a 1 second clip reaching 1.2 goes on at 0.2. Length 0
        // is kept from fmod, which would give NaN.
        time_ = clip->length > 0 ? std::fmod(time_, clip->length) : 0;
    } else {
        playing_ = false;
    }
}

}  // namespace game
