/*
 * Paints goal cakes from pattern boxes, scores a player's colours against a goal, and keeps the
 * icing shell that smoothing wears down. Colour lists run parallel to the mesh's vertices, so
 * painting and scoring both work index by index and rely on one vertex order throughout. The shell
 * holds the rest positions beside the pushed-out ones: strokes shrink the gap between them, and
 * the mean offset and the drawn surface are both computed from that gap.
 */
#include "game/cake/CakeSurface.h"

#include <algorithm>
#include <cmath>

namespace game::cake {

void PaintRegion(std::vector<engine::Color>& colors, const std::vector<engine::Vector3>& vertices,
                 const Placement& placement, const RegionBox& region, const engine::Color& color) {
    // The region box is given in the goal cake's space; placed, it is the box around its
    // placed corners.
    RegionBox box{placement.Apply(region.min), placement.Apply(region.min)};
    // The low three bits of `corner` choose max or min on x, y and z: 5 (binary 101) takes max x,
    // min y, max z. All eight are needed because a rotation can make any corner the extreme one.
    for (int corner = 0; corner < 8; ++corner) {
        engine::Vector3 p{corner & 1 ? region.max.x : region.min.x,
                          corner & 2 ? region.max.y : region.min.y,
                          corner & 4 ? region.max.z : region.min.z};
        p = placement.Apply(p);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    const size_t n = std::min(colors.size(), vertices.size());
    for (size_t i = 0; i < n; ++i)
        if (box.Contains(placement.Apply(vertices[i]))) colors[i] = color;
}

std::vector<engine::Color> PaintGoal(const std::vector<engine::Vector3>& vertices,
                                     const Placement& placement, const GoalPattern& pattern,
                                     const std::vector<engine::Color>& regionColors) {
    std::vector<engine::Color> colors(vertices.size(), engine::Color{0, 0, 0, 0});
    // A region without a colour of its own is left out, so its vertices keep what earlier regions
    // gave them.
    for (size_t r = 0; r < pattern.regions.size() && r < regionColors.size(); ++r)
        PaintRegion(colors, vertices, placement, pattern.regions[r], regionColors[r]);
    return colors;
}

bool SameColor(const engine::Color& a, const engine::Color& b) {
    // Alpha counts too, so an unpainted (0, 0, 0, 0) vertex does not match opaque black.
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

float MatchShare(const std::vector<engine::Color>& player, const std::vector<engine::Color>& goal) {
    size_t n = std::min(player.size(), goal.size());
    if (player.empty()) return 0;
    size_t same = 0;
    for (size_t i = 0; i < n; ++i)
        if (SameColor(player[i], goal[i])) ++same;
    // Divides by the player's whole list, not by `n`: 100 player vertices against 80 goal colours
    // give 0.8 at best.
    return static_cast<float>(same) / static_cast<float>(player.size());
}

// `vertices_` and `colors_` are built from `rest_`, since `rest` has been moved from by then; this
// needs `rest_` to stay declared first in the class.
CakeShell::CakeShell(std::vector<engine::Vector3> rest, const engine::Vector3& centre,
                     float extrRange)
    : rest_(std::move(rest)),
      vertices_(rest_),
      extrRange_(extrRange),
      colors_(rest_.size(), engine::Color{0, 0, 0, 0}) {
    for (size_t i = 0; i < rest_.size(); ++i) {
        engine::Vector3 d = vertices_[i] - centre;
        float length = glm::length(d);
        if (length <= 1e-6f) continue;
        vertices_[i] = rest_[i] + d / length * extrRange;
    }
}

void CakeShell::ColorAll(const engine::Color& color) {
    std::fill(colors_.begin(), colors_.end(), color);
}

void CakeShell::ColorNear(const engine::Color& color, const engine::Vector3& centre, float radius,
                          const Placement& placement) {
    for (size_t i = 0; i < rest_.size(); ++i)
        if (glm::distance(placement.Apply(rest_[i]), centre) < radius) colors_[i] = color;
}

void CakeShell::Smooth(const engine::Vector3& centre, float radius,
                       const std::vector<engine::Vector3>& probe, const Placement& probePlacement) {
    const float radiusSquared = radius * radius;
    const size_t n = std::min(probe.size(), vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        engine::Vector3 p = probePlacement.Apply(probe[i]) - centre;
        // Each stroke leaves 0.8 of the offset, so rest is approached but not jumped to: from an
        // offset of 1, sixteen strokes over every vertex leave about 0.028, just under the 0.029
        // that Done() asks for.
        if (glm::dot(p, p) < radiusSquared) vertices_[i] += 0.2f * (rest_[i] - vertices_[i]);
    }
}

std::vector<engine::Vector3> CakeShell::Surface() const {
    std::vector<engine::Vector3> out(rest_);
    // Also catches a not-a-number range, and keeps the division by `extrRange_` below from meeting
    // zero.
    if (!(extrRange_ > 0)) return out;
    for (size_t i = 0; i < rest_.size(); ++i) {
        const engine::Vector3 offset = vertices_[i] - rest_[i];
        const float length = glm::length(offset);
        if (length <= 1e-6f) continue;
        const engine::Vector3& r = rest_[i];
        // Lumps from 0.4 to 1 of the coat, by the rest position in space: the flat top gets
        // blobs as the side does, where lumps by the angle round the axis would run in spokes
        // from the top's centre.
        const float lump =
            0.7f + 0.3f * std::sin(23 * r.x + 11 * r.y) * std::cos(21 * r.z - 17 * r.y);
        const float share = std::min(1.0f, length / extrRange_);
        out[i] = r + offset / length * (share * lump * kCoat);
    }
    return out;
}

float CakeShell::MeanOffset() const {
    if (vertices_.empty()) return 0;
    double sum = 0;
    for (size_t i = 0; i < vertices_.size(); ++i)
        sum += glm::distance(vertices_[i], rest_[i]);
    return static_cast<float>(sum / static_cast<double>(vertices_.size()));
}

}  // namespace game::cake
