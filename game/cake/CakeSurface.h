#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "game/cake/CakeSet.h"

namespace game::cake {

// Where a mesh's vertices are in the world: rotated, then moved (a scale is not applied).
struct Placement {
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Vector3 position{0};
    engine::Vector3 Apply(const engine::Vector3& v) const { return rotation * v + position; }
};

// One region of a goal pattern: every placed vertex inside the placed box (the box around the
// region's placed corners) takes `color`; the others keep theirs.
void PaintRegion(std::vector<engine::Color>& colors, const std::vector<engine::Vector3>& vertices,
                 const Placement& placement, const RegionBox& region, const engine::Color& color);

// The colours of a goal cake: every vertex inside a region takes the region's colour, later
// regions over earlier ones; a vertex outside every region keeps (0, 0, 0, 0).
std::vector<engine::Color> PaintGoal(const std::vector<engine::Vector3>& vertices,
                                     const Placement& placement, const GoalPattern& pattern,
                                     const std::vector<engine::Color>& regionColors);

// Whether two colours count as the same (the squared differences of their four components
// sum below 1e-10).
bool SameColor(const engine::Color& a, const engine::Color& b);

// The share of vertices whose colour equals the goal's colour of the same vertex (0 for no
// vertices; the shorter list decides how many are compared).
float MatchShare(const std::vector<engine::Color>& player, const std::vector<engine::Color>& goal);

// The player's cake: a shell of icing pushed out over the cake, which smoothing strokes pull
// back to the rest positions, and the colours the blobs left on it.
class CakeShell {
  public:
    static constexpr float kFullOffset = 0.29f;  // the mean offset at which the fill reads 0
    static constexpr float kDoneFill = 0.9f;
    // How far the drawn surface stands off the cake at most. The shell's offset (up to
    // `extrRange`, as far again as the cake is wide) measures the work left; drawn at that size
    // the rough coat would swell far over the plate, the goal and the HUD.
    static constexpr float kCoat = 0.06f;

    // `rest`: the mesh's own vertex positions. Every vertex is pushed out by `extrRange` along
    // the direction from `centre` to it; a vertex at the centre itself has no direction and
    // stays at rest (it would otherwise become not-a-number and the fill could never reach
    // its goal). Colours start (0, 0, 0, 0).
    CakeShell(std::vector<engine::Vector3> rest, const engine::Vector3& centre,
              float extrRange = 1.0f);

    const std::vector<engine::Vector3>& vertices() const { return vertices_; }
    const std::vector<engine::Vector3>& rest() const { return rest_; }
    const std::vector<engine::Color>& colors() const { return colors_; }
    // The positions to draw: each vertex stands off its rest position along its offset by the
    // offset's share of `extrRange` times kCoat, in gentle lumps that follow the rest position
    // in space (no spokes on a flat top), so a rough coat reads as thick icing that smoothing
    // presses flat, and no vertex leaves the cake's rest bounds grown by kCoat.
    std::vector<engine::Vector3> Surface() const;

    void ColorAll(const engine::Color& color);
    // Colours the vertices whose rest position, placed by `placement`, lies closer than
    // `radius` to `centre`.
    void ColorNear(const engine::Color& color, const engine::Vector3& centre, float radius,
                   const Placement& placement);
    // One smoothing stroke: every vertex whose `probe` position (the raw cake's vertex placed
    // by `probePlacement`) lies closer than `radius` to `centre` moves a fifth of the way back
    // to rest. `probe` is read once per stroke by the caller, not per vertex.
    void Smooth(const engine::Vector3& centre, float radius,
                const std::vector<engine::Vector3>& probe, const Placement& probePlacement);

    // Mean distance of the shell from rest, and the fill (0.29 - mean) / 0.29 that it gives.
    float MeanOffset() const;
    float Fill() const { return (kFullOffset - MeanOffset()) / kFullOffset; }
    bool Done() const { return Fill() >= kDoneFill; }

  private:
    std::vector<engine::Vector3> rest_;
    std::vector<engine::Vector3> vertices_;
    float extrRange_;
    std::vector<engine::Color> colors_;
};

}  // namespace game::cake
