#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine::testing {

// Writes every contact and trigger event its object receives as "enter:<other object>",
// "exit:...", "tenter:<other collider's object>", "texit:...".
class ContactLog : public Component {
  public:
    explicit ContactLog(std::vector<std::string>& journal) : journal_(journal) {}
    void OnCollisionEnter(const Collision& c) override {
        journal_.push_back("enter:" + c.gameObject->name());
        if (!c.contacts.empty()) firstContact = c.contacts.front();
    }
    void OnCollisionExit(const Collision& c) override {
        journal_.push_back("exit:" + c.gameObject->name());
    }
    void OnTriggerEnter(Collider& other) override {
        journal_.push_back("tenter:" + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        journal_.push_back("texit:" + other.gameObject().name());
    }
    ContactPoint firstContact;

  private:
    std::vector<std::string>& journal_;
};

// Moves its object the way the game drives a car: velocity zeroed and the transform moved
// by game code in every fixed step.
class Driver : public Component {
  public:
    Vector3 velocity{0};
    void FixedUpdate() override {
        if (auto* body = gameObject().GetComponent<Rigidbody>()) body->setVelocity(Vector3(0));
        transform().Translate(velocity * Time::fixedDeltaTime(), true);
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() { scene.MakeCurrent(); }
    ~PhysicsTest() override {
        LayerMask::ResetNames();
        Time::Reset();
    }

    GameObject& StaticBox(const std::string& name, const Vector3& position, const Vector3& scale,
                          int layer = 0) {
        GameObject& o = scene.CreateObject(name);
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        o.setLayer(layer);
        o.AddComponent<BoxCollider>();
        return o;
    }
    GameObject& DynamicBox(const std::string& name, const Vector3& position,
                           const Vector3& scale = Vector3(1)) {
        GameObject& o = StaticBox(name, position, scale);
        o.AddComponent<Rigidbody>();
        return o;
    }
    // Runs the fixed steps of `seconds` the way the frame loop does: FixedUpdate, then physics.
    void Run(float seconds) {
        int steps = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < steps; ++i) {
            scene.RunStarts();
            scene.RunFixedUpdate();
            physics.Step(0.02f);
        }
    }

    Scene scene;
    PhysicsWorld physics{scene};
};

}  // namespace engine::testing
