#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// The smallest rectangle holding both (an empty one holds nothing).
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

long Area(const PixelRect& r) {
    return r.empty() ? 0 : static_cast<long>(r.width) * r.height;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The entries of `from` that `other` holds as well (as many times as it does), in `from`'s
// order; the bounds of the others go to `changed`.
template <typename Entry, typename Bounds>
std::vector<uint64_t> Shared(std::span<const Entry> from, std::span<const Entry> other,
                             std::vector<Bounds>& changed) {
    std::unordered_map<uint64_t, int> left;
    for (const Entry& e : other)
        ++left[e.digest];
    std::vector<uint64_t> shared;
    for (const Entry& e : from) {
        auto it = left.find(e.digest);
        if (it != left.end() && it->second > 0) {
            --it->second;
            shared.push_back(e.digest);
        } else {
            changed.push_back(e.bounds);
        }
    }
    return shared;
}

// Whether the entries both lists hold come in the same order in both; the bounds of the others,
// of either list, go to `changed`. The entries alike at the start and at the end are held by
// both in order: only those between are matched.
template <typename Entry, typename Bounds>
bool SharedKeepOrder(const std::vector<Entry>& was, const std::vector<Entry>& is,
                     std::vector<Bounds>& changed) {
    size_t head = 0;
    while (head < was.size() && head < is.size() && was[head].digest == is[head].digest)
        ++head;
    size_t tail = 0;
    while (tail < was.size() - head && tail < is.size() - head &&
           was[was.size() - 1 - tail].digest == is[is.size() - 1 - tail].digest)
        ++tail;
    const std::span<const Entry> a(was.data() + head, was.size() - head - tail);
    const std::span<const Entry> b(is.data() + head, is.size() - head - tail);
    if (a.empty() && b.empty()) return true;
    return Shared(a, b, changed) == Shared(b, a, changed);
}

}  // namespace

void FrameDamage::ViewDamage(const ViewPart& was, const ViewPart& is,
                             std::vector<PixelRect>& damaged) {
    if (was.digest == is.digest || is.part.empty()) return;
    std::vector<PixelRect> changed;
    // Meshes drawn in both frames in one order draw the same pixels where nothing else changed.
    if (was.setting != is.setting || !SharedKeepOrder(was.items, is.items, changed)) {
        damaged.push_back(is.part);
        return;
    }
    if (changed.empty()) damaged.push_back(is.part);  // a change its meshes do not explain
    for (PixelRect& r : changed) {
        // Each within the part: a camera draws nowhere else.
        const int x0 = std::max(r.x, is.part.x), y0 = std::max(r.y, is.part.y);
        const int x1 = std::min(r.x + r.width, is.part.x + is.part.width);
        const int y1 = std::min(r.y + r.height, is.part.y + is.part.height);
        if (x1 > x0 && y1 > y0) damaged.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

long FrameDamage::Result::pixels() const {
    long n = 0;
    for (const PixelRect& r : rects)
        n += Area(r);
    return n;
}

std::vector<PixelRect> FrameDamage::Joined(std::vector<PixelRect> rects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    // Join any pair that overlaps or is worth it, until none is: a join can make a rectangle
    // that meets others, so it starts over. The lists are a handful long.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i) {
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                const PixelRect both = Union(rects[i], rects[j]);
                if (Overlap(rects[i], rects[j]) ||
                    Area(both) - Area(rects[i]) - Area(rects[j]) < kPassPixels) {
                    rects[i] = both;
                    rects.erase(rects.begin() + static_cast<long>(j));
                    joined = true;
                }
            }
        }
    }
    return rects;
}

