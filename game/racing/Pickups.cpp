/*
 * Spins pickups and plays the effect of taking one: it turns, rises and swells for 0.2 s, shrinks
 * for 0.1 s and is then destroyed.
 */
#include "game/racing/Pickups.h"

#include "engine/physics/Colliders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace game {

void RotateSelf::FixedUpdate() {
    // The angle is per fixed step, not per second.
    transform().Rotate({0, speed, 0});
}

void Pickup::Eat() {
    if (eaten_) return;
    eaten_ = true;
    engine::GameObject& o = gameObject();
    // The object lives on through the effect, so its collider goes off at once; the spin stops
    // too, as it would work against the turn below.
    if (auto* box = o.GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* spin = o.GetComponent<RotateSelf>()) spin->setEnabled(false);
    engine::Transform& t = o.transform();
    engine::Tween::Rotate(t, t.eulerAngles() + engine::Vector3(0, 360, 0), 0.2f,
                          engine::RotateMode::FastBeyond360);
    engine::Tween::Move(t, t.position() + engine::Vector3(0, 2, 0), 0.2f);
    // The callbacks run later, when the object may already be gone, so they hold a Ref and test
    // it.
    engine::Ref<engine::GameObject> self(&o);
    engine::Tween::Scale(t, 6, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        engine::GameObject* pickup = self.get();
        if (!pickup) return;
        engine::Tween::Scale(pickup->transform(), 0, 0.1f).OnComplete([self] {
            engine::GameObject* gone = self.get();
            if (gone && gone->scene()) gone->scene()->Destroy(*gone);
        });
    });
}

}  // namespace game
