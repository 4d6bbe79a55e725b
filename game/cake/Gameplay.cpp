/*
 * Runs the player's tools on the cake: first the icing bag, which drops blobs and colours the
 * cake, then the smoother, which presses the coat back. Each frame Update picks one step; the step
 * tracks the press, casts an aim ray from the pointer and either works at the hit point or lets
 * the tool drift back to its resting place. Enough blobs switch the bag for the smoother, and
 * EndStrokes stops both. The steps share `isPlacing`, `hitPoint` and `isTouchingCake`, the last of
 * which drives the tool's sound after the step has run.
 */
#include "game/cake/Gameplay.h"

#include <bit>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/cake/CakeLevel.h"
#include "game/cake/GameManager.h"
#include "game/cake/LevelResult.h"
#include "game/cake/ScreenRay.h"
#include "game/cake/SoundManager.h"
#include "game/cake/UIGameManager.h"
#include "game/core/ui/DrawnArt.h"

namespace game::cake {

// What Aim reports for a pointer position. A hit can be on something other than the cake, in which
// case the tool still follows the point but does no work there.
struct Hit {
    engine::Vector3 point{0};
    engine::Vector3 normal{0, 1, 0};
    bool onCake = false;  // the collider carries the tag "Cake"
};

namespace {

constexpr float kAimDistance = 50;

// The rotation that turns `from` onto `to` (both of unit length).
engine::Quaternion FromTo(const engine::Vector3& from, const engine::Vector3& to) {
    // The quaternion (1 + cosine, cross product), once normalised, is the half-angle form of the
    // turn: at a right angle it is (1, axis), giving w of about 0.707, a 90 degree turn. For
    // opposite vectors both parts vanish and normalising would break down, so a half turn about
    // the right axis stands in; that axis is at right angles to `kUp`, the only `from` passed
    // here.
    const float d = glm::dot(from, to);
    if (d < -0.9999f) return engine::math::AngleAxis(180, engine::math::kRight);
    engine::Vector3 axis = glm::cross(from, to);
    return glm::normalize(engine::Quaternion(1 + d, axis.x, axis.y, axis.z));
}

// Moves the tool's up direction by `share` of the way to `up`: 1 turns it at once, 0.2 eases it
// over several frames. The rotation is rebuilt from world up each time, so a spin about the tool's
// own axis is not kept. A zero `up` keeps the current direction.
void TurnUpTowards(engine::Transform& t, const engine::Vector3& up, float share) {
    engine::Vector3 current = t.up();
    engine::Vector3 target = glm::length(up) > 1e-6f ? glm::normalize(up) : current;
    engine::Vector3 next = current + (target - current) * share;
    // Opposite directions can cancel, as at a share of 0.5, and leave nothing to normalise.
    if (glm::length(next) < 1e-6f) return;
    t.setRotation(FromTo(engine::math::kUp, glm::normalize(next)));
}

// Returns a separate mesh because placed blobs share theirs by pointer: recolouring the mesh in
// place would change them too.
std::shared_ptr<engine::Mesh> ColoredCopy(const engine::Mesh& mesh, const engine::Color& color) {
    auto copy = std::make_shared<engine::Mesh>();
    copy->vertices = mesh.vertices;
    copy->normals = mesh.normals;
    copy->indices = mesh.indices;
    copy->colors.assign(mesh.vertices.size(), color);
    return copy;
}

// Whether a widget that takes the pointer lies under the pointer: a press there is the UI's (a
// shop row or a result button over the cake), not the start of a stroke.
bool PointerOnUi(engine::Scene* scene) {
    if (!scene) return false;
    std::vector<engine::Canvas::Hit> hits;
    for (engine::Canvas* canvas : engine::Canvas::AllIn(*scene)) {
        canvas->Raycast(engine::Input::mousePosition(), hits, true);
        // The first canvas with a hit settles it, so `hits` needs no clearing between canvases.
        if (!hits.empty()) return true;
    }
    return false;
}

// The aim ray of a screen point (pixels, origin at the bottom left).
bool AimAt(engine::Scene* scene, engine::Vector2 screen, int layerMask, engine::RaycastHit& hit) {
    engine::Vector3 origin, direction;
    if (!ScreenRay(scene, screen, origin, direction)) return false;
    return engine::Physics::Raycast(origin, direction, hit, kAimDistance, layerMask);
}

}  // namespace

void PlaceIcingBlob(engine::GameObject& parent, const std::shared_ptr<engine::Mesh>& mesh,
                    const std::shared_ptr<engine::Material>& material, const engine::Vector3& point,
                    float size, int layer) {
    engine::GameObject& blob = parent.AddChild("Icing");
    // The layer and the collider below are what let BlobNear find this blob when the next one is
    // about to be placed.
    blob.setLayer(layer);
    blob.transform().setPosition(point);
    blob.transform().setLocalScale({size, size, size});
    blob.AddComponent<engine::MeshFilter>().mesh = mesh;
    blob.AddComponent<engine::MeshRenderer>().sharedMaterial = material;
    blob.AddComponent<engine::SphereCollider>().setRadius(0.5f);
}

bool BlobNear(const engine::Vector3& point, float radius, int layerMask) {
    return !engine::Physics::OverlapSphere(point, radius, layerMask).empty();
}

void Gameplay::SetIcingFill(float fill) {
    icingFill_ = fill;
    if (UIGameManager* hud = UIGameManager::Instance()) hud->ChangeFill(fill);
}

void Gameplay::Awake() {
    Singleton<Gameplay>::Awake();
    currentIcingAmount = 0;
    gameStarted = false;
    SetIcingFill(0);
    if (colorHolderParent) {
        bool first = true;
        for (const engine::Color& c : icingColors) {
            engine::GameObject& chip = MakeChip(*colorHolderParent, c);
            // The first colour is selected along with its chip, so the bag, the blob mesh and the
            // selector agree before the first press.
            if (first) SelectColor(c, &chip);
            first = false;
        }
    }
    ChangeToIcing();
    if (cake) cake->ColorCake(defaultColor);
}

engine::GameObject& Gameplay::MakeChip(engine::GameObject& parent, const engine::Color& color) {
    engine::Button& button = engine::ui::AddButton(parent, "Chip", {84, 84});
    engine::Image* image = button.gameObject().GetComponent<engine::Image>();
    image->setSprite(RoundedSprite(42));
    auto& chooser = button.gameObject().AddComponent<ColorChooser>();
    chooser.image = engine::Ref<engine::Image>(image);
    chooser.SetColor(color);
    engine::Ref<ColorChooser> ref(&chooser);
    // Captures a checked reference rather than the pointer, so a click after the chooser is gone
    // does nothing.
    button.onClick().AddListener([ref] {
        if (ref) ref->SelectColor();
    });
    return button.gameObject();
}

void Gameplay::SelectColor(const engine::Color& color, engine::GameObject* colorHolder) {
    selectedColor = color;
    if (icingBagMaterial) {
        icingBagMaterial->SetColor("_BaseColor", color);
        icingBagMaterial->setColor(color);  // the colour this renderer draws with
    }
    if (colorHolder && selector) {
        // Parented without keeping its world place, then zeroed, so the selector sits centred on
        // the chosen chip.
        selector->transform().SetParent(&colorHolder->transform(), false);
        if (auto* rect = selector->GetComponent<engine::RectTransform>())
            rect->setAnchoredPosition({0, 0});
        selector->transform().setLocalPosition({0, 0, 0});
    }
    // A fresh blob mesh in the colour; blobs placed before keep theirs.
    if (!icingPrefabMesh) icingPrefabMesh = engine::Mesh::Cone(0.5f, 0.8f, 12);
    icingPrefabMesh = ColoredCopy(*icingPrefabMesh, color);
}

void Gameplay::ChangeToIcing() {
    instrument = Instrument::IcingBag;
    if (smootherInstrument) smootherInstrument->SetActive(false);
    if (icingInstrument) icingInstrument->SetActive(true);
    if (cake) cake->ShowShell(false);
}

void Gameplay::ChangeToSmoothing() {
    // A press still held goes on with the smoother: the coat keeps the cake's shape, so the
    // finger that filled the cake scrapes it from here on.
    instrument = Instrument::Smoother;
    engine::Log::Info("Cake: the cake is full after " + std::to_string(currentIcingAmount) +
                      " blobs; the smoother");
    if (smootherInstrument) smootherInstrument->SetActive(true);
    if (icingInstrument) icingInstrument->SetActive(false);
    if (cake) cake->ShowShell(true);
    if (UIGameManager* hud = UIGameManager::Instance()) hud->ChangeToSmoothing();
    if (SoundManager* sound = SoundManager::Instance()) sound->Change();
}

// Latches the end of play: from the next Update on, neither tool step runs and the tool only
// drifts to rest. Clearing `isStart` also stops `timeCount`.
void Gameplay::EndStrokes() {
    strokesEnded_ = true;
    isPlacing = false;
    isStart = false;
}

void Gameplay::Update() {
    if (strokesEnded_)
        RestMotion();
    else if (instrument == Instrument::Smoother)
        SmoothingStep();
    else
        IcingStep();
    // Comes after the step so the sound follows this frame's contact, not the last one's.
    if (SoundManager* sound = SoundManager::Instance()) sound->Instrument(isTouchingCake);
    if (isStart) timeCount += engine::Time::deltaTime();
}

// Casts from the pointer shifted by `fingerOffset`, the same shift ShowIndicator uses, so the
// marker shows where the tool really works. On a miss `hit` is left as it was.
bool Gameplay::Aim(Hit& hit) const {
    engine::RaycastHit ray;
    if (!AimAt(scene(), engine::Input::mousePosition() + fingerOffset, cakeLayer, ray))
        return false;
    hit.point = ray.point;
    hit.normal = ray.normal;
    hit.onCake = ray.collider && ray.collider->gameObject().CompareTag("Cake");
    return true;
}

void Gameplay::ShowIndicator(bool shown) {
    if (!touchIndicator) return;
    touchIndicator->SetActive(shown);
    if (!shown) return;
    auto* rect = touchIndicator->GetComponent<engine::RectTransform>();
    auto canvases = engine::Canvas::AllIn(*scene());
    if (!rect || canvases.empty()) return;
    engine::Vector2 p =
        canvases.front()->ScreenToCanvas(engine::Input::mousePosition() + fingerOffset);
    engine::Vector2 size = canvases.front()->size();
    // Subtracting half the canvas size measures from its middle: on a 1080 by 1920 canvas the
    // point (540, 960) becomes (0, 0).
    rect->setAnchoredPosition(p - size * 0.5f);
}

void Gameplay::PlaceBlob() {
    ++currentIcingAmount;
    // The layer mask is turned into a layer index by counting its trailing zero bits: a mask of 64
    // gives layer 6. The mask should therefore hold a single layer.
    if (cake && cake->transform().parent())
        PlaceIcingBlob(cake->transform().parent()->gameObject(), icingPrefabMesh, blobMaterial,
                       hitPoint, blobSize, std::countr_zero(static_cast<unsigned>(icingLayer)));
    // At least 1, so the division below cannot meet zero; 30 blobs of 120 needed give a fill of
    // 0.25.
    const int needed = cake ? std::max(1, cake->icingAmountNeeded) : 1;
    SetIcingFill(static_cast<float>(currentIcingAmount) / static_cast<float>(needed));
    if (IcingFull(currentIcingAmount, needed)) ChangeToSmoothing();
    if (cake) cake->ColorMesh(selectedColor, hitPoint, 0.15f);
}

void Gameplay::IcingStep() {
    // The widget test is made only on the press, so a stroke begun on the cake carries on when the
    // pointer slides over a button.
    if (engine::Input::GetMouseButtonDown(0) && !PointerOnUi(scene())) {
        isPlacing = true;
        ShowIndicator(true);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        isPlacing = false;
        ShowIndicator(false);
    }
    Hit hit;
    if (isPlacing && Aim(hit)) {
        // Any hit in `cakeLayer` starts the game, even one beside the cake, and the flag keeps
        // StartGame to a single call.
        if (!gameStarted) {
            gameStarted = true;
            if (GameManager* manager = GameManager::Instance()) manager->StartGame();
        }
        hitPoint = hit.point;
        if (hit.onCake) {
            // A new blob needs `spawnRadius` of free space, so holding the pointer still does not
            // keep raising the fill; the player has to move on.
            if (!BlobNear(hitPoint, spawnRadius, icingLayer)) PlaceBlob();
            isTouchingCake = true;
        } else {
            isTouchingCake = false;
        }
        if (instrumentTransform) {
            engine::Transform& t = instrumentTransform->transform();
            // Covers a fifth of the remaining distance per frame, so a gap of 10 shrinks to 8,
            // then 6.4. The tool trails the hit point, while blobs are placed at the hit point
            // itself.
            t.setPosition(t.position() + (hitPoint - t.position()) * 0.2f);
            // The tool's own position serves as the direction, so its up axis points away from the
            // world origin.
            TurnUpTowards(t, t.position(), 1);
        }
        ShowIndicator(true);
        return;
    }
    RestMotion();
}

void Gameplay::SmoothingStep() {
    if (engine::Input::GetMouseButtonDown(0) && !PointerOnUi(scene())) isPlacing = true;
    if (engine::Input::GetMouseButtonUp(0)) isPlacing = false;
    Hit hit;
    // `isPlacing` may already be true from the icing step, so smoothing can begin without a new
    // press.
    if (isPlacing && Aim(hit)) {
        hitPoint = hit.point;
        engine::Transform* t = instrumentTransform ? &instrumentTransform->transform() : nullptr;
        if (hit.onCake) {
            if (cake) cake->ReturToNormal(hitPoint, smootingRadius);
            if (t) TurnUpTowards(*t, hit.normal, 0.2f);
            if (!isStart) engine::Log::Info("Cake: smoothing the coat");
            // Set by the first stroke that touches the cake; Update counts play time from then on,
            // including pauses between strokes, until EndStrokes.
            isStart = true;
            isTouchingCake = true;
        } else {
            if (t) TurnUpTowards(*t, {0, 0, -1}, 0.1f);
            isTouchingCake = false;
        }
        if (t) t->setPosition(t->position() + (hitPoint - t->position()) * 0.2f);
        ShowIndicator(true);
        return;
    }
    RestMotion();
}

// Eases the tool a tenth of the way back per frame. Both steps fall through to this when there is
// no press or no hit, so it must also hide the marker and clear the contact, or the sound would go
// on.
void Gameplay::RestMotion() {
    if (instrumentTransform && instrumentDefaultPos) {
        engine::Transform& t = instrumentTransform->transform();
        const engine::Transform& rest = instrumentDefaultPos->transform();
        t.setPosition(t.position() + (rest.position() - t.position()) * 0.1f);
        t.setRotation(glm::slerp(t.rotation(), rest.rotation(), 0.1f));
    }
    ShowIndicator(false);
    isTouchingCake = false;
}

void ColorChooser::SetColor(const engine::Color& c) {
    color = c;
    if (image) image->setColor(c);
}

// Passes its own object along with the colour so that the selector moves to this chip.
void ColorChooser::SelectColor() {
    if (Gameplay* tools = Gameplay::Instance()) tools->SelectColor(color, &gameObject());
}

// A simpler tool loop with its own press state: it aims from the bare pointer position, works on
// whatever the default layers return without checking the "Cake" tag, and neither counts blobs nor
// changes tools. Placed blobs still keep `spawnRadius` apart through the same BlobNear test.
void Icing::Update() {
    if (engine::Input::GetMouseButtonDown(0)) isPlacing = true;
    if (engine::Input::GetMouseButtonUp(0)) isPlacing = false;
    engine::RaycastHit hit;
    if (!isPlacing || !AimAt(scene(), engine::Input::mousePosition(),
                             engine::LayerMask::kDefaultRaycastLayers, hit))
        return;
    hitPoint = hit.point;
    if (instrument == Instrument::Smoothing) {
        if (cake) cake->ReturToNormal(hitPoint, smootingRadius);
        return;
    }
    if (!BlobNear(hitPoint, spawnRadius, icingLayer) && cake && cake->transform().parent())
        PlaceIcingBlob(cake->transform().parent()->gameObject(), icingPrefabMesh, blobMaterial,
                       hitPoint, 0.12f, std::countr_zero(static_cast<unsigned>(icingLayer)));
}

}  // namespace game::cake
