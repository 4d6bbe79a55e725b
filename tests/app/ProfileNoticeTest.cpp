#include <gtest/gtest.h>

#include "app/ProfileNotice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace {

std::string NoticeText(engine::Scene& scene) {
    engine::GameObject* text = scene.Find("ProfileNotice/Band/Text");
    return text ? text->GetComponent<engine::Text>()->text() : "";
}

// The notice is told once for the whole run: a reload of the scene (the game built anew) keeps
// it, and a later notice replaces its text rather than adding a second band.
TEST(ProfileNotice, StaysThroughReloadsAndTakesNewText) {
    engine::Scene scene;
    int builds = 0;
    scene.SetBuilder([&builds](engine::Scene& s) {
        ++builds;
        s.CreateObject("Game");
    });
    scene.Build();
    app::ShowProfileNotice(scene, app::kTemporaryProfileNotice);

    scene.RequestReload();
    scene.RunDestroys();
    ASSERT_EQ(builds, 2);
    EXPECT_NE(scene.Find("Game"), nullptr);
    EXPECT_EQ(NoticeText(scene), app::kTemporaryProfileNotice);

    app::ShowProfileNotice(scene, app::kUnsavedProfileNotice);
    EXPECT_EQ(NoticeText(scene), app::kUnsavedProfileNotice);
    int bands = 0;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        bands += scene.root(i)->name() == "ProfileNotice";
    EXPECT_EQ(bands, 1);
}

}  // namespace
