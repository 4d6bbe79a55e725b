#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/cake/Singleton.h"

namespace game::cake {

class Cake;

// The player's hands: the palette, the icing bag that places blobs until the cake is full, then
// the smoother that pulls the shell back into shape; the tool follows the pointer, its sound
// plays while it touches the cake, and the smoothing is timed for the result. A press on a
// widget of the UI (a shop row over the cake) is the UI's and starts no stroke; once the result
// shows, no stroke goes on at all.
class Gameplay : public Singleton<Gameplay> {
  public:
    enum class Instrument { IcingBag = 0, Smoother = 1 };

    engine::Vector2 fingerOffset{0, 0};              // pixels, added to the pointer before aiming
    engine::Ref<engine::GameObject> touchIndicator;  // a UI marker at the aimed point
    std::vector<engine::Color> icingColors;          // filled by the goal pattern
    Instrument instrument = Instrument::IcingBag;
    int cakeLayer = 0;   // layer mask the aim hits
    int icingLayer = 0;  // layer mask of placed blobs
    float spawnRadius = 0.05f;
    std::shared_ptr<engine::Mesh> icingPrefabMesh;  // the current blob's mesh, in its colour
    std::shared_ptr<engine::Material> blobMaterial;
    float blobSize = 0.12f;
    engine::Ref<engine::GameObject> icingInstrument, smootherInstrument;
    engine::Ref<engine::GameObject> selector;
    std::shared_ptr<engine::Material> icingBagMaterial;
    engine::Color selectedColor{1, 1, 1, 1};
    float smootingRadius = 1;
    engine::Ref<engine::GameObject> instrumentTransform, instrumentDefaultPos;
    engine::Ref<Cake> cake;
    engine::Ref<engine::GameObject> colorHolderParent;
    engine::Color defaultColor = engine::Color::FromHex(0xFFF6E0);
    int currentIcingAmount = 0;
    bool isPlacing = false;
    bool isTouchingCake = false;
    bool gameStarted = false;
    engine::Vector3 hitPoint{0};
    bool isStart = false;
    float timeCount = 0;

    float IcingFill() const { return icingFill_; }
    // Also sets the HUD's fill bar.
    void SetIcingFill(float fill);

    void Awake() override;
    void Update() override;
    // The colour of the next blobs; `colorHolder` (may be null) is the chosen chip.
    void SelectColor(const engine::Color& color, engine::GameObject* colorHolder);
    void ChangeToIcing();
    // The smoother, the HUD's prompt and the change sound; the drag going on ends, so smoothing
    // starts with the next press.
    void ChangeToSmoothing();
    // The result is up: the stroke going on ends, none starts for the rest of the level and the
    // timer stops, so neither the cake nor its time changes under the result; the tool rests.
    void EndStrokes();

    // A palette chip: its look is the game's; pressing it selects its colour.
    static engine::GameObject& MakeChip(engine::GameObject& parent, const engine::Color& color);

  private:
    void IcingStep();
    void SmoothingStep();
    void RestMotion();
    bool Aim(struct Hit& hit) const;
    void ShowIndicator(bool shown);
    void PlaceBlob();
    float icingFill_ = 0;
    bool strokesEnded_ = false;
};

// One chip of the palette.
class ColorChooser : public engine::Component {
  public:
    engine::Ref<engine::Image> image;
    engine::Color color{1, 1, 1, 1};
    void SetColor(const engine::Color& c);
    void SelectColor();
};

// A plain tool for a scene of its own: blobs without count or colour, strokes without timing.
// Nothing in the mini-game's own scene uses it.
class Icing : public engine::Component {
  public:
    enum class Instrument { Icing = 0, Smoothing = 1 };
    Instrument instrument = Instrument::Icing;
    engine::Ref<Cake> cake;
    float spawnRadius = 0.05f;
    std::shared_ptr<engine::Mesh> icingPrefabMesh;
    std::shared_ptr<engine::Material> blobMaterial;
    int icingLayer = 0;
    float smootingRadius = 1;
    bool isPlacing = false;
    engine::Vector3 hitPoint{0};

    void Update() override;
    void ChangeToIcong() { instrument = Instrument::Icing; }
    void ChangeToSmoothing() { instrument = Instrument::Smoothing; }
};

// Places a blob of `mesh` at `point` under `parent` on `layer` (a layer number).
void PlaceIcingBlob(engine::GameObject& parent, const std::shared_ptr<engine::Mesh>& mesh,
                    const std::shared_ptr<engine::Material>& material, const engine::Vector3& point,
                    float size, int layer);
// Whether a blob collider of `layerMask` lies within `radius` of `point`.
bool BlobNear(const engine::Vector3& point, float radius, int layerMask);

}  // namespace game::cake
