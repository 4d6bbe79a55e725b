/*
 * Collects picture requests in one shared list that is emptied in one of two ways: FrameDrawn cuts
 * every waiting rectangle out of the drawn frame, or AnswerUndrawn, queued for the frame's end,
 * answers with nothing. Both go through AnswerAll.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/time/FrameEnd.h"

namespace engine {
namespace {

struct Waiting {
    ScreenRect rect;
    ScreenCapture::Answer answer;
};

std::vector<Waiting>& waiting() {
    static std::vector<Waiting> w;
    return w;
}

void AnswerAll(const Bitmap* frame) {
    // The list is taken over before any answer runs, so an answer that calls Request adds to a
    // fresh list instead of growing the vector being walked.
    std::vector<Waiting> due = std::exchange(waiting(), {});
    for (Waiting& w : due) {
        // Caught per request, so one failing receiver does not keep the others from their answers.
        try {
            w.answer(frame ? std::optional<Bitmap>(ScreenCapture::Cut(*frame, w.rect))
                           : std::nullopt);
        } catch (const std::exception& error) {
            Log::Error(std::string("Screen capture: the receiver failed: ") + error.what());
        }
    }
}

void AnswerUndrawn() {
    if (waiting().empty()) return;
    Log::Warning("Screen capture: no frame was drawn (no window); " +
                 std::to_string(waiting().size()) + " request(s) get no picture");
    AnswerAll(nullptr);
}

}  // namespace

void ScreenCapture::Request(ScreenRect rect, Answer answer) {
    if (!answer) return;
    // Only a request that finds the list empty queues the fallback; later ones share it.
    if (waiting().empty()) FrameEnd::Queue(AnswerUndrawn);
    waiting().push_back({rect, std::move(answer)});
}

void ScreenCapture::FrameDrawn(const std::function<Bitmap()>& read) {
    if (waiting().empty()) return;
    const Bitmap frame = read();
    AnswerAll(&frame);
}

size_t ScreenCapture::pending() {
    return waiting().size();
}

Bitmap ScreenCapture::Cut(const Bitmap& frame, ScreenRect rect) {
    if (rect.width <= 0 || rect.height <= 0) return {};
    Bitmap out(rect.width, rect.height);
    for (int r = 0; r < rect.height; ++r) {
        // Row r of the picture, counted from its top, is screen row y from the bottom.
        const int screenY = rect.y + rect.height - 1 - r;
        // For a frame 100 high and a rectangle with y 10 and height 20, r = 0 reads frame row 70
        // and r = 19 reads row 89.
        const int frameRow = frame.height - 1 - screenY;
        for (int c = 0; c < rect.width; ++c) {
            uint8_t* to = out.Pixel(c, r);
            const int frameX = rect.x + c;
            if (frameRow >= 0 && frameRow < frame.height && frameX >= 0 && frameX < frame.width) {
                const uint8_t* from = frame.Pixel(frameX, frameRow);
                std::copy(from, from + 3, to);
            }
            to[3] = 255;
        }
    }
    return out;
}

}  // namespace engine
