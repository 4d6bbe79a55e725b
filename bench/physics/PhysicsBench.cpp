// One fixed step of a race: a streamed road of 750 static, scaled box pieces under unit and
// group objects, 11 cars driven by game code (velocity zeroed, transform moved, snapped to
// the road by a ray cast down against the road layer), then the physics step with contacts.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/physics/Colliders.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kRoadLayer = 8;

// The car's part of a fixed step: velocity zeroed, moved on, snapped to the road below.
class BenchCar : public Component {
  public:
    int roadNum = 0;
    float speed = 12;
    int roadMask = 0;
    Rigidbody* body = nullptr;
    void Drive() {
        if (!body) body = gameObject().GetComponent<Rigidbody>();
        body->setVelocity(Vector3(0));
        transform().Translate(Vector3(speed * 0.02f, 0, 0), true);
        Vector3 p = transform().position();
        RaycastHit hit;
        if (Physics::Raycast(p + Vector3(0, 1, 0), Vector3(0, -1, 0), hit, 500, roadMask))
            transform().setPosition(Vector3(p.x, hit.point.y, p.z));
    }
    void OnCollisionEnter(const Collision&) override { ++roadNum; }
    void OnCollisionExit(const Collision&) override { --roadNum; }
};

struct Race {
    Scene scene;
    PhysicsWorld physics{scene};
    std::vector<GameObject*> cars;

    Race() {
        scene.MakeCurrent();
        LayerMask::SetLayerName(kRoadLayer, "Road");
        // Three units of 250 pieces, 25 groups each, pieces 4 long and 15 wide.
        for (int u = 0; u < 3; ++u) {
            GameObject& unit = scene.CreateObject("Unit");
            unit.transform().setPosition(Vector3(u * 1000.0f, 0, 0));
            for (int g = 0; g < 25; ++g) {
                GameObject& group = scene.CreateObject("Group", &unit.transform());
                group.transform().setLocalPosition(Vector3(g * 40.0f, 0, 0));
                for (int i = 0; i < 10; ++i) {
                    GameObject& piece = scene.CreateObject("Piece", &group.transform());
                    piece.transform().setLocalPosition(Vector3(i * 4.0f, -0.5f, 0));
                    piece.transform().setLocalScale(Vector3(4.0f / 12, 1, 15.0f / 12));
                    piece.setLayer(kRoadLayer);
                    piece.AddComponent<BoxCollider>().setSize(Vector3(12, 1, 12));
                }
            }
        }
        for (int c = 0; c < 11; ++c) {
            GameObject& car = scene.CreateObject("CarParent");
            car.AddComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeRotationY);
            GameObject& model = scene.CreateObject("Model", &car.transform());
            model.AddComponent<BoxCollider>().setSize(Vector3(2, 0.6f, 1));
            model.transform().setLocalPosition(Vector3(0, 0.3f, 0));
            auto& drive = car.AddComponent<BenchCar>();
            drive.roadMask = LayerMask::GetMask({"Road"});
            drive.speed = 10 + c;
            cars.push_back(&car);
        }
        PlaceCars();
        for (int i = 0; i < 10; ++i)
            Step();
    }
    void PlaceCars() {
        for (size_t c = 0; c < cars.size(); ++c)
            cars[c]->transform().setPosition(Vector3(4.0f * (c / 3), 0, -5.0f + 5.0f * (c % 3)));
    }
    void Step() {
        for (GameObject* car : cars)
            car->GetComponent<BenchCar>()->Drive();
        physics.Step(0.02f);
    }
};

// The physics step with the cars' own work (moves and ray casts): the figure to keep low.
void BM_RaceFixedStep(benchmark::State& state) {
    Race race;
    int steps = 0;
    for (auto _ : state) {
        race.Step();
        if (++steps == 5000) {  // back to the start before the leaders run out of road
            steps = 0;
            race.PlaceCars();
        }
    }
    benchmark::DoNotOptimize(race.cars.front()->GetComponent<BenchCar>()->roadNum);
}
double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
BENCHMARK(BM_RaceFixedStep)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// The ray casts alone: one down from each car against the road layer.
void BM_RaceRays(benchmark::State& state) {
    Race race;
    const int mask = LayerMask::GetMask({"Road"});
    for (auto _ : state) {
        for (GameObject* car : race.cars) {
            RaycastHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(
                car->transform().position() + Vector3(0, 1, 0), Vector3(0, -1, 0), hit, 500, mask));
        }
    }
}
BENCHMARK(BM_RaceRays)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// A streamed unit of 250 scaled boxes joining the world, then leaving it.
void BM_StreamUnit(benchmark::State& state) {
    Race race;
    for (auto _ : state) {
        GameObject& unit = race.scene.CreateObject("Unit");
        unit.transform().setPosition(Vector3(3000, 0, 0));
        for (int i = 0; i < 250; ++i) {
            GameObject& piece = race.scene.CreateObject("Piece", &unit.transform());
            piece.transform().setLocalPosition(Vector3(i * 4.0f, -0.5f, 0));
            piece.transform().setLocalScale(Vector3(4.0f / 12, 1, 15.0f / 12));
            piece.AddComponent<BoxCollider>().setSize(Vector3(12, 1, 12));
        }
        race.physics.SyncTransforms();
        race.scene.DestroyImmediate(unit);
    }
}
BENCHMARK(BM_StreamUnit)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// Looking for static colliders that game code moved (none did).
void BM_RaceStaticSync(benchmark::State& state) {
    Race race;
    for (auto _ : state)
        race.physics.SyncTransforms();
}
BENCHMARK(BM_RaceStaticSync)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

}  // namespace
}  // namespace engine
