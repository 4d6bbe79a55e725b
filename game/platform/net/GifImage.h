#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/GifDecoder.h"
#include "engine/ui/Image.h"

namespace game {

// An image element that plays a GIF: SetGifFromBytes decodes it (on a later frame) into frame
// textures, which then play with their own delays, `loopCount` passes (0 or below: for ever),
// stopping on the last frame. Frames advance on scaled game time, at most one per frame.
//
//   None -> Loading -> Ready (or None when it does not decode)
//   Ready -> Playing <-> Pause;  Playing, Pause -> Ready (Stop, or the last pass);  any -> None
//
// An operation called in a state that does not allow it logs a warning and changes nothing.
class GifImage : public engine::Image {
  public:
    enum class State { None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4 };

    // Scene values.
    engine::FilterMode m_filterMode = engine::FilterMode::Bilinear;  // of the frame textures
    engine::TextureWrapMode m_wrapMode = engine::TextureWrapMode::Clamp;
    bool m_rotateOnLoading = false;  // spin while loading; upright again when ready
    bool m_outputDebugLog = false;   // the decoder's own log lines

    std::vector<engine::GifFrame> m_gifTextureList;
    double m_delayTime = 0;  // game time at which the next frame is due
    int m_gifTextureIndex = 0;
    int m_nowLoopCount = 0;
    State nowState = State::None;
    int loopCount = 0;
    int width = 0;
    int height = 0;

    // What one GIF may cost to decode.
    static engine::GifLimits& Limits();

    // Empty bytes log "bytes is null."; while loading, "Already loading.".
    void SetGifFromBytes(std::vector<uint8_t> bytes, bool autoPlay);
    void Play();
    void Stop();
    void Pause();
    void Resume();
    // Drops every frame and stops a load under way.
    void Clear();

    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine Load(std::vector<uint8_t> bytes, bool autoPlay);
    void Show(int index);

    engine::RoutineHandle loading_;
};

}  // namespace game
