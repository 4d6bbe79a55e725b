#pragma once

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/track/scene/RoadsideDresser.h"

namespace game {

// Spectrum bars along the roadside. Bars are placed one by one (AddPointLeft, AddPointRight);
// every frame a random run of them near the car jumps to the loudness of the music's spectrum
// and sinks back. The road builder hands it its edge segments, which it accepts and drops, so
// in this game it places no bars of its own and shows nothing unless fed bars.
class MusicEff : public engine::Component, public RoadsideDresser {
  public:
    // Set from the bar list every frame.
    int PointNum = 128;
    // The lit run covers ShowLength + 0..9 bars on either side of its centre.
    int ShowLength = 10;
    // Declared for the scene; nothing reads them.
    float radius = 1;
    float cd = 0;
    float tempScale = 0;
    engine::Ref<engine::GameObject> tempTransform;
    engine::Ref<engine::Camera> camera;
    // Gain of the spectrum.
    float power = 1;
    std::vector<engine::Ref<engine::GameObject>> PointList;
    // Start and half length of the run lit in the current frame.
    int StartPoint = 0;
    int EFLength = 0;
    // The player's car: only bars nearer than kReach to it light up (none without a car).
    engine::Ref<engine::GameObject> carTransform;
    // Bar templates (resource paths) of the left and right roadside.
    std::string musicPrefabLeft;
    std::string musicPrefabRight;

    static constexpr float kReach = 50;

    void AddPointLeftDir0(const engine::Vector3&, const engine::Vector3&) override {}
    void AddPointRightDir0(const engine::Vector3&, const engine::Vector3&) override {}
    void AddPointLeftDir1(const engine::Vector3&, const engine::Vector3&) override {}
    void AddPointRightDir1(const engine::Vector3&, const engine::Vector3&) override {}

    // A left bar 5 units beyond `point` along the world's forward, a right bar at `point`;
    // each becomes a child of this object placed there and goes to the end of PointList.
    void AddPointLeft(const engine::Vector3& point);
    void AddPointRight(const engine::Vector3& point);

    // Lights a run of bars from the spectrum; nothing while PointList is empty.
    void Update() override;

    // Stops the tweens of, and destroys, every listed bar that still exists; empties the list.
    void ClearAll();

  private:
    void AddBar(const std::string& path, const engine::Vector3& at);
};

}  // namespace game
