#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/cake/CakeSet.h"
#include "game/cake/CakeSurface.h"
#include "game/cake/LevelDraw.h"

namespace game::cake {

class ColorTrigger;

// The level set-up: reads the stored level, draws the cake, pattern and colours for it and puts
// the cake's mesh on the three cakes. It must be created before the tools (Gameplay) and the
// player's Cake, which read what it sets.
class LevelGenerator : public engine::Component {
  public:
    CakeSet set;  // the tables (their colour pool is the level's pool)
    engine::Ref<engine::MeshFilter> rawCake, playerCake, goalCake;
    int level = 1;
    LevelDraw draw;

    // Reads "Level" (a stored value below 1 is logged and taken as 1), then SetMeshes.
    void Awake() override;
    void SetMeshes();
    // A colour of the drawn palette not given out yet (the draw made them distinct).
    engine::Color GetColor();
    void CreateColorSet(int meshID);
    const CakeData& cakeData() const { return set.cakes[static_cast<size_t>(draw.cake)]; }

  private:
    size_t nextColor_ = 0;
};

// The goal pattern under the goal cake: the goal mesh's vertex colours by region.
class ColorTrigger : public engine::Component {
  public:
    GoalPattern pattern;  // the regions, in the goal cake's space
    std::vector<engine::Color> colors;

    void Awake() override;
    // Takes one colour per region from the level set-up, hands it to the tools' palette and
    // colours the goal mesh.
    void Init();
    // The goal mesh's vertices inside `region` (in the goal cake's space, which moves and turns
    // with the pattern's parent) take `color`, over what an earlier region gave them.
    void SetRegionColor(const RegionBox& region, const engine::Color& color);
    const std::vector<engine::Color>& vertexColors() const { return colors; }

  private:
    void ShowColors();
    std::shared_ptr<engine::Mesh> mesh_;
};

// The player's cake: the icing shell over it, coloured by the blobs, pulled back to shape by the
// smoother, and the check that ends the level.
class Cake : public engine::Component {
  public:
    int icingAmountNeeded = 1;
    float extrRange = 1;
    engine::Ref<engine::MeshFilter> rawCake;   // the plain cake the tools aim at
    engine::Ref<engine::MeshFilter> doneCake;  // the shell the player smooths

    void Awake() override;
    // Draws the shell: its colours, and its surface as CakeShell::Surface gives it.
    void UpdateMesh();
    // Every vertex takes `color` 0.1 s later.
    void ColorCake(const engine::Color& color);
    // Vertices within `radius` of `center` take `color`; it shows with the next UpdateMesh.
    void ColorMesh(const engine::Color& color, const engine::Vector3& center, float radius);
    // One smoothing stroke, then the completion check.
    void ReturToNormal(const engine::Vector3& center, float radius);
    float CheckMatchingPrcent();
    // While icing the plain cake and the blobs show; while smoothing the shell over them.
    void ShowShell(bool shell);
    const CakeShell& shell() const { return *shell_; }

  private:
    Placement Placed() const;
    std::unique_ptr<CakeShell> shell_;
    std::shared_ptr<engine::Mesh> meshDone_;
    engine::Ref<ColorTrigger> colorTrigger_;
};

// Turns its object about its own up axis every physics step.
class Rotating : public engine::Component {
  public:
    float speed = 5;  // degrees per second
    void FixedUpdate() override;
};

}  // namespace game::cake
