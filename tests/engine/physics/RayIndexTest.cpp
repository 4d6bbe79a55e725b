#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/RayIndex.h"

namespace engine {
namespace {

// What a query sees of a ray: every object hit (all) or the closest (ties to the lower id),
// with Bullet's layer-like filter groups and trigger flag. Boxes of their own are worked out
// exactly, as the world's queries do; other shapes go through Bullet's own ray tests.
struct Probe : btCollisionWorld::RayResultCallback {
    struct Hit {
        btScalar fraction;
        btVector3 normal;
    };
    Probe(const btVector3& from, const btVector3& to, int mask, bool triggers, bool all)
        : from(from), to(to), mask(mask), triggers(triggers), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!(proxy->m_collisionFilterGroup & mask)) return false;
        if (!triggers && !o->hasContactResponse()) return false;
        const btCollisionShape* shape = o->getCollisionShape();
        if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY ||
            shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
            return true;
        btScalar fraction;
        btVector3 normal;
        if (RayEntersBox(o->getWorldTransform(),
                         static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from,
                         to, fraction, normal))
            const_cast<Probe*>(this)->Add(o, {fraction, normal});
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
        btVector3 n =
            inWorld ? r.m_hitNormalLocal
                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return Add(r.m_collisionObject, {r.m_hitFraction, n});
    }
    btScalar Add(const btCollisionObject* o, const Hit& hit) {
        if (all) {
            auto [at, added] = hits.try_emplace(o, hit);
            if (!added && hit.fraction < at->second.fraction) at->second = hit;
            return m_closestHitFraction;
        }
        if (hits.empty() || hit.fraction < hits.begin()->second.fraction ||
            (hit.fraction == hits.begin()->second.fraction && Id(o) < Id(hits.begin()->first))) {
            hits = {{o, hit}};
            m_closestHitFraction = std::nextafter(hit.fraction, btScalar(2));
        }
        return m_closestHitFraction;
    }
    static int Id(const btCollisionObject* o) { return o->getUserIndex(); }

    btVector3 from, to;
    int mask;
    bool triggers, all;
    std::map<const btCollisionObject*, Hit> hits;
};

// A world of resting static boxes (turned, stretched, touching in a grid, overlapping), static
// spheres, static triggers, bodies awake and asleep, each on one of four filter groups; every
// object tracked by a RayIndex beside the world.
struct RandomWorld {
    struct Config {
        int boxes;
        int spheres;
        int bodies;
        bool turned;
    };

    explicit RandomWorld(const Config& c, unsigned seed) : random(seed) {
        world.setForceUpdateAllAabbs(false);
        for (int i = 0; i < c.boxes; ++i) {
            btVector3 half(Uniform(0.1f, 4), Uniform(0.05f, 1), Uniform(0.1f, 4));
            btQuaternion turn = btQuaternion::getIdentity();
            if (c.turned && i % 2)
                turn.setEuler(Uniform(-3, 3), Uniform(-0.5f, 0.5f), Uniform(-3, 3));
            btVector3 at(Uniform(-40, 40), Uniform(-5, 5), Uniform(-40, 40));
            if (i % 3 == 0) {  // a grid of unit cubes, face to face
                half.setValue(1, 1, 1);
                turn = btQuaternion::getIdentity();
                at.setValue(btScalar(2 * (i % 9)), 0, btScalar(2 * (i / 9 % 9)));
            }
            AddStatic(std::make_unique<btBoxShape>(half), btTransform(turn, at), i % 7 == 0);
        }
        for (int i = 0; i < c.spheres; ++i)
            AddStatic(std::make_unique<btSphereShape>(Uniform(0.3f, 3)),
                      btTransform(btQuaternion::getIdentity(),
                                  btVector3(Uniform(-30, 30), Uniform(-5, 5), Uniform(-30, 30))),
                      i % 3 == 0);
        for (int i = 0; i < c.bodies; ++i)
            AddBody(i % 3 == 0, i % 4 == 1);
        // Resting proxies pass into the broadphase's fixed set.
        for (int i = 0; i < 4; ++i)
            world.performDiscreteCollisionDetection();
    }
    ~RandomWorld() {
        for (auto& o : objects)
            if (o) world.removeCollisionObject(o.get());
    }

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    int Group() { return 1 << std::uniform_int_distribution<int>(0, 3)(random); }

