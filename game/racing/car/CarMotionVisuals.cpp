// The look of a race car while it drives: body lean in a drift, the landing bounce, the
// boost pose, skid marks, tyre smoke and the wheels.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/racing/car/CarMotion.h"

namespace game {
namespace {

const engine::Vector3 kZero{0, 0, 0};

// An exact comparison: it recognises a rotation that was set to zero, not one that merely came out
// close to it.
bool IsZero(const engine::Vector3& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

}  // namespace

// ---- Body ----------------------------------------------------------------------------------

void CarMotion::CarBoxOffset(bool isRight) {
    PlayDriftTrail();
    engine::GameObject* box = carBox.get();
    engine::GameObject* model = carFBXRoot.get();
    if (box) engine::Tween::Kill(box->transform());
    if (model) engine::Tween::Kill(model->transform());
    const float side = isRight ? 1.0f : -1.0f;
    // The 50 degrees go about Y for a model that rests unrotated, and about Z for one with a rest
    // rotation of its own: a right drift takes (0, 0, 0) to (0, 50, 0), but (-90, 0, 0) to (-90,
    // 0, 50).
    const engine::Vector3 turn =
        IsZero(startRotate) ? engine::Vector3(0, 50 * side, 0) : engine::Vector3(0, 0, 50 * side);
    if (box) engine::Tween::LocalRotate(box->transform(), {-10, 10 * side, -10 * side}, 1);
    if (model) engine::Tween::LocalRotate(model->transform(), startRotate + turn, 0.3f);
}

void CarMotion::CarBoxGetBack(bool /*imedly*/) {
    StopDriftTrail();
    engine::GameObject* box = carBox.get();
    engine::GameObject* model = carFBXRoot.get();
    const bool spare = traits_.returnSparesBounce;
    // With returnSparesBounce set, a landing bounce in progress keeps its tweens and only the lean
    // is undone.
    if (box && !(spare && isShaking)) engine::Tween::Kill(box->transform());
    if (model && spare) engine::Tween::Kill(model->transform());
    if (box) {
        if (!isShaking) engine::Tween::LocalMove(box->transform(), kZero, 0.5f);
        engine::Tween::LocalRotate(box->transform(), kZero, 0.5f);
    }
    // The model goes back to startRotate, not to zero, since that is the pose CarBoxOffset adds
    // its turn to.
    if (model) engine::Tween::LocalRotate(model->transform(), startRotate, 1);
}

void CarMotion::CarBoxReachGround() {
    engine::GameObject* box = carBox.get();
    if (!box) return;
    engine::Transform& t = box->transform();
    engine::Tween::Kill(t);
    isShaking = true;
    engine::Ref<CarMotion> self(this);
    engine::Transform* bt = &t;
    // The bounce is a chain, each move started by the end of the one before: z goes to -0.12,
    // 0.12, -0.06 and back to 0, a tenth of a second each. isShaking covers the first three moves.
    engine::Tween::LocalMove(t, {0, 0, -0.12f}, 0.1f).OnComplete([self, bt] {
        if (!self) return;
        engine::Tween::LocalMove(*bt, {0, 0, 0.12f}, 0.1f).OnComplete([self, bt] {
            if (!self) return;
            engine::Tween::LocalMove(*bt, {0, 0, -0.06f}, 0.1f).OnComplete([self, bt] {
                if (!self) return;
                self->isShaking = false;
                engine::Tween::LocalMove(*bt, kZero, 0.1f);
            });
        });
    });
}

void CarMotion::CarBoxAddSpeed() {
    // Called for its other effects, ending the skid marks and turning the model back; the tweens
    // it starts on the box are killed just below and replaced by the boost pose.
    CarBoxGetBack(false);
    engine::GameObject* box = carBox.get();
    if (!box) return;
    engine::Tween::Kill(box->transform());
    engine::Tween::LocalMove(box->transform(), {0, 0, -0.12f}, 0.2f);
    engine::Tween::LocalRotate(box->transform(), kZero, traits_.boostPoseTurn);
}

// ---- Skid marks ------------------------------------------------------------------------------

void CarMotion::PlayDriftTrail() {
    // Closes the marks of the previous drift first, even when no new ones may be drawn, so each
    // drift gets marks of its own.
    StopDriftTrail();
    if (trails.empty() || !canPlayDriftTail) return;
    engine::GameObject* root = DriftTrailRoot.get();
    engine::Scene* s = scene();
    if (!root || !s) return;
    for (auto& tmpl : trails) {
        engine::TrailRenderer* from = tmpl.get();
        if (!from) continue;
        // The model's trails serve as templates, and the copies hang under DriftTrailRoot to
        // follow the car. GatherModelParts skips that root, so a mark is never taken for a
        // template.
        engine::GameObject& copy =
            s->CreateObject(from->gameObject().name() + "(Clone)", &root->transform());
        copy.transform().setPosition(from->transform().position());
        copy.transform().setRotation(from->transform().rotation());
        auto& mark = copy.AddComponent<engine::TrailRenderer>();
        mark.minVertexDistance = from->minVertexDistance;
        mark.startWidth = from->startWidth;
        mark.endWidth = from->endWidth;
        mark.startColor = from->startColor;
        mark.endColor = from->endColor;
        mark.alignment = from->alignment;
        // Long enough not to fade during a race; marks go through the cap in StopDriftTrail or
        // through DestroySkidMarks.
        mark.time = 9999;
        currentTrailRenderer.emplace_back(&mark);
    }
}

void CarMotion::StopDriftTrail() {
    engine::Scene* s = scene();
    for (auto& mark : currentTrailRenderer) {
        engine::TrailRenderer* trail = mark.get();
        if (!trail) continue;
        trail->emitting = false;
        // Taken off the car, the mark stays on the road where it was drawn instead of moving
        // along, and the list below becomes responsible for destroying it.
        trail->transform().SetParent(nullptr, true);
        needToDestoryTrailRenderers.emplace_back(&trail->gameObject());
    }
    currentTrailRenderer.clear();
    // Marks left on the road are capped: the oldest go first.
    while (needToDestoryTrailRenderers.size() > kMaxSkidMarks) {
        // A mark whose object is already gone has nothing to destroy, but its entry is still
        // erased, or the loop would not end.
        if (engine::GameObject* old = needToDestoryTrailRenderers.front().get(); old && s) {
            s->Destroy(*old);
        }
        needToDestoryTrailRenderers.erase(needToDestoryTrailRenderers.begin());
    }
}

void CarMotion::PlayTrail() {
    canPlayDriftTail = true;
}

void CarMotion::StopTrail() {
    canPlayDriftTail = false;
    for (auto& tr : trails) {
        if (tr) tr->setEnabled(false);
    }
}

// ---- Smoke ---------------------------------------------------------------------------------

void CarMotion::PlaySmokePS(bool isAddSpeed) {
    for (auto& ref : smokePs) {
        engine::ParticleSystem* ps = ref.get();
        if (!ps) continue;
        // Looping is on only for a moment: StopSmokePS turns it off after 0.01 seconds, and each
        // system then plays out its current run, which makes a single puff.
        ps->loop = true;
        if (traits_.puffSetsSmokeSpeed)
            ps->startSpeed = isAddSpeed ? smokeSpeed * 0.1f : smokeSpeed;
        ps->startColor = isAddSpeed ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
        ps->Play();
    }
    StartCoroutine("StopSmokePS", StopSmokePS());
}

engine::Routine CarMotion::StopSmokePS() {
    co_await engine::wait::Seconds(0.01);
    for (auto& ref : smokePs) {
        if (engine::ParticleSystem* ps = ref.get()) ps->loop = false;
    }
}

// ---- Wheels --------------------------------------------------------------------------------

void CarMotion::StartWheels() {
    for (auto& w : carWheels) {
        if (w) w->StartTurn();
    }
}

void CarMotion::StopWheels() {
    for (auto& w : carWheels) {
        if (w) w->StopTurn();
    }
}

void CarMotion::UpdateWheelSpeed(float speed) {
    for (auto& w : carWheels) {
        // The wheel turns speed into degrees per second by a factor of 54, so a speed of 10 gives
        // 540, one and a half turns a second. This sets the rate only; StartWheels makes them
        // spin.
        if (w) w->UpdateSpeed(speed);
    }
}

}  // namespace game
