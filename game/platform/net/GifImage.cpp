/*
 * Decodes a GIF in a coroutine and then steps through its frames from Update. SetGifFromBytes
 * clears the old animation and starts Load, which fills the frame list and may call Play. From
 * then on Show puts up a frame and sets the time the next is due, and Update waits for that time.
 * nowState ties these together: each operation checks it before acting.
 */
#include "game/platform/net/GifImage.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

engine::GifLimits& GifImage::Limits() {
    // One object serves all GifImages, so a change made through the reference holds for every
    // later decode.
    static engine::GifLimits limits;
    return limits;
}

void GifImage::SetGifFromBytes(std::vector<uint8_t> bytes, bool autoPlay) {
    if (bytes.empty()) {
        engine::Log::Error("bytes is null.");
        return;
    }
    if (nowState == State::Loading) {
        engine::Log::Warning("Already loading.");
        return;
    }
    // Clear resets the state to None, so it has to come before Loading is set.
    Clear();
    nowState = State::Loading;
    loading_ = StartCoroutine(Load(std::move(bytes), autoPlay));
}

engine::Routine GifImage::Load(std::vector<uint8_t> bytes, bool autoPlay) {
    // The decoder hands its frames over on a later frame.
    co_await engine::wait::NextFrame();
    std::optional<engine::GifAnimation> gif =
        engine::DecodeGif(bytes, Limits(), m_outputDebugLog, {m_filterMode, m_wrapMode});
    loading_ = {};
    if (!gif) {
        engine::Log::Error("Gif texture get error.");
        nowState = State::None;
        co_return;
    }
    m_gifTextureList = std::move(gif->frames);
    loopCount = gif->loopCount;
    width = gif->width;
    height = gif->height;
    // Ready must be set before Play, which refuses any other state.
    nowState = State::Ready;
    if (m_rotateOnLoading) transform().setLocalEulerAngles({0, 0, 0});
    if (autoPlay) Play();
}

void GifImage::Play() {
    if (nowState != State::Ready) {
        engine::Log::Warning("State is not READY.");
        return;
    }
    if (m_gifTextureList.empty()) {
        engine::Log::Error("Raw Image or GIF Texture is nothing.");
        return;
    }
    nowState = State::Playing;
    m_nowLoopCount = 0;
    Show(0);
}

void GifImage::Stop() {
    if (nowState != State::Playing && nowState != State::Pause) {
        engine::Log::Warning("State is not Playing and Pause.");
        return;
    }
    nowState = State::Ready;
}

void GifImage::Pause() {
    if (nowState != State::Playing) {
        engine::Log::Warning("State is not Playing.");
        return;
    }
    nowState = State::Pause;
}

// The due time is not moved by a pause, so if it has passed meanwhile, the next Update advances at
// once.
void GifImage::Resume() {
    if (nowState != State::Pause) {
        engine::Log::Warning("State is not Pause.");
        return;
    }
    nowState = State::Playing;
}

void GifImage::Clear() {
    if (loading_) StopCoroutine(loading_);
    loading_ = {};
    setSprite(nullptr);
    m_gifTextureList.clear();
    nowState = State::None;
}

void GifImage::Show(int index) {
    m_gifTextureIndex = index;
    setSprite(m_gifTextureList[index].texture);
    // Counted from now, not from the previous due time, so a slow frame delays the animation
    // instead of making it skip.
    m_delayTime = engine::Time::time() + m_gifTextureList[index].delay;
}

void GifImage::Update() {
    if (nowState == State::Loading) {
        if (m_rotateOnLoading) {
            engine::Vector3 angles = transform().localEulerAngles();
            angles.z += 30.0f * engine::Time::deltaTime();
            transform().setLocalEulerAngles(angles);
        }
        return;
    }
    if (nowState != State::Playing || m_gifTextureList.empty()) return;
    if (m_delayTime > engine::Time::time()) return;
    int next = m_gifTextureIndex + 1;
    if (next >= static_cast<int>(m_gifTextureList.size())) {
        next = 0;
        // With three frames and loopCount 2, the first wrap counts 1 and shows frame 0 again; the
        // second counts 2 and stops.
        if (loopCount > 0 && ++m_nowLoopCount >= loopCount) {
            m_gifTextureIndex = 0;
            Stop();  // the last frame stays on show
            return;
        }
    }
    Show(next);
}

void GifImage::OnDestroy() {
    Clear();
}

}  // namespace game
