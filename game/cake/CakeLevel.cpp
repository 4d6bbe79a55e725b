/*
 * Sets up the level's cakes and runs the player's cake until it is done. LevelGenerator draws the
 * level, gives three cakes their meshes, then adds a ColorTrigger under the goal cake, which
 * colours the pattern and passes the same colours to the tools. Cake keeps a CakeShell that
 * strokes paint or smooth; UpdateMesh copies it to the visible mesh, and ReturToNormal ends the
 * level once the fill is high enough. In the shell's and the goal's colours, alpha 0 marks an
 * unpainted vertex.
 */
#include "game/cake/CakeLevel.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/cake/CakeMeshes.h"
#include "game/cake/GameManager.h"
#include "game/cake/Gameplay.h"
#include "game/cake/UIGameManager.h"

namespace game::cake {
namespace {

// The player's and goal cakes get meshes of their own because their colours or vertices change; a
// shared mesh would show that on the raw cake too.
std::shared_ptr<engine::Mesh> Copy(const engine::Mesh& mesh) {
    auto copy = std::make_shared<engine::Mesh>();
    copy->vertices = mesh.vertices;
    copy->normals = mesh.normals;
    copy->colors = mesh.colors;
    copy->indices = mesh.indices;
    return copy;
}

// The cake may be gone after the wait, so the Ref is tested before use. With an infinite radius
// the centre does not matter.
engine::Routine ColorLater(engine::Ref<Cake> cake, engine::Color color) {
    co_await engine::wait::Seconds(0.1f);
    if (!cake) co_return;
    cake->ColorMesh(color, {0, 0, 0}, std::numeric_limits<float>::infinity());
    cake->UpdateMesh();
}

}  // namespace

void LevelGenerator::Awake() {
    level = engine::PlayerPrefs::GetInt("Level", 1);
    if (level < 1) {
        engine::Log::Error("Cake: stored level " + std::to_string(level) + " is not a level; 1");
        level = 1;
    }
    SetMeshes();
}

void LevelGenerator::SetMeshes() {
    draw = DrawLevel(set, level);
    // A new draw brings a new palette, dealt from its first colour.
    nextColor_ = 0;
    const CakeData& data = cakeData();
    std::shared_ptr<engine::Mesh> mesh = BuildCakeMesh(data.cakeMesh);
    if (rawCake) {
        rawCake->mesh = mesh;
        auto& collider = rawCake->gameObject().GetOrAddComponent<engine::MeshCollider>();
        collider.setMesh(mesh->vertices, mesh->indices);
    }
    if (playerCake) {
        playerCake->mesh = Copy(*mesh);
        if (Cake* cake = playerCake->gameObject().GetComponent<Cake>())
            cake->icingAmountNeeded = data.icingNeeded;
        engine::Vector3 s = playerCake->transform().localScale();
        playerCake->transform().setLocalScale({s.x, data.finalCakeYSize, s.z});
    }
    if (goalCake) goalCake->mesh = Copy(*mesh);
    CreateColorSet(draw.meshID);
}

engine::Color LevelGenerator::GetColor() {
    if (nextColor_ >= draw.regionColors.size()) {
        // The tables are checked at load, so this is a fault of the code, not of the data.
        engine::Log::Error("Cake: the level's palette is used up; white");
        return engine::Color{1, 1, 1, 1};
    }
    return draw.regionColors[nextColor_++];
}

void LevelGenerator::CreateColorSet(int /*meshID*/) {
    if (!goalCake) return;
    // The drawn cake's own pattern (see DrawLevel).
    engine::GameObject& holder = goalCake->gameObject().AddChild("ColorTrigger");
    ColorTrigger& trigger = holder.AddComponent<ColorTrigger>();
    trigger.pattern =
        set.patterns[static_cast<size_t>(draw.cake)][static_cast<size_t>(draw.pattern)];
    trigger.Init();
}

// Puts a copy of the parent's mesh in its filter, so painting touches this goal cake alone.
// Without a mesh, mesh_ stays null and Init returns before taking a colour.
void ColorTrigger::Awake() {
    if (auto* filter = gameObject().GetComponentInParent<engine::MeshFilter>()) {
        if (filter->mesh) filter->mesh = Copy(*filter->mesh);
        mesh_ = filter->mesh;
    }
    colors.assign(mesh_ ? mesh_->vertexCount() : 0, engine::Color{0, 0, 0, 0});
}

void ColorTrigger::Init() {
    auto* generator = scene()->FindObjectOfType<LevelGenerator>(true);
    Gameplay* tools = scene()->FindObjectOfType<Gameplay>(true);
    if (!generator || !mesh_) return;
    colors.assign(mesh_->vertexCount(), engine::Color{0, 0, 0, 0});
    // Regions take palette colours in order, and the tools receive the same ones, so the player
    // can match the goal.
    for (const RegionBox& region : pattern.regions) {
        const engine::Color color = generator->GetColor();
        if (tools) tools->icingColors.push_back(color);
        SetRegionColor(region, color);
    }
    ShowColors();
}

void ColorTrigger::SetRegionColor(const RegionBox& region, const engine::Color& color) {
    if (!mesh_) return;
    Placement placement;
    // The vertices belong to the parent's mesh, so the parent's rotation and position place them,
    // not this holder's own.
    if (engine::Transform* parent = transform().parent())
        placement = {parent->rotation(), parent->position()};
    PaintRegion(colors, mesh_->vertices, placement, region, color);
    ShowColors();
}

void ColorTrigger::ShowColors() {
    // Uncoloured goal vertices show as the plain cream of the cake; their colour for the match
    // stays (0, 0, 0, 0).
    mesh_->colors = colors;
    for (engine::Color& c : mesh_->colors)
        if (c.a == 0) c = engine::Color::FromHex(0xFFF6E0);
    mesh_->MarkChanged();
}

// Without a shell mesh shell_ stays null, and painting, smoothing and drawing return at once.
void Cake::Awake() {
    if (!doneCake || !doneCake->mesh) {
        engine::Log::Error("Cake: no shell mesh; the cake is off");
        setEnabled(false);
        return;
    }
    meshDone_ = doneCake->mesh;
    shell_ = std::make_unique<CakeShell>(meshDone_->vertices, transform().position(), extrRange);
    UpdateMesh();
}

void Cake::UpdateMesh() {
    if (!shell_) return;
    meshDone_->vertices = shell_->Surface();
    // The cream below goes into this copy only; the shell's own list keeps alpha 0 for bare
    // vertices.
    meshDone_->colors = shell_->colors();
    // A vertex the blobs never reached shows the bare shell in cream.
    for (engine::Color& c : meshDone_->colors)
        if (c.a == 0) c = engine::Color::FromHex(0xFFF6E0);
    meshDone_->RecalculateNormals();
    meshDone_->MarkChanged();
}

void Cake::ColorCake(const engine::Color& color) {
    StartCoroutine(ColorLater(engine::Ref<Cake>(this), color));
}

Placement Cake::Placed() const {
    return {transform().rotation(), transform().position()};
}

void Cake::ColorMesh(const engine::Color& color, const engine::Vector3& center, float radius) {
    if (shell_) shell_->ColorNear(color, center, radius, Placed());
}

void Cake::ReturToNormal(const engine::Vector3& center, float radius) {
    if (!shell_ || !rawCake || !rawCake->mesh) return;
    // The raw cake's vertices turned about its own position: rotation x (v - p) + p.
    const engine::Quaternion turn = rawCake->transform().rotation();
    const engine::Vector3 at = rawCake->transform().position();
    // The offset at - turn * at keeps the cake's own position fixed. With a half turn about y and
    // at = (1, 0, 0) it is (2, 0, 0), so the point (1, 0, 0) turns to (-1, 0, 0) and lands back on
    // (1, 0, 0).
    shell_->Smooth(center, radius, rawCake->mesh->vertices, Placement{turn, at - turn * at});
    UpdateMesh();
    if (!enabled()) return;  // the level has ended; strokes shape the cake until the result
    const float fill = shell_->Fill();
    if (UIGameManager* hud = UIGameManager::Instance()) hud->ChangeFill(fill);
    // Disabling the cake here keeps GameOver to one call: a later stroke still smooths and
    // redraws, but returns at the enabled() test above.
    if (fill >= CakeShell::kDoneFill) {
        if (GameManager* manager = GameManager::Instance())
            manager->GameOver(CheckMatchingPrcent());
        setEnabled(false);
    }
}

// Finds the goal pattern on first use and keeps it. Compares the stored colours, not the meshes'
// ones, where unpainted vertices have turned cream. Gives 0 without a pattern or shell.
float Cake::CheckMatchingPrcent() {
    if (!colorTrigger_)
        colorTrigger_ = engine::Ref<ColorTrigger>(scene()->FindObjectOfType<ColorTrigger>());
    if (!colorTrigger_ || !shell_) return 0;
    return MatchShare(shell_->colors(), colorTrigger_->vertexColors());
}

void Cake::ShowShell(bool shell) {
    // The coat shows with the colours the blobs left on it.
    if (shell) UpdateMesh();
    // Only the renderers are switched for the two cakes, so their objects stay active.
    if (auto* r = gameObject().GetComponent<engine::MeshRenderer>()) r->setEnabled(shell);
    if (rawCake)
        if (auto* r = rawCake->gameObject().GetComponent<engine::MeshRenderer>())
            r->setEnabled(!shell);
    // Blobs are found as siblings of this cake by the exact name "Icing"; one named otherwise or
    // parented elsewhere would stay visible over the shell.
    if (engine::Transform* parent = transform().parent())
        for (size_t i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i)->gameObject().name() == "Icing")
                parent->GetChild(i)->gameObject().SetActive(!shell);
}

// Scaling by the step length keeps `speed` in degrees per second: at a 0.02 s step, speed 5 turns
// 0.1 degrees.
void Rotating::FixedUpdate() {
    transform().Rotate({0, speed * engine::Time::fixedDeltaTime(), 0});
}

}  // namespace game::cake
