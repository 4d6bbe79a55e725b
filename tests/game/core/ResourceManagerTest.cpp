/*
 * Checks what ResourceManager hands to its callbacks for a template, a sound clip and paths that
 * lead to nothing. A helper sends one path through both load forms and collects the results for
 * the test to compare.
 */
#include "game/core/services/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
namespace {

struct Calls {
    std::vector<std::vector<LoadedResource>> lists;
    std::vector<std::string> templates;
};

// The callbacks write to a local that is returned right away, so this works only because loading
// calls them before LoadRes and LoadTemplate return.
Calls Load(std::string_view path) {
    Calls calls;
    ResourceManager::LoadRes(
        path, [&](const std::vector<LoadedResource>& loaded) { calls.lists.push_back(loaded); });
    ResourceManager::LoadTemplate(path, [&](const LoadedResource& objectTemplate) {
        calls.templates.push_back(objectTemplate.path);
    });
    return calls;
}

TEST(ResourceManager, HandsOutTemplatesAndClipsAndCallsNothingForAMissingPath) {
    // An empty builder is enough, as the test looks at the path and the kind of the resource and
    // creates no object.
    engine::Templates::Register("Test/ResourceManagerBox", [](engine::GameObject&) {});

    const Calls box = Load("Test/ResourceManagerBox");
    ASSERT_EQ(box.lists.size(), 1u);
    ASSERT_EQ(box.lists[0].size(), 1u);
    EXPECT_TRUE(box.lists[0][0].isTemplate);
    EXPECT_EQ(box.lists[0][0].clip, nullptr);
    EXPECT_EQ(box.templates, std::vector<std::string>{"Test/ResourceManagerBox"});

    // A clip is a resource of the list form but no template.
    const Calls clip = Load("Sounds/CoinGet");
    ASSERT_EQ(clip.lists.size(), 1u);
    ASSERT_EQ(clip.lists[0].size(), 1u);
    EXPECT_FALSE(clip.lists[0][0].isTemplate);
    ASSERT_NE(clip.lists[0][0].clip, nullptr);
    EXPECT_EQ(clip.lists[0][0].clip->name, "CoinGet");
    EXPECT_TRUE(clip.templates.empty());

    // Covers an unknown clip, a path that climbs out of Sounds, the empty path and an unregistered
    // template. A caller learns of the failure only by its callback not running.
    for (std::string_view missing : {"Sounds/NoSuchClip", "Sounds/../CMakeLists", "", "UI/None"}) {
        const Calls none = Load(missing);
        EXPECT_TRUE(none.lists.empty()) << missing;
        EXPECT_TRUE(none.templates.empty()) << missing;
    }
}

}  // namespace
}  // namespace game
