/*
 * Decodes a GIF from memory with giflib and flattens it into full-screen RGBA frames. DecodeGif
 * checks the screen size, then calls Composer::Next until it returns something other than
 * Step::Frame. Extensions read on the way fill the control block and the loop count; the next
 * image uses that control block, paints over the shared canvas, becomes a frame and then applies
 * its disposal. Frames must therefore be read in file order, since each starts from the canvas its
 * predecessor left.
 */
#include "engine/media/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct ByteReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int wanted) {
    // The count is clamped to what remains, so the position never passes the end. At the end this
    // returns fewer bytes than wanted, which giflib treats as a read error, and Next turns that
    // into Step::Cut.
    auto* reader = static_cast<ByteReader*>(gif->UserData);
    size_t n =
        std::min(static_cast<size_t>(std::max(wanted, 0)), reader->bytes.size() - reader->at);
    if (n > 0) std::memcpy(out, reader->bytes.data() + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// The rows of an interlaced image in the order they are stored.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(height);
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // Four passes fill the gaps left by earlier ones. For a height of 10 the order is 0, 8, then
    // 4, then 2, 6, then 1, 3, 5, 7, 9, so each row appears exactly once.
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    }
    return rows;
}

// Builds the animation frame by frame on one canvas, as a viewer composes it.
class Composer {
  public:
    Composer(int width, int height, const GifLimits& limits, Sampling sampling)
        : width_(width),
          height_(height),
          limits_(limits),
          sampling_(sampling),
          canvas_(static_cast<size_t>(width) * height * 4, 0) {}

    // Frame means one more picture was stored and Next may be called again. The others end
    // decoding: End at the terminator, Cut on unreadable data, Limit when an image is refused for
    // its size or cost.
    enum class Step { Frame, End, Cut, Limit };

    // Reads records up to and including the next image.
    Step Next(GifFileType* gif) {
        for (;;) {
            GifRecordType type;
            if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Step::Cut;
            switch (type) {
                case IMAGE_DESC_RECORD_TYPE:
                    return ReadImage(gif);
                case EXTENSION_RECORD_TYPE:
                    if (!ReadExtension(gif)) return Step::Cut;
                    break;
                case TERMINATE_RECORD_TYPE:
                    return Step::End;
                default:
                    return Step::Cut;
            }
        }
    }

    std::vector<GifFrame>& frames() { return frames_; }
    int loopCount() const { return loopCount_; }