    void Add(std::unique_ptr<btCollisionObject> o, std::unique_ptr<btCollisionShape> shape) {
        o->setUserIndex(nextId++);
        world.addCollisionObject(o.get(), Group(), btBroadphaseProxy::AllFilter);
        // With Bullet's margin around the bounds, so that its walk offers every box a ray only
        // touches (its bounds test is open on one side), as the index does.
        world.updateSingleAabb(o.get());
        index.Track(o.get());
        objects.push_back(std::move(o));
        shapes.push_back(std::move(shape));
    }
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o->setActivationState(ISLAND_SLEEPING);
        o->setWorldTransform(pose);
        Add(std::move(o), std::move(shape));
    }
    // A body of two boxes; asleep ones rest in the fixed set.
    void AddBody(bool asleep, bool kinematic) {
        auto compound = std::make_unique<btCompoundShape>();
        auto box = std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2));
        compound->addChildShape(btTransform::getIdentity(), box.get());
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)),
                                box.get());
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : 1, nullptr, compound.get());
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic)
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(asleep ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        body->setWorldTransform(
            btTransform(btQuaternion(Uniform(-3, 3), 0, 0),
                        btVector3(Uniform(-30, 30), Uniform(-5, 5), Uniform(-30, 30))));
        Add(std::move(body), std::move(compound));
        boxShapes.push_back(std::move(box));
    }

    // Moves some static boxes, and when `comeAndGo` removes some objects and adds new boxes, as
    // a game would between two queries.
    void Shuffle(bool comeAndGo) {
        for (size_t i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i].get();
            if (!o || o->getInternalType() == btCollisionObject::CO_RIGID_BODY) continue;
            const int roll = std::uniform_int_distribution<int>(0, 9)(random);
            if (roll == 0 && comeAndGo) {
                index.Untrack(o);
                world.removeCollisionObject(o);
                objects[i].reset();
            } else if (roll <= 2) {
                btTransform pose = o->getWorldTransform();
                pose.getOrigin() += btVector3(Uniform(-3, 3), Uniform(-1, 1), Uniform(-3, 3));
                o->setWorldTransform(pose);
                world.updateSingleAabb(o);
                index.Moved(o);
            }
        }
        for (int i = 0; i < (comeAndGo ? 5 : 0); ++i)
            AddStatic(std::make_unique<btBoxShape>(btVector3(2, 0.5f, 2)),
                      btTransform(btQuaternion::getIdentity(),
                                  btVector3(Uniform(-20, 20), Uniform(-3, 3), Uniform(-20, 20))),
                      false);
    }

    // Rays of every kind: short and long in any direction, straight down from high above,
    // from inside a box, and along the faces of the grid.
    std::pair<btVector3, btVector3> Ray(int i) {
        btVector3 from(Uniform(-45, 45), Uniform(-8, 8), Uniform(-45, 45));
        btVector3 dir(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        if (dir.length2() < 1e-4f) dir.setValue(1, 0, 0);
        dir.normalize();
        switch (i % 5) {
            case 0:
                return {from, from + dir * Uniform(0.5f, 5)};
            case 1:
                return {from, from + dir * Uniform(50, 500)};
            case 2:
                from.setY(100);
                return {from, from - btVector3(0, 500, 0)};
            case 3: {
                const btCollisionObject* o = objects[i % objects.size()].get();
                if (o) from = o->getWorldTransform().getOrigin();
                return {from, from + dir * 30};
            }
            default: {
                const btScalar face = btScalar(2 * (i % 8) + 1);
                return {btVector3(face, Uniform(-2, 2), -5), btVector3(face, Uniform(-2, 2), 25)};
            }
        }
    }

    std::mt19937 random;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    RayIndex index;
    std::vector<std::unique_ptr<btCollisionShape>> shapes, boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    int nextId = 0;
};

void ExpectSameHits(const Probe& expected, const Probe& got, const std::string& what) {
    ASSERT_EQ(expected.hits.size(), got.hits.size()) << what;
    for (const auto& [object, hit] : expected.hits) {
        auto at = got.hits.find(object);
        ASSERT_NE(at, got.hits.end()) << what << " object " << object->getUserIndex();
        EXPECT_EQ(at->second.fraction, hit.fraction) << what;
        EXPECT_EQ(at->second.normal, hit.normal) << what;
    }
}