FrameDamage::Result FrameDamage::Next(int width, int height, const Viewport& viewport,
                                      std::optional<uint64_t> scene, const CanvasBatch& batch,
                                      size_t firstShown, const std::vector<ViewPart>& views) {
    Frame frame{width, height, viewport, batch.width, batch.height, scene, views, {}};
    const auto& pieces = batch.pieces();
    frame.pieces.reserve(pieces.size() - std::min(firstShown, pieces.size()));
    for (size_t i = firstShown; i < pieces.size(); ++i)
        frame.pieces.push_back({batch.DigestOf(pieces[i]), batch.BoundsOf(pieces[i])});

    const Result all{Kind::All, {{0, 0, width, height}}};
    std::optional<Frame> before = std::exchange(last_, std::move(frame));
    const Frame& now = *last_;
    if (!before || before->width != now.width || before->height != now.height ||
        before->viewport.x != now.viewport.x || before->viewport.y != now.viewport.y ||
        before->viewport.width != now.viewport.width ||
        before->viewport.height != now.viewport.height || before->canvasWidth != now.canvasWidth ||
        before->canvasHeight != now.canvasHeight ||
        before->scene.has_value() != now.scene.has_value()) {
        return all;
    }
    // Canvas units to framebuffer pixels.
    const float sx = static_cast<float>(viewport.width) / now.canvasWidth;
    const float sy = static_cast<float>(viewport.height) / now.canvasHeight;
    // The 3D view: unchanged, or changed only in cameras that keep their parts.
    std::vector<PixelRect> damaged;
    if (before->scene != now.scene) {
        if (now.views.empty() || before->views.size() != now.views.size()) return all;
        int changedViews = 0;
        for (size_t i = 0; i < now.views.size(); ++i) {
            const ViewPart& was = before->views[i];
            const ViewPart& is = now.views[i];
            if (was.part != is.part) return all;
            ViewDamage(was, is, damaged);
            changedViews += was.digest != is.digest;
        }
        // A digest of the whole that its views do not explain.
        if (changedViews == 0) return all;
        // Under an opaque piece of the canvas the 3D view's change is not seen.
        if (now.canvasWidth > 0 && now.canvasHeight > 0) {
            std::erase_if(damaged, [&](const PixelRect& r) {
                const CanvasRect inCanvas{static_cast<float>(r.x - viewport.x) / sx,
                                          static_cast<float>(r.y - viewport.y) / sy,
                                          static_cast<float>(r.width) / sx,
                                          static_cast<float>(r.height) / sy};
                // Each piece shown, the last first, with the bounds the frame has of it.
                for (size_t i = now.pieces.size(); i-- > 0;) {
                    if (cover_.Hides(batch, pieces[firstShown + i], now.pieces[i].bounds, inCanvas))
                        return true;
                }
                return false;
            });
        }
    }
    std::vector<CanvasRect> changed;
    if (!SharedKeepOrder(before->pieces, now.pieces, changed))
        return all;  // pieces both frames show were drawn in another order
    if (!changed.empty() && (!(now.canvasWidth > 0) || !(now.canvasHeight > 0))) return all;
    for (const CanvasRect& r : changed) {
        // Whole pixels around it, with one more on each side for rounding at the edges.
        const int px0 =
            std::max(viewport.x, static_cast<int>(std::floor(viewport.x + r.x * sx)) - 1);
        const int py0 =
            std::max(viewport.y, static_cast<int>(std::floor(viewport.y + r.y * sy)) - 1);
        const int px1 =
            std::min(viewport.x + viewport.width,
                     static_cast<int>(std::ceil(viewport.x + (r.x + r.width) * sx)) + 1);
        const int py1 =
            std::min(viewport.y + viewport.height,
                     static_cast<int>(std::ceil(viewport.y + (r.y + r.height) * sy)) + 1);
        if (px1 > px0 && py1 > py0) damaged.push_back({px0, py0, px1 - px0, py1 - py0});
    }
    Result part{Kind::Part, Joined(std::move(damaged))};
    // Nothing changed, or all of it off the screen.
    if (part.rects.empty()) return {Kind::None, {}};
    const double share = static_cast<double>(part.pixels()) / (static_cast<double>(width) * height);
    return share > kMostOfTheScreen ? all : part;
}

}  // namespace engine
