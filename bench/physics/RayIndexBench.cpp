// Rays against resting static boxes, three ways: through Bullet's broadphase (its ray walk,
// boxes worked out exactly in the callback), through the world's own index of static boxes,
// and by testing every box's bounds in a flat array. Boxes lie like a road (pieces along a
// winding line, at a few heights) or scattered through a volume; rays are the car's (straight
// down, 500 long), short ones, or long ones in any direction.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/physics/RayIndex.h"

namespace engine {
namespace {

// Times one ray per iteration against a fixed set of boxes. Each case builds a Field, which
// registers the same boxes with a Bullet world, a RayIndex and a flat list of bounds and prepares
// 64 rays. Run then cycles through those rays, passing a fresh Closest to the chosen way. Run
// casts a benchmark argument straight to this enum, so the order of its values must match the 0,
// 1, 2 listed in Args.
enum class Rays { Down, Short, Long };

// Keeps the closest box hit, as the world's queries do.
struct Closest : btCollisionWorld::RayResultCallback {
    Closest(const btVector3& from, const btVector3& to) : from(from), to(to) {}
    // Does the exact box test itself and returns false, so Bullet skips its own shape test. Bullet
    // declares this method const, hence the cast to lower the fraction; that is legal because
    // Run's object is not const.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btScalar f;
        btVector3 n;
        if (RayEntersBox(
                o->getWorldTransform(),
                static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin(),
                from, to, f, n) &&
            f < m_closestHitFraction)
            const_cast<Closest*>(this)->m_closestHitFraction = f;
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
    btVector3 from, to;
};

struct Field {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    // Takes the addresses of the members above, so it must stay declared after them.
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btBoxShape piece{btVector3(2, 0.5f, 7.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    std::vector<BoxTree::Aabb> bounds;
    RayIndex index;
    std::vector<std::pair<btVector3, btVector3>> rays;

    Field(int n, bool road, Rays kind) {
        // With this off, Bullet refreshes bounds of active objects only, so the sleeping boxes
        // cost nothing in a detection pass.
        world.setForceUpdateAllAabbs(false);
        // The fixed seed gives the three benchmarks the same boxes and rays for the same
        // arguments.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(0, 1);
        btVector3 at(0, 0, 0);
        float heading = 0;
        for (int i = 0; i < n; ++i) {
            btQuaternion turn(heading, 0, 0);
            if (road) {
                at += btMatrix3x3(turn) * btVector3(0, 0, 4);
                // Takes effect from the next piece, since turn is already made. Centres are 4
                // apart but pieces are 15 long, so neighbours overlap.
                if (i % 40 == 0) heading += unit(random) - 0.5f;
                // Height steps 0, 2, 4 every 100 pieces: piece 250 gives 250 / 100 % 3 = 2, so
                // height 4, and piece 300 is back at 0.
                at.setY(static_cast<float>(i / 100 % 3) * 2);
            } else {
                at.setValue(unit(random) * 800 - 400, unit(random) * 40, unit(random) * 800 - 400);
                turn.setEuler(unit(random) * 6, unit(random), unit(random) * 6);
            }
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&piece);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->setActivationState(ISLAND_SLEEPING);
            o->setWorldTransform(btTransform(turn, at));
            // Bullet computes the bounds for its broadphase here, so shape and transform must be
            // set first.
            world.addCollisionObject(o.get());
            index.Track(o.get());
            BoxTree::Aabb b;
            piece.getAabb(o->getWorldTransform(), b.min, b.max);
            bounds.push_back(b);
            boxes.push_back(std::move(o));
        }
        // Repeated passes let Bullet's broadphase move the resting boxes from its dynamic tree to
        // its fixed one before timing starts.
        for (int i = 0; i < 4; ++i)
            world.performDiscreteCollisionDetection();
        for (int i = 0; i < 64; ++i) {
            btVector3 from = boxes[random() % n]->getWorldTransform().getOrigin() +
                             btVector3(unit(random) * 4 - 2, 1, unit(random) * 4 - 2);
            // Drawn even for Down, so all three kinds use the same 64 starting points.
            btVector3 dir(unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f);
            dir.normalize();
            switch (kind) {
                case Rays::Down:
                    rays.push_back({from, from - btVector3(0, 500, 0)});
                    break;
                case Rays::Short:
                    rays.push_back({from, from + dir * 5});
                    break;
                case Rays::Long:
                    rays.push_back({from, from + dir * 500});
                    break;
            }
        }
    }
};

void Run(benchmark::State& state, int way) {
    Field f(static_cast<int>(state.range(0)), state.range(1) == 0,
            static_cast<Rays>(state.range(2)));
    size_t r = 0;
    for (auto _ : state) {
        const auto& [from, to] = f.rays[r++ % f.rays.size()];
        // A new callback per ray starts again at fraction 1; a reused one would keep the previous
        // ray's hit.
        Closest cb(from, to);
        if (way == 0) {
            f.world.rayTest(from, to, cb);
        } else if (way == 1) {
            f.index.Cast(f.broadphase, from, to, cb);
        } else {
            const btVector3 d = to - from;
            for (size_t i = 0; i < f.bounds.size(); ++i) {
                // Clips the ray to the box axis by axis, within 0 to 1. From height 10 going 500
                // down, bounds of 0 to 1 give 0.02 and 0.018, swapped to enter at 0.018 and exit
                // at 0.02.
                btScalar enter = 0, exit = 1;
                for (int a = 0; a < 3; ++a) {
                    // Stands in for infinity: on an axis the ray does not move along, a start
                    // between the bounds leaves the range open, and one outside pushes it past 0
                    // or 1.
                    const btScalar inv = d[a] == 0 ? btScalar(1e30f) : 1 / d[a];
                    btScalar t1 = (f.bounds[i].min[a] - from[a]) * inv;
                    btScalar t2 = (f.bounds[i].max[a] - from[a]) * inv;
                    if (t1 > t2) std::swap(t1, t2);
                    enter = std::max(enter, t1);
                    exit = std::min(exit, t2);
                }
                // The bounds of a turned box are larger than the box, so a pass here still needs
                // the exact test.
                if (enter <= exit) cb.needsCollision(f.boxes[i]->getBroadphaseHandle());
            }
        }
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
    }
}

void Args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"boxes", "scattered", "rays"});
    for (int n : {100, 500, 1000, 5000})
        for (int scattered : {0, 1})
            for (int rays : {0, 1, 2})
                b->Args({n, scattered, rays});
}

void BM_RayBullet(benchmark::State& s) {
    Run(s, 0);
}
void BM_RayIndex(benchmark::State& s) {
    Run(s, 1);
}
void BM_RayFlat(benchmark::State& s) {
    Run(s, 2);
}
BENCHMARK(BM_RayBullet)->Apply(Args)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RayIndex)->Apply(Args)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RayFlat)->Apply(Args)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace engine
