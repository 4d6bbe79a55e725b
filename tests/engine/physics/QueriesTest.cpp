/*
 * Casts rays and sphere overlaps into small scenes and checks which colliders are found, at what
 * point and distance, and in what order. The Physics calls take no world argument; they answer for
 * the scene that the fixture made current. Most expected values follow from a box's centre plus or
 * minus half its scaled size, with rays aimed just inside and just outside a face. Transforms
 * changed by game code after a collider is in place are brought to the queries by a physics step
 * or by SyncTransforms, so the tests call one of these before casting again.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/base/Log.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class QueriesTest : public PhysicsTest {
  protected:
    // Layer names are shared by the whole process. The base fixture's destructor resets them, so
    // these two do not leak into other tests.
    QueriesTest() {
        LayerMask::SetLayerName(8, "Road");
        LayerMask::SetLayerName(9, "Wall");
    }
};

TEST_F(QueriesTest, RayPassesMaskedOutLayersToTheColliderBehind) {
    GameObject& wall = StaticBox("Wall", Vector3(0, 0, 5), Vector3(4, 4, 1), 9);
    GameObject& road = StaticBox("Road", Vector3(0, 0, 10), Vector3(4, 4, 1), 8);
    const Vector3 origin(0.5f, 0.25f, 0);
    const Vector3 forward(0, 0, 1);

    RaycastHit hit;
    // The wall's near face is at z = 4.5 and the road's at 10 - 0.5 = 9.5. With only Road in the
    // mask the ray has to go on through the wall, not stop at it and report a miss.
    ASSERT_TRUE(Physics::Raycast(origin, forward, hit, 100, LayerMask::GetMask({"Road"})));
    EXPECT_EQ(hit.collider, road.GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), &road.transform());

    ASSERT_TRUE(Physics::Raycast(origin, forward, hit));
    EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
    // Half a unit short of the road's face at 9.5, and the nearer wall is masked out.
    EXPECT_FALSE(Physics::Raycast(origin, forward, hit, 9.0f, LayerMask::GetMask({"Road"})));
    EXPECT_FALSE(Physics::Raycast(origin, -forward, hit));

    auto all = Physics::RaycastAll(origin, forward);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, wall.GetComponent<Collider>());
    EXPECT_EQ(all[1].collider, road.GetComponent<Collider>());
    EXPECT_NEAR(all[0].distance, 4.5f, 1e-3f);
}

TEST_F(QueriesTest, RayReportsTheHitCollidersBody) {
    GameObject& car = scene.CreateObject("CarParent");
    car.transform().setPosition(Vector3(0, 0, 5));
    auto& body = car.AddComponent<Rigidbody>();
    GameObject& model = scene.CreateObject("Model", &car.transform());
    model.transform().setLocalPosition(Vector3(0, 0, 1));
    auto& collider = model.AddComponent<BoxCollider>();

    RaycastHit hit;
    // The child sits at z = 5 + 1 = 6, so its near face is at 5.5. The hit names the child's
    // collider, but its transform is that of the parent, which carries the body. No step has run
    // yet: new colliders can be found at once.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_EQ(hit.rigidbody(), &body);
    EXPECT_EQ(hit.transform(), &car.transform());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(QueriesTest, BoxesFollowNonUniformScaleAndMovesByGameCode) {
    GameObject& piece = StaticBox("Piece", Vector3(0), Vector3(4, 1, 2));
    piece.GetComponent<BoxCollider>()->setCenter(Vector3(0.25f, 0, 0));  // scaled: +1 in x
    // The centre offset of 0.25 times the scale of 4 shifts the box by 1, so it covers x from -1
    // to 3 and z from -1 to 1. The rays pass 0.1 to either side of these faces.
    struct Case {
        float x, z;
        bool hit;
    } cases[] = {{2.9f, 0, true},   {3.1f, 0, false}, {-0.9f, 0, true},
                 {-1.1f, 0, false}, {0, 0.9f, true},  {0, 1.1f, false}};
    RaycastHit hit;
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::Raycast(Vector3(c.x, 5, c.z), Vector3(0, -1, 0), hit), c.hit)
            << c.x << "," << c.z;
    }
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    // Moved and turned by game code (local +x now points along -z): seen from the next step.
    piece.transform().setPosition(Vector3(0, 2, 10));
    piece.transform().setRotation(math::Euler(0, 90, 0));
    Run(0.02f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
    // After the turn the box's length of 4 lies along z and its centre offset of 1 points to -z.
    // It covers z from 10 - 1 - 2 = 7 to 11 and x from -1 to 1, with its top at 2.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 7.1f), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 6.9f), Vector3(0, -1, 0), hit));
    EXPECT_TRUE(Physics::Raycast(Vector3(0.9f, 5, 10.9f), Vector3(0, -1, 0), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(1.1f, 5, 10), Vector3(0, -1, 0), hit));
}

// Rays between changes of one frame: static colliders switched off, destroyed, switched on,
// turned into triggers or moved are seen by the next ray (a move once transforms are synced).
TEST_F(QueriesTest, RaysSeeStaticsChangedBetweenThemAtOnce) {
    GameObject& top = StaticBox("Top", Vector3(0, 4, 0), Vector3(2, 1, 2));
    GameObject& middle = StaticBox("Middle", Vector3(0, 2, 0), Vector3(2, 1, 2));
    GameObject& bottom = StaticBox("Bottom", Vector3(0, 0, 0), Vector3(2, 1, 2));
    // Names the first collider under a fixed point that lies within all three stacked boxes, so
    // each change to the stack shows up as a different name.
    auto below = [&](QueryTriggers triggers = QueryTriggers::Collide) -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(0.5f, 10, 0.5f), Vector3(0, -1, 0), hit, 20,
                              LayerMask::kDefaultRaycastLayers, triggers))
            return "none";
        return hit.collider->gameObject().name();
    };
    EXPECT_EQ(below(), "Top");
    top.SetActive(false);
    EXPECT_EQ(below(), "Middle");
    middle.GetComponent<BoxCollider>()->setIsTrigger(true);
    EXPECT_EQ(below(), "Middle");
    EXPECT_EQ(below(QueryTriggers::Ignore), "Bottom");
    scene.DestroyImmediate(middle);
    EXPECT_EQ(below(), "Bottom");
    top.SetActive(true);
    EXPECT_EQ(below(), "Top");
    top.transform().setPosition(Vector3(10, 4, 0));
    physics.SyncTransforms();
    EXPECT_EQ(below(), "Bottom");
    // Bottom's top goes to -3 + 0.5 = -2.5, the height the ray must report. Its new centre is also
    // within the column from which the last ray starts.
    bottom.transform().setPosition(Vector3(0.5f, -3, 0));
    physics.SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 10, 0.5f), Vector3(0, -1, 0), hit));
    EXPECT_FLOAT_EQ(hit.point.y, -2.5f);
    // From inside a box a ray sees only what lies beyond it.
    GameObject& floor = StaticBox("Floor", Vector3(0, -10, 0), Vector3(20, 1, 20));
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, -3, 0.5f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, floor.GetComponent<Collider>());
}

// Road pieces overlap with level tops: a ray down through both hits them at the same share,
// and the collider made first is the hit, in whatever order they came into the world.
TEST_F(QueriesTest, OfHitsAtTheSameShareTheFirstMadeColliderWins) {
    std::vector<Collider*> made;
    for (int i = 0; i < 40; ++i) {
        // 7 and 40 share no factor, so each x from 0 to 39 comes up exactly once, in the order 0,
        // 7, 14, 21, 28, 35, 2 and so on.
        const float x = static_cast<float>((i * 7) % 40);  // not in the order of creation
        made.push_back(
            StaticBox("Piece", Vector3(x, 0, 0), Vector3(2, 1, 4)).GetComponent<Collider>());
    }
    for (int i = 0; i < 40; ++i) {
        // A piece reaches 1 to either side of its x, so the ray at i + 0.5 meets pieces i and i +
        // 1. At i = 39 there is no next piece and only one is hit.
        const Vector3 origin(static_cast<float>(i) + 0.5f, 5, 0.25f);  // two pieces below
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(origin, Vector3(0, -1, 0), hit));
        auto all = Physics::RaycastAll(origin, Vector3(0, -1, 0));
        ASSERT_GE(all.size(), 1u);
        EXPECT_EQ(hit.collider, all.front().collider);
        EXPECT_EQ(hit.point, all.front().point);
        for (const RaycastHit& other : all) {
            // Compared exactly on purpose: the rule about the first made collider holds for true
            // ties, not for hits that are merely close.
            if (other.distance == hit.distance) {
                EXPECT_LE(hit.collider->sequence(), other.collider->sequence());
            }
        }
        if (i > 0 && i < 39) {
            ASSERT_EQ(all.size(), 2u) << i;
        }
    }
}

// A ray that runs in the plane of a face touches the box, on whichever side the face is.
TEST_F(QueriesTest, RaysInThePlaneOfAFaceTouchTheBoxOnEitherSide) {
    StaticBox("Box", Vector3(0), Vector3(2, 1, 2));
    RaycastHit hit;
    // One origin in the plane of each side face, x = 1, x = -1, z = 1 and z = -1, so that neither
    // the lower nor the upper bound may be treated as open.
    for (Vector3 origin :
         {Vector3(1, 5, 0), Vector3(-1, 5, 0), Vector3(0, 5, 1), Vector3(0, 5, -1)}) {
        ASSERT_TRUE(Physics::Raycast(origin, Vector3(0, -1, 0), hit))
            << origin.x << "," << origin.z;
        EXPECT_EQ(hit.point.y, 0.5f);
    }
    EXPECT_FALSE(Physics::Raycast(Vector3(1.01f, 5, 0), Vector3(0, -1, 0), hit));
}

TEST_F(QueriesTest, RaysOfNoLengthOrFromNowhereFindNothing) {
    StaticBox("Box", Vector3(0), Vector3(4));
    RaycastHit hit;
    // The origin is inside the box, and the length is positive but vanishingly small, so a plain
    // test for zero or less would not catch it.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 1.9f, 0), Vector3(0, -1, 0), hit, 1e-30f));
    const float nan = std::nanf("");
    // Comparisons with NaN are false, so a range check can let it slip by. It is tried in the
    // origin, the direction and the length in turn.
    EXPECT_FALSE(Physics::Raycast(Vector3(nan, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, nan, 0), hit));
    EXPECT_TRUE(Physics::RaycastAll(Vector3(0, 5, nan), Vector3(0, -1, 0)).empty());
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, nan));
}

TEST_F(QueriesTest, RayHitsAMeshColliderOnItsTriangles) {
    // A unit square facing +y, scaled and turned by its object.
    GameObject& cake = scene.CreateObject("Cake");
    cake.setTag("Cake");
    cake.transform().setPosition(Vector3(0, 1, 0));
    cake.transform().setLocalScale(Vector3(4, 1, 4));
    auto& mesh = cake.AddComponent<MeshCollider>();
    // Scaled by 4, the square covers x and z from -2 to 2 at y = 1. Both triangles are wound to
    // face up.
    mesh.setMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}},
                 {0, 2, 1, 0, 3, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1.5f, 10, -1.5f), Vector3(0, -1, 0), hit, 50));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_TRUE(hit.collider->gameObject().CompareTag("Cake"));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Vector3(2.1f, 10, 0), Vector3(0, -1, 0), hit, 50));
    // The square is 9 below the origin, beyond the length of 8.5.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit, 8.5f));

    // The turntable tips it 90 degrees about z: the square now stands in the y-z plane.
    cake.transform().setRotation(math::Euler(0, 0, 90));
    physics.SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3(1.5f, 10, -1.5f), Vector3(0, -1, 0), hit, 50));
    // Upright, the square stands at x = 0 and covers y from 1 - 2 = -1 to 3 and z from -2 to 2, so
    // only a ray along x can meet its surface.
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 1.5f, 1.5f), Vector3(1, 0, 0), hit, 50));
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-4f);
}

TEST_F(QueriesTest, BadMeshesAreLoggedAndTheirGoodTrianglesKept) {
    LogCapture log;
    GameObject& o = scene.CreateObject("Broken");
    auto& mesh = o.AddComponent<MeshCollider>();
    // There are three vertices, so the 7 in the second triangle names none and that triangle is
    // dropped. The first covers the half where x is greater than z: the ray at (0.5, -0.5) hits it
    // and the one at (-0.5, 0.5) finds nothing.
    mesh.setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 2, 1, 0, 7, 2});
    GameObject& empty = scene.CreateObject("Empty");
    empty.AddComponent<MeshCollider>().setMesh({}, {});

    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(0.5f, 5, -0.5f), Vector3(0, -1, 0), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(-0.5f, 5, 0.5f), Vector3(0, -1, 0), hit));
    EXPECT_TRUE(log.Contains("bad vertex numbers"));
    EXPECT_TRUE(log.Contains("has no triangles"));
}

TEST_F(QueriesTest, OverlapSphereFindsCollidersOnTheMaskedLayers) {
    GameObject& near = StaticBox("Near", Vector3(1.2f, 0, 0), Vector3(1), 8);
    GameObject& far = StaticBox("Far", Vector3(3, 0, 0), Vector3(1), 8);
    GameObject& wall = StaticBox("Wall", Vector3(-1.2f, 0, 0), Vector3(1), 9);
    GameObject& blob = scene.CreateObject("Blob");
    blob.transform().setPosition(Vector3(0, 0.5f, 0));
    blob.AddComponent<SphereCollider>().setIsTrigger(true);
    blob.setLayer(8);
    auto* nearCollider = near.GetComponent<Collider>();
    auto* wallCollider = wall.GetComponent<Collider>();
    auto* blobCollider = blob.GetComponent<Collider>();
    (void)far;

    // Near and Wall begin 0.7 from the origin and Far only at 2.5, so the radius of 1 reaches the
    // first two and the blob. ElementsAre also fixes the order, which here is the order in which
    // the colliders were made.
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0), 1.0f),
                ElementsAre(nearCollider, wallCollider, blobCollider));
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0), 1.0f, LayerMask::GetMask({"Road"})),
                ElementsAre(nearCollider, blobCollider));
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0), 1.0f, LayerMask::GetMask({"Road"}),
                                       QueryTriggers::Ignore),
                ElementsAre(nearCollider));
    // The wall's face is 0.7 away, out of reach of a radius of 0.3.
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0), 0.3f, LayerMask::GetMask({"Wall"})), IsEmpty());
}

TEST_F(QueriesTest, QueriesWithBadArgumentsFindNothing) {
    StaticBox("Box", Vector3(0), Vector3(1));
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, -1));
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0), -1), IsEmpty());
    EXPECT_TRUE(log.Contains("OverlapSphere"));
    // An unbounded ray still hits.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -2, 0), hit));
    // The top is at 0.5, so 4.5 is the distance in world units. A direction of length 2 must not
    // halve it.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(QueriesTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Road"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Wall");
    LogCapture log;
    // The unknown name adds no bit and does not spoil the others.
    EXPECT_EQ(LayerMask::GetMask({"Road", "Wall", "Nowhere"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask({"Nowhere"}), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // an unknown name is reported once
    // A mask asked for again follows a name that moved to another layer, or came or went.
    EXPECT_EQ(LayerMask::GetMask({"Road"}), 1 << 8);
    LayerMask::SetLayerName(8, "");
    // Road moves from bit 8 to bit 10 after its mask was already asked for, so a remembered answer
    // of 1 << 8 would now be wrong.
    LayerMask::SetLayerName(10, "Road");
    EXPECT_EQ(LayerMask::GetMask({"Road"}), 1 << 10);
    EXPECT_EQ(LayerMask::GetMask({"Road", "Wall"}), (1 << 10) | (1 << 9));
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::GetMask({"Road", "Wall"}), 0);
}

}  // namespace
}  // namespace engine::testing
