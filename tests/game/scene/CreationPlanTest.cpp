/*
 * Checks how CreationPlan orders, refuses and stops the creation of named steps. Recorded wraps a
 * plan so that each step writes its name down as it runs, and the tests compare that list with the
 * names the result reports as created. The failure test builds its plan by hand instead, because
 * one of its steps has to throw.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/GameScene.h"

namespace {

using game::CreationPlan;
using Names = std::vector<std::string>;

// A plan whose steps record when they ran.
struct Recorded {
    CreationPlan plan;
    Names ran;
    void Add(std::string name, Names needs, bool ok = true) {
        // The step keeps a pointer to this Recorded, so the object must not move or die before Run
        // returns.
        plan.Add(name, std::move(needs), [this, name, ok] {
            ran.push_back(name);
            return ok;
        });
    }
};

TEST(CreationPlan, EveryStepFollowsWhatItNeedsWhateverTheOrderOfDeclaration) {
    Recorded r;
    // Declared first but runs last: it waits for profile, which itself waits for both tables.
    r.Add("race hub", {"profile", "sound", "canvas"});
    r.Add("canvas", {});
    r.Add("profile", {"tables", "car tables"});
    r.Add("sound", {});
    r.Add("car tables", {});
    r.Add("tables", {});
    CreationPlan::Result result = r.plan.Run();
    ASSERT_TRUE(result.ok) << result.error;
    // Free steps keep their declared order; the rest wait just long enough.
    EXPECT_EQ(r.ran, (Names{"canvas", "sound", "car tables", "tables", "profile", "race hub"}));
    EXPECT_EQ(result.created, r.ran);
}

TEST(CreationPlan, RefusesBadPlansBeforeCreatingAnything) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Names>> steps;
        const char* error;
    };
    const Case cases[] = {
        {"unknown need", {{"a", {}}, {"b", {"missing"}}}, "unknown step \"missing\""},
        {"circle", {{"a", {}}, {"b", {"c"}}, {"c", {"b"}}}, "need each other: b, c"},
        {"self", {{"a", {"a"}}}, "need each other: a"},
        {"twice", {{"a", {}}, {"a", {}}}, "declared twice"},
    };
    for (const Case& c : cases) {
        Recorded r;
        for (auto& [name, needs] : c.steps)
            r.Add(name, needs);
        engine::LogCapture log;
        CreationPlan::Result result = r.plan.Run();
        EXPECT_FALSE(result.ok) << c.what;
        // Step a needs nothing in every case but "self", so an empty list shows that the whole
        // plan is checked before its first step runs.
        EXPECT_TRUE(r.ran.empty()) << c.what;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
        EXPECT_TRUE(log.Contains("Scene creation refused")) << c.what;
    }
}

TEST(CreationPlan, AFailingOrThrowingStepStopsTheRunThere) {
    // The first pass returns false and the second throws; both must come back as a failed result,
    // with no exception leaving Run.
    for (bool throws : {false, true}) {
        CreationPlan plan;
        Names ran;
        plan.Add("tables", {}, [&] {
            ran.push_back("tables");
            if (throws) throw std::runtime_error("bad table line");
            return false;
        });
        plan.Add("profile", {"tables"}, [&] {
            ran.push_back("profile");
            return true;
        });
        engine::LogCapture log;
        CreationPlan::Result result = plan.Run();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(ran, Names{"tables"});
        // The step did run, but only a step that succeeds counts as created, so the two lists
        // differ here.
        EXPECT_TRUE(result.created.empty());
        EXPECT_TRUE(log.Contains("step \"tables\" failed"));
        EXPECT_EQ(log.Contains("bad table line"), throws);
    }
}

}  // namespace
