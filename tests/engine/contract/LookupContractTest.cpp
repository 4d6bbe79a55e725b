// Templates, instantiation, hierarchy order, lookups by name and component searches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "tests/engine/contract/ContractWorld.h"

namespace engine::contract {
namespace {

using ::testing::ElementsAre;

class LookupContract : public ContractWorld, public ::testing::Test {
  protected:
    LookupContract() {
        // An inactive toast with a text somewhere below it, placed off the origin.
        Templates::Register("Contract/Toast", [this](GameObject& root) {
            root.SetActive(false);
            root.transform().setLocalPosition({0, 50, 0});
            root.AddComponent<Probe>(journal, "toast");
            root.AddChild("Bg").AddChild("Label").AddComponent<Probe>(journal, "label");
        });
    }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(LookupContract, InstantiateCopiesTheActiveFlagAndNamesTheClone) {
    GameObject& tips = scene.CreateObject("TipManager");
    GameObject* copy = Instantiate(scene, "Contract/Toast", &tips.transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Toast(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Take().empty());  // creation waits for the first activation
    // The first text in the copy or below it, found while the copy is still inactive.
    Probe* label = copy->GetComponentInChildren<Probe>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->tag(), "toast");
    EXPECT_EQ(copy->GetComponentInChildren<Probe>(false), nullptr);
    EXPECT_EQ(scene.Find("Toast"), nullptr);  // templates are not scene objects
    copy->SetActive(true);
    EXPECT_THAT(Take(),
                ElementsAre("toast.Awake", "toast.OnEnable", "label.Awake", "label.OnEnable"));
    LogCapture log;
    EXPECT_EQ(Instantiate(scene, "Contract/Missing"), nullptr);  // a missing load is none
    EXPECT_TRUE(log.Contains("Contract/Missing"));
}

TEST_F(LookupContract, InstantiatePlacesTheCopyAsAsked) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform().setLocalPosition({100, 0, 0});
    canvas.transform().setLocalScale({2, 2, 2});
    struct Case {
        const char* name;
        GameObject* (*make)(Scene&, Transform&);
        Vector3 local;
        Vector3 world;
        float worldScale;
    } cases[] = {
        {"at the template's place",
         [](Scene& s, Transform&) { return Instantiate(s, "Contract/Toast"); },
         {0, 50, 0},
         {0, 50, 0},
         1},
        {"under a parent, local placement kept",
         [](Scene& s, Transform& p) { return Instantiate(s, "Contract/Toast", &p); },
         {0, 50, 0},
         {100, 100, 0},
         2},
        {"under a parent, world placement kept",
         [](Scene& s, Transform& p) { return Instantiate(s, "Contract/Toast", &p, true); },
         {-50, 25, 0},
         {0, 50, 0},
         1},
        {"at a given pose under a parent",
         [](Scene& s, Transform& p) {
             return Instantiate(s, "Contract/Toast", Vector3(10, 0, 0), math::Euler({0, 90, 0}),
                                &p);
         },
         {-45, 0, 0},
         {10, 0, 0},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* copy = c.make(scene, canvas.transform());
        ASSERT_NE(copy, nullptr);
        ExpectNear(copy->transform().localPosition(), c.local);
        ExpectNear(copy->transform().position(), c.world);
        ExpectNear(copy->transform().lossyScale(), Vector3(c.worldScale));
    }
    GameObject* posed = Instantiate(scene, "Contract/Toast", Vector3(0), math::Euler({0, 90, 0}),
                                    &canvas.transform());
    EXPECT_NEAR(posed->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(LookupContract, NewChildrenGoLastAndTheSiblingIndexIsSettable) {
    GameObject& root = scene.CreateObject("ShopItemRoot");
    GameObject& a = root.AddChild("a");
    GameObject& b = root.AddChild("b");
    GameObject* c = Instantiate(scene, "Contract/Toast", &root.transform());
    GameObject& moved = scene.CreateObject("moved");
    moved.transform().SetParent(&root.transform());
    auto names = [&] {
        std::vector<std::string> out;
        for (Transform* t : root.transform().children())
            out.push_back(t->gameObject().name());
        return out;
    };
    EXPECT_THAT(names(), ElementsAre("a", "b", "Toast(Clone)", "moved"));
    moved.transform().SetSiblingIndex(0);
    c->transform().SetSiblingIndex(1);
    EXPECT_THAT(names(), ElementsAre("moved", "Toast(Clone)", "a", "b"));
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    EXPECT_EQ(&root.transform().GetChild(0)->gameObject(), &moved);
    (void)b;
}

TEST_F(LookupContract, FindByNameSeesActiveObjectsChildLookupSeesInactiveOnes) {
    GameObject& road = scene.CreateObject("Road");
    GameObject& walls = road.AddChild("Walls");
    GameObject& in = walls.AddChild("IN");
    walls.AddChild("OUT");
    GameObject& service = scene.CreateObject("WebRequestHelper");
    struct Case {
        const char* query;
        GameObject* found;
    };
    walls.SetActive(false);
    service.SetActive(false);
    for (const Case& c : {Case{"Road", &road}, Case{"IN", nullptr}, Case{"Road/Walls/IN", nullptr},
                          Case{"WebRequestHelper", nullptr}, Case{"Nothing", nullptr}}) {
        EXPECT_EQ(scene.Find(c.query), c.found) << c.query;
    }
    EXPECT_EQ(scene.FindIncludingInactive("WebRequestHelper"), &service);
    EXPECT_EQ(scene.FindIncludingInactive("IN"), &in);
    EXPECT_EQ(road.transform().Find("Walls/IN"), &in.transform());
    EXPECT_NE(walls.transform().Find("OUT"), nullptr);
    EXPECT_EQ(road.transform().Find("IN"), nullptr);  // a child lookup, not a deep search
    walls.SetActive(true);
    EXPECT_EQ(scene.Find("Road/Walls/IN"), &in);
    EXPECT_EQ(scene.Find("IN"), &in);
}

TEST_F(LookupContract, ComponentSearchIsDepthFirstSelfFirstAndActiveOnlyUnlessAsked) {
    GameObject& builder = scene.CreateObject("builder");
    GameObject& first = builder.AddChild("first");
    GameObject& deep = first.AddChild("deep");
    GameObject& second = builder.AddChild("second");
    AddProbe(deep, "deep");
    AddProbe(second, "second");
    EXPECT_EQ(builder.GetComponentInChildren<Probe>()->tag(), "deep");  // depth first
    AddProbe(builder, "self");
    EXPECT_EQ(builder.GetComponentInChildren<Probe>()->tag(), "self");
    first.SetActive(false);
    auto tags = [](const std::vector<Probe*>& found) {
        std::vector<std::string> out;
        for (Probe* p : found)
            out.push_back(p->tag());
        return out;
    };
    EXPECT_THAT(tags(builder.GetComponentsInChildren<Probe>()), ElementsAre("self", "second"));
    EXPECT_THAT(tags(builder.GetComponentsInChildren<Probe>(true)),
                ElementsAre("self", "deep", "second"));
    EXPECT_EQ(first.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(first.GetComponentInChildren<Probe>(true)->tag(), "deep");
    // A disabled component on an active object is still found.
    builder.GetComponent<Probe>()->setEnabled(false);
    EXPECT_EQ(builder.GetComponentInChildren<Probe>()->tag(), "self");
}

TEST_F(LookupContract, InstanceIdsAreUniqueAmongLiveObjects) {
    std::set<int> ids;
    GameObject& parent = scene.CreateObject("p");
    ids.insert(parent.GetInstanceID());
    for (int i = 0; i < 20; ++i) {
        GameObject& o = parent.AddChild("slot");
        EXPECT_TRUE(ids.insert(o.GetInstanceID()).second);
        if (i % 2) scene.DestroyImmediate(o);
    }
    for (int i = 0; i < 5; ++i) {
        GameObject* copy = Instantiate(scene, "Contract/Toast");
        EXPECT_TRUE(ids.insert(copy->GetInstanceID()).second);
        for (Transform* t : copy->transform().children())
            EXPECT_TRUE(ids.insert(t->gameObject().GetInstanceID()).second);
    }
}

// A probe of a narrower type, to look up by type among plain probes.
class MarkedProbe : public Probe {
  public:
    using Probe::Probe;
};

// The tags a full walk with a cast finds, and those the scene's index of the type finds: the
// two must agree, in creation order, through every way a component joins or leaves.
std::vector<std::string> WalkTags(Scene& scene) {
    std::vector<std::string> out;
    scene.ForEachComponent([&](Component& c) {
        if (auto* m = dynamic_cast<MarkedProbe*>(&c)) out.push_back(m->tag());
    });
    return out;
}
std::vector<std::string> IndexTags(Scene& scene) {
    std::vector<std::string> out;
    scene.ForEachOfType<MarkedProbe>([&](MarkedProbe& m) { out.push_back(m.tag()); });
    return out;
}

TEST_F(LookupContract, LookupByTypeFollowsComponentsJoiningAndLeaving) {
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<MarkedProbe>(journal, "a");
    AddProbe(a, "plain");
    EXPECT_THAT(IndexTags(scene), ElementsAre("a"));  // the first query indexes what is there
    GameObject& b = scene.CreateObject("B");
    b.SetActive(false);
    b.AddComponent<MarkedProbe>(journal, "b");  // inactive ones are members as well
    Templates::Register("Contract/Marked", [this](GameObject& root) {
        root.AddChild("Inner").AddComponent<MarkedProbe>(journal, "t");
    });
    GameObject* copy = Instantiate(scene, "Contract/Marked");
    ASSERT_NE(copy, nullptr);
    // Added while the index is walked: a member from now on, not visited by that walk.
    std::vector<std::string> visited;
    scene.ForEachOfType<MarkedProbe>([&](MarkedProbe& m) {
        visited.push_back(m.tag());
        if (m.tag() == "a") a.AddComponent<MarkedProbe>(journal, "late");
    });
    EXPECT_THAT(visited, ElementsAre("a", "b", "t"));
    EXPECT_THAT(IndexTags(scene), ElementsAre("a", "b", "t", "late"));

    scene.Destroy(*b.GetComponent<MarkedProbe>());
    EXPECT_THAT(IndexTags(scene), ElementsAre("a", "b", "t", "late"));  // deferred
    Frame();
    EXPECT_THAT(IndexTags(scene), ElementsAre("a", "t", "late"));
    scene.DestroyImmediate(*copy);
    EXPECT_THAT(IndexTags(scene), ElementsAre("a", "late"));
    EXPECT_EQ(IndexTags(scene), WalkTags(scene));
    // Many leave, so the scene compacts its lists; the order holds.
    for (int i = 0; i < 100; ++i)
        scene.CreateObject("Many").AddComponent<MarkedProbe>(journal, "m" + std::to_string(i));
    for (GameObject* root : scene.roots()) {
        if (root->name() == "Many") scene.Destroy(*root);
    }
    scene.CreateObject("Z").AddComponent<MarkedProbe>(journal, "z");
    Frame();
    EXPECT_THAT(IndexTags(scene), ElementsAre("a", "late", "z"));
    EXPECT_EQ(IndexTags(scene), WalkTags(scene));
}

// The scene learns once per class which type indexes it belongs to; an index made after a class
// was learnt must still take that class's components, old and new, and a class in two indexes
// must leave both.
TEST_F(LookupContract, AnIndexMadeLaterTakesClassesAlreadyLearnt) {
    GameObject& a = scene.CreateObject("A");
    a.AddComponent<MarkedProbe>(journal, "m1");
    AddProbe(a, "p1");
    EXPECT_THAT(IndexTags(scene), ElementsAre("m1"));  // both classes learnt against one index
    a.AddComponent<MarkedProbe>(journal, "m2");
    AddProbe(a, "p2");
    auto probeTags = [&] {
        std::vector<std::string> out;
        scene.ForEachOfType<Probe>([&](Probe& p) { out.push_back(p.tag()); });
        return out;
    };
    EXPECT_THAT(probeTags(), ElementsAre("m1", "p1", "m2", "p2"));
    a.AddComponent<MarkedProbe>(journal, "m3");
    AddProbe(a, "p3");
    EXPECT_THAT(probeTags(), ElementsAre("m1", "p1", "m2", "p2", "m3", "p3"));
    EXPECT_THAT(IndexTags(scene), ElementsAre("m1", "m2", "m3"));
    for (const char* tag : {"m2", "p1"}) {
        for (auto& c : a.components()) {
            if (static_cast<Probe&>(*c).tag() == tag) {
                scene.DestroyImmediate(*c);
                break;
            }
        }
    }
    EXPECT_THAT(probeTags(), ElementsAre("m1", "p2", "m3", "p3"));
    EXPECT_THAT(IndexTags(scene), ElementsAre("m1", "m3"));
    EXPECT_EQ(IndexTags(scene), WalkTags(scene));
}

}  // namespace
}  // namespace engine::contract

namespace engine::contract {
namespace {

template <int N>
class Unrelated : public Component {};

// An object's lookups by type are kept between calls: each way a component joins or leaves
// must show in the next answer, a "none found" answer included.
TEST_F(LookupContract, GetComponentFollowsComponentsJoiningAndLeaving) {
    GameObject& o = scene.CreateObject("o");
    EXPECT_EQ(o.GetComponent<MarkedProbe>(), nullptr);
    Probe& plain = AddProbe(o, "plain");
    auto& first = o.AddComponent<MarkedProbe>(journal, "first");
    EXPECT_EQ(o.GetComponent<MarkedProbe>(), &first);
    EXPECT_EQ(o.GetComponent<Probe>(), &plain);  // the first one that is a Probe
    // Lookups of other types in between push the kept answers out.
    EXPECT_EQ(o.GetComponent<Unrelated<0>>(), nullptr);
    EXPECT_EQ(o.GetComponent<Unrelated<1>>(), nullptr);
    EXPECT_EQ(o.GetComponent<Unrelated<2>>(), nullptr);
    auto& added = o.AddComponent<Unrelated<1>>();
    EXPECT_EQ(o.GetComponent<Unrelated<1>>(), &added);
    EXPECT_EQ(o.GetComponent<Unrelated<3>>(), nullptr);
    EXPECT_EQ(o.GetComponent<Unrelated<4>>(), nullptr);
    EXPECT_EQ(o.GetComponent<MarkedProbe>(), &first);

    scene.Destroy(plain);  // deferred: still there until the destroy phase
    EXPECT_EQ(o.GetComponent<Probe>(), &plain);
    Frame();
    EXPECT_EQ(o.GetComponent<Probe>(), &first);

    auto& second = o.AddComponent<MarkedProbe>(journal, "second");
    scene.DestroyImmediate(first);
    EXPECT_EQ(o.GetComponent<MarkedProbe>(), &second);
    // While the object is destroyed, a destruction step no longer finds its dying neighbours.
    Probe* seen = &second;
    second.onDestroy = [&](Probe& p) { seen = p.gameObject().GetComponent<MarkedProbe>(); };
    o.AddComponent<Probe>(journal, "last").onDestroy = [&](Probe& p) {
        if (!seen) seen = p.gameObject().GetComponent<Probe>();
    };
    scene.DestroyImmediate(o);
    EXPECT_EQ(seen, nullptr);
}

}  // namespace
}  // namespace engine::contract