  private:
    bool ReadExtension(GifFileType* gif) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        bool loopBlockNext = false;
        // giflib puts the length of a sub-block in block[0] and its data from block[1] on. The
        // lengths are checked first because the code below reads that many bytes.
        if (block && code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4) {
            DGifExtensionToGCB(block[0], block + 1, &control_);
        } else if (block && code == APPLICATION_EXT_FUNC_CODE && block[0] == 11) {
            loopBlockNext = std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                            std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0;
        }
        // The sub-blocks are read up to the null that ends them even when their content is
        // ignored; otherwise the next record type would be read from the middle of this extension.
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
            if (block && loopBlockNext && block[0] >= 3 && block[1] == 1) {
                // The count is little-endian: bytes 0x2c 0x01 give 44 + 256 = 300.
                loopCount_ = block[2] | (block[3] << 8);
                loopBlockNext = false;
            }
        }
        return true;
    }

    Step ReadImage(GifFileType* gif) {
        if (DGifGetImageDesc(gif) == GIF_ERROR) return Step::Cut;
        const GifImageDesc& desc = gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > limits_.maxSide ||
            desc.Height > limits_.maxSide) {
            Log::Warning("GIF frame of " + std::to_string(desc.Width) + "x" +
                         std::to_string(desc.Height) + " is over the limit");
            return Step::Limit;
        }
        // Each frame is charged for a full canvas at four bytes a pixel plus one index byte per
        // pixel of its own area. A full frame on a 100x50 screen costs 20000 + 5000 = 25000 bytes.
        // The charge is checked before the pixel buffer is allocated.
        size_t cost = canvas_.size() + static_cast<size_t>(desc.Width) * desc.Height;
        if (static_cast<int>(frames_.size()) >= limits_.maxFrames ||
            spent_ + cost > limits_.maxDecodedBytes) {
            Log::Warning("GIF cut at " + std::to_string(frames_.size()) + " frames (limit)");
            return Step::Limit;
        }
        spent_ += cost;
        // A local colour table takes precedence over the global one.
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!colours) return Step::Cut;

        std::vector<GifPixelType> pixels(static_cast<size_t>(desc.Width) * desc.Height);
        // Rows arrive in stored order but are written at their display position, so Paint needs no
        // knowledge of interlacing. A failed row returns before anything is painted, so a partial
        // image never reaches the canvas.
        for (int row : RowOrder(desc.Height, desc.Interlace)) {
            if (DGifGetLine(gif, pixels.data() + static_cast<size_t>(row) * desc.Width,
                            desc.Width) == GIF_ERROR) {
                return Step::Cut;
            }
        }

        std::vector<uint8_t> before;
        // The copy has to be taken before Paint changes the canvas, and is made only for the mode
        // that restores it.
        if (control_.DisposalMode == DISPOSE_PREVIOUS) before = canvas_;
        Paint(desc, *colours, pixels);
        // Delays are in hundredths of a second: 7 gives 0.07 s.
        float delay = control_.DelayTime > 0 ? control_.DelayTime / 100.0f : 0.1f;
        frames_.push_back({Sprite::Create("gif frame " + std::to_string(frames_.size()), width_,
                                          height_, canvas_, {0, 0, 0, 0}, sampling_),
                           delay});
        // Disposal prepares the canvas for the next image, so it runs after the current frame has
        // been created.
        if (control_.DisposalMode == DISPOSE_BACKGROUND) {
            ForEachPixel(desc, [&](int, int, uint8_t* to) { std::memset(to, 0, 4); });
        } else if (control_.DisposalMode == DISPOSE_PREVIOUS) {
            canvas_ = std::move(before);
        }
        control_ = {};
        // A control block applies to one image only. Zeroing it alone would make colour index 0
        // transparent, so the "none" value is put back.
        control_.TransparentColor = NO_TRANSPARENT_COLOR;
        return Step::Frame;
    }

    // Calls fn(x, y, canvas pixel) for every pixel of the frame that lies on the screen, with
    // x and y inside the frame.
    template <typename Fn>
    void ForEachPixel(const GifImageDesc& desc, Fn&& fn) {
        for (int y = 0; y < desc.Height; ++y) {
            int cy = desc.Top + y;
            // Parts of a frame outside the screen are skipped. With a screen 10 wide, a frame at
            // Left 8 and Width 4 draws only its columns 0 and 1.
            if (cy < 0 || cy >= height_) continue;
            for (int x = 0; x < desc.Width; ++x) {
                int cx = desc.Left + x;
                if (cx < 0 || cx >= width_) continue;
                fn(x, y, &canvas_[(static_cast<size_t>(cy) * width_ + cx) * 4]);
            }
        }
    }

    void Paint(const GifImageDesc& desc, const ColorMapObject& colours,
               const std::vector<GifPixelType>& pixels) {
        ForEachPixel(desc, [&](int x, int y, uint8_t* to) {
            int index = pixels[static_cast<size_t>(y) * desc.Width + x];
            // A transparent index leaves the pixel of earlier frames showing. An index beyond the
            // colour table is treated the same way, as it has no entry to read.
            if (index == control_.TransparentColor || index >= colours.ColorCount) return;
            const GifColorType& c = colours.Colors[index];
            to[0] = c.Red;
            to[1] = c.Green;
            to[2] = c.Blue;
            to[3] = 255;
        });
    }

    int width_;
    int height_;
    // Held by reference, so the limits must outlive the Composer.
    const GifLimits& limits_;
    Sampling sampling_;
    std::vector<uint8_t> canvas_;
    std::vector<GifFrame> frames_;
    GraphicsControlBlock control_{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    int loopCount_ = 1;
    size_t spent_ = 0;
};

}  // namespace

std::optional<GifAnimation> DecodeGif(std::span<const uint8_t> bytes, const GifLimits& limits,
                                      bool debugLog, Sampling sampling) {
    // giflib keeps a pointer to the reader, so it is declared before the handle and destroyed
    // after it.
    ByteReader reader{bytes};
    int error = 0;
    GifHandle gif(DGifOpen(&reader, &ReadBytes, &error));
    if (!gif) {
        Log::Error(std::string("GIF not readable: ") + GifErrorString(error));
        return std::nullopt;
    }
    int width = gif->SWidth;
    int height = gif->SHeight;
    // This must pass before the Composer is made, because its constructor allocates the whole
    // canvas.
    if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide ||
        static_cast<size_t>(width) * height * 4 > limits.maxDecodedBytes) {
        Log::Error("GIF screen of " + std::to_string(width) + "x" + std::to_string(height) +
                   " is over the limit");
        return std::nullopt;
    }

    Composer composer(width, height, limits, sampling);
    Composer::Step step;
    while ((step = composer.Next(gif.get())) == Composer::Step::Frame) {
    }
    if (composer.frames().empty()) {
        Log::Error("GIF has no whole frame");
        return std::nullopt;
    }
    GifAnimation animation;
    animation.frames = std::move(composer.frames());
    animation.loopCount = composer.loopCount();
    animation.width = width;
    animation.height = height;
    // Stopping at a limit does not count as truncated; only unreadable data does.
    animation.truncated = step == Composer::Step::Cut;
    if (animation.truncated) {
        Log::Warning("GIF data ends early; " + std::to_string(animation.frames.size()) +
                     " whole frames kept");
    }
    if (debugLog) {
        Log::Info("GIF " + std::to_string(width) + "x" + std::to_string(height) + ", " +
                  std::to_string(animation.frames.size()) + " frames, loop count " +
                  std::to_string(animation.loopCount));
    }
    return animation;
}

}  // namespace engine
