/*
 * Runs the object-tree helpers of Extensions against one small scene. The fixture builds the tree
 * anew for each test, with three nodes sharing the name "target" at different places, so the node
 * that comes back reveals the search order. The later tests change layers, tags, parents and
 * components on that same tree and read the results back through the saved pointers.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/util/Extensions.h"

namespace game {
namespace {

using engine::GameObject;

class Marker : public engine::Component {};

// root
//   a
//     target (deep)
//   b
//     target (shallow under b)
//   target (direct)   <- last child of root
//   effect [Effect]
//     spark
class ExtensionsTest : public ::testing::Test {
  protected:
    // The order of the AddChild calls matters: "a" comes before the direct "target", so a
    // depth-first search meets the deep one first and a search of direct children meets the direct
    // one.
    ExtensionsTest() {
        root = &scene.CreateObject("root");
        a = &root->AddChild("a");
        deep = &a->AddChild("target");
        b = &root->AddChild("b");
        underB = &b->AddChild("target");
        direct = &root->AddChild("target");
        effect = &root->AddChild("effect");
        effect->setTag("Effect");
        spark = &effect->AddChild("spark");
    }
    // Owns the objects that the pointers below refer to, so they are valid only as long as the
    // fixture lives.
    engine::Scene scene;
    GameObject *root, *a, *deep, *b, *underB, *direct, *effect, *spark;
};

TEST_F(ExtensionsTest, FindChildTestsDirectChildrenBeforeDescending) {
    EXPECT_EQ(Extensions::FindChild(*root, "target"), direct);
    EXPECT_EQ(Extensions::FindChild(*root, "b/target"), underB);
    // With a as the third argument the result is the target below a, although root has a direct
    // child of that name.
    EXPECT_EQ(Extensions::FindChild(*root, "target", a), deep);
    EXPECT_EQ(Extensions::FindChild(*root, "spark"), spark);
    EXPECT_EQ(Extensions::FindChild(*root, "root"), nullptr);  // the start node is not tested
    EXPECT_EQ(Extensions::FindChild(*root, "missing"), nullptr);
}

TEST_F(ExtensionsTest, DepthFirstSearchesTestTheNodeBeforeItsChildren) {
    EXPECT_EQ(Extensions::FindRecursively(root->transform(), "target"), &deep->transform());
    EXPECT_EQ(Extensions::FindRecursively(root->transform(), "root"), &root->transform());
    EXPECT_EQ(Extensions::FindRecursivelyLike(root->transform(), "ark"), &spark->transform());
    EXPECT_EQ(Extensions::FindTag(root->transform(), "Effect"), &effect->transform());
    EXPECT_EQ(Extensions::FindTag(root->transform(), "None"), nullptr);
    // With false the text is a name looked for at every depth; with true it is a path from the
    // start node. So "spark" fails with true, since its path would be "effect/spark".
    EXPECT_EQ(Extensions::FindRecursively(*root, "target", false), deep);
    EXPECT_EQ(Extensions::FindRecursively(*root, "b/target", true), underB);
    EXPECT_EQ(Extensions::FindRecursively(*root, "spark", true), nullptr);
    // Only direct children are counted. The empty text matches all four of them, and "t" does not
    // count the targets below a and b.
    EXPECT_EQ(Extensions::FindChildsLike(root->transform(), "").size(), 4u);
    EXPECT_EQ(Extensions::FindChildsLike(root->transform(), "t").size(), 2u);  // target, effect
}

TEST_F(ExtensionsTest, RecursiveSettersSkipEffectsAndExcludedTags) {
    Extensions::SetLayerRecursively(*root, 5, true);
    for (GameObject* o : {root, a, deep, b, underB, direct})
        EXPECT_EQ(o->layer(), 5) << o->name();
    EXPECT_EQ(effect->layer(), 0);
    EXPECT_EQ(spark->layer(), 0);
    // With false the effect subtree is included, which also shows that the 0 above came from the
    // skip.
    Extensions::SetLayerRecursively(*root, 6, false);
    EXPECT_EQ(spark->layer(), 6);
    // A particle system marks an effect as the tag does, with its subtree.
    GameObject& puff = b->AddChild("puff");
    // puff has no "Effect" tag, so only the component can make the pass skip it and its child
    // smoke.
    puff.AddComponent<engine::ParticleSystem>();
    GameObject& smoke = puff.AddChild("smoke");
    Extensions::SetLayerRecursively(*root, 7, true);
    EXPECT_EQ(b->layer(), 7);
    EXPECT_EQ(puff.layer(), 0);
    EXPECT_EQ(smoke.layer(), 0);

    root->setTag("Keep");
    b->setTag("Keep");
    // The tag pass has no rule for effects: spark gets the new tag although its parent is tagged
    // "Effect".
    Extensions::SetTagRecusively(*root, "Road", "Keep");
    EXPECT_EQ(root->tag(), "Keep");
    EXPECT_EQ(b->tag(), "Keep");
    EXPECT_EQ(underB->tag(), "Road");  // children of an excluded node are still visited
    EXPECT_EQ(spark->tag(), "Road");
}

TEST_F(ExtensionsTest, GetOrAddComponentAddsOnlyOnce) {
    Marker& first = Extensions::GetOrAddComponent<Marker>(*a);
    Marker& second = Extensions::GetOrAddComponent<Marker>(*a);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(a->components().size(), 1u);
}

TEST_F(ExtensionsTest, AttachToKeepsTheWorldPlacementUnlessCleared) {
    a->transform().setLocalPosition({10, 0, 0});
    b->transform().setLocalPosition({0, 5, 0});
    // The world position of b is (0, 5, 0) before and after. Its new parent stands at x = 10, so
    // the local x has to become 0 - 10 = -10.
    Extensions::AttachTo(b->transform(), a->transform(), false);
    EXPECT_FLOAT_EQ(b->transform().position().y, 5);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, -10);
    // A scale other than 1 is set first so that the reset to (1, 1, 1) can be seen.
    b->transform().setLocalScale({2, 2, 2});
    Extensions::AttachTo(b->transform(), direct->transform(), true);
    EXPECT_EQ(b->transform().parent(), &direct->transform());
    EXPECT_EQ(b->transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(b->transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(ExtensionsTest, GreyHidesAnImageThroughItsAlphaOnly) {
    auto& image = a->AddComponent<engine::Image>();
    image.setColor({0.2f, 0.4f, 0.6f, 0.5f});
    Extensions::Grey(image, true);
    EXPECT_EQ(image.color(), (engine::Color{0.2f, 0.4f, 0.6f, 0}));
    // Showing the image sets alpha to 1; the 0.5 it had before it was hidden does not come back.
    Extensions::Grey(image, false);
    EXPECT_EQ(image.color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

}  // namespace
}  // namespace game