TEST(RayIndexTest, FindsWhatBulletsRayTestFindsInRandomWorlds) {
    const RandomWorld::Config configs[] = {
        {100, 0, 0, false}, {100, 6, 4, true}, {600, 10, 8, true}, {3000, 20, 12, true}};
    unsigned seed = 1;
    for (const auto& c : configs) {
        RandomWorld w(c, seed++);
        int hits = 0;
        for (int round = 0; round < 3; ++round) {
            // The second round asks before the broadphase has settled what came and moved; the
            // third moves boxes of a settled world (the tree is refitted, not rebuilt).
            if (round == 1) w.Shuffle(true);
            if (round == 2) {
                for (int i = 0; i < 3; ++i)
                    w.world.performDiscreteCollisionDetection();
                w.Shuffle(false);
            }
            for (int i = 0; i < 300; ++i) {
                auto [from, to] = w.Ray(i);
                const int mask = i % 4 == 0 ? btBroadphaseProxy::AllFilter : (i % 13) | 1;
                const bool triggers = i % 3 != 0;
                const std::string what = "boxes " + std::to_string(c.boxes) + " round " +
                                         std::to_string(round) + " ray " + std::to_string(i);
                for (bool all : {true, false}) {
                    Probe expected(from, to, mask, triggers, all),
                        got(from, to, mask, triggers, all);
                    w.world.rayTest(from, to, expected);
                    w.index.Cast(w.broadphase, from, to, got);
                    ExpectSameHits(expected, got, what + (all ? " all" : " closest"));
                    hits += static_cast<int>(expected.hits.size());
                }
            }
        }
        EXPECT_GT(hits, 300) << "the rays should hit something";
    }
}

TEST(RayIndexTest, RaysWithNoLengthOrNoNumberFindNothing) {
    RandomWorld w({50, 2, 2, false}, 7);
    const btVector3 at(0, 0, 0);  // inside a cube of the grid
    const btScalar nan = std::nan("");
    for (const auto& [from, to] : {std::pair{at, at}, std::pair{btVector3(nan, 0, 0), at},
                                   std::pair{at, btVector3(0, nan, 0)}}) {
        Probe got(from, to, btBroadphaseProxy::AllFilter, true, true);
        w.index.Cast(w.broadphase, from, to, got);
        EXPECT_TRUE(got.hits.empty());
    }
}

// The unrotated boxes' short way must give the long way's answer to the bit: boxes and rays on
// a coarse grid, so that rays start on faces, graze edges and corners, run inside face planes,
// and have parts of zero (of either sign), besides plain ones, far ones and rays too long.
TEST(RayIndexTest, UnrotatedBoxesGiveTheRotatedTestsAnswerToTheBit) {
    std::mt19937 random(11);
    auto grid = [&](int steps, float unit) {
        return std::uniform_int_distribution<int>(-steps, steps)(random) * unit;
    };
    auto point = [&](int steps, float unit) {
        return btVector3(grid(steps, unit), grid(steps, unit), grid(steps, unit));
    };
    struct Box {
        btVector3 at, half;
    };
    const Box boxes[] = {{{0, 0, 0}, {1, 1, 1}},
                         {{0, 0, 0}, {2, 0.5f, 7.5f}},
                         {{3, -1, 2}, {0.25f, 4, 1}},
                         {{-0.f, -0.f, -0.f}, {1, 1, 1}},
                         {{90000, 5, -70000}, {2, 0.5f, 7.5f}},
                         {{0, 0, 0}, {1e-3f, 1, 1}},
                         {{0, 0, 0}, {0, 1, 1}}};
    int hits = 0, cases = 0;
    for (const Box& box : boxes) {
        const btTransform pose(btMatrix3x3::getIdentity(), box.at);
        for (int i = 0; i < 4000; ++i) {
            btVector3 from = box.at + point(4, 0.5f), to = box.at + point(4, 0.5f);
            if (i % 4 == 1) to = from + btVector3(0, -500, 0);  // the car's ray
            if (i % 4 == 2) to = from + point(2, 0.5f) * 1e5f;
            if (i % 8 == 3) from = btVector3(-from.x() * 0, from.y(), -0.f);
            btScalar f1 = -7, f2 = -7;
            btVector3 n1(9, 9, 9), n2(9, 9, 9);
            const bool got = RayEntersBox(pose, box.half, from, to, f1, n1);
            const bool expected = RayEntersRotatedBox(pose, box.half, from, to, f2, n2);
            ++cases;
            ASSERT_EQ(expected, got) << "case " << cases;
            if (!got) continue;
            ++hits;
            ASSERT_EQ(std::signbit(f2), std::signbit(f1)) << "case " << cases;
            ASSERT_EQ(f2, f1) << "case " << cases;
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(n2[k], n1[k]) << "case " << cases;
                ASSERT_EQ(std::signbit(n2[k]), std::signbit(n1[k])) << "case " << cases;
            }
        }
    }
    EXPECT_GT(hits, 1000) << "the rays should hit the boxes";
}

}  // namespace
}  // namespace engine
