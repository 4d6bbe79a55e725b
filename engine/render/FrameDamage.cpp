#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace engine {

std::vector<uint64_t> FrameDamage::Shared(const std::vector<Seen>& from,
                                          const std::vector<Seen>& other,
                                          std::vector<CanvasRect>& changed) {
    std::unordered_map<uint64_t, int> left;
    for (const Seen& s : other)
        ++left[s.digest];
    std::vector<uint64_t> shared;
    for (const Seen& s : from) {
        auto it = left.find(s.digest);
        if (it != left.end() && it->second > 0) {
            --it->second;
            shared.push_back(s.digest);
        } else {
            changed.push_back(s.bounds);
        }
    }
    return shared;
}

FrameDamage::Result FrameDamage::Next(int width, int height, const Viewport& viewport,
                                      std::optional<uint64_t> scene, const CanvasBatch& batch,
                                      size_t firstShown) {
    Frame frame{width, height, viewport, batch.width, batch.height, scene, {}};
    const auto& pieces = batch.pieces();
    frame.pieces.reserve(pieces.size() - std::min(firstShown, pieces.size()));
    for (size_t i = firstShown; i < pieces.size(); ++i)
        frame.pieces.push_back({batch.DigestOf(pieces[i]), batch.BoundsOf(pieces[i])});

    const Result all{Kind::All, {0, 0, width, height}};
    std::optional<Frame> before = std::exchange(last_, std::move(frame));
    const Frame& now = *last_;
    if (!before || before->width != now.width || before->height != now.height ||
        before->viewport.x != now.viewport.x || before->viewport.y != now.viewport.y ||
        before->viewport.width != now.viewport.width ||
        before->viewport.height != now.viewport.height || before->canvasWidth != now.canvasWidth ||
        before->canvasHeight != now.canvasHeight || before->scene != now.scene) {
        return all;
    }
    std::vector<CanvasRect> changed;
    if (Shared(before->pieces, now.pieces, changed) != Shared(now.pieces, before->pieces, changed))
        return all;  // pieces both frames show were drawn in another order
    if (changed.empty()) return {Kind::None, {}};

    float x0 = changed[0].x, y0 = changed[0].y;
    float x1 = x0 + changed[0].width, y1 = y0 + changed[0].height;
    for (const CanvasRect& r : changed) {
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width);
        y1 = std::max(y1, r.y + r.height);
    }
    if (!(now.canvasWidth > 0) || !(now.canvasHeight > 0)) return all;
    const float sx = static_cast<float>(viewport.width) / now.canvasWidth;
    const float sy = static_cast<float>(viewport.height) / now.canvasHeight;
    // Whole pixels around it, with one more on each side for rounding at the edges.
    const int px0 = std::max(viewport.x, static_cast<int>(std::floor(viewport.x + x0 * sx)) - 1);
    const int py0 = std::max(viewport.y, static_cast<int>(std::floor(viewport.y + y0 * sy)) - 1);
    const int px1 = std::min(viewport.x + viewport.width,
                             static_cast<int>(std::ceil(viewport.x + x1 * sx)) + 1);
    const int py1 = std::min(viewport.y + viewport.height,
                             static_cast<int>(std::ceil(viewport.y + y1 * sy)) + 1);
    if (px1 <= px0 || py1 <= py0) return {Kind::None, {}};  // all of it off the screen
    const Result part{Kind::Part, {px0, py0, px1 - px0, py1 - py0}};
    const double share = static_cast<double>(part.rect.width) * part.rect.height /
                         (static_cast<double>(width) * height);
    return share > kMostOfTheScreen ? all : part;
}

}  // namespace engine
