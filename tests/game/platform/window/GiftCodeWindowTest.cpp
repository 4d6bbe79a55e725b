#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/SignedInToday.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

// A gift code typed into the main screen's dialog pays once: the log names the paid kind, the
// profile keeps the used mark, and the dialog's pictures change as the code is redeemed.
TEST(GiftCodeWindow, ACodeTypedIntoTheDialogIsRedeemedOnce) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("gift_window");
    {
        auto store = engine::KeyValueStore::Open(dir / "profile");
        ASSERT_TRUE(store);
        store->SetInt("FirstStart", 1);
        store->SetInt("IsGuide", 1);
        zorvan_test::SignedInToday(*store);
        store->Save();
    }
    const std::string command = zorvan_test::ScriptCommand(
        ZORVAN_EXE, zorvan_test::ReadFile(ZORVAN_GIFT_SCRIPT), dir, kWidth, kHeight);
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    const size_t paid = r.log.find("Gift code of kind 1 redeemed");
    ASSERT_NE(paid, std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("Gift code of kind", paid + 1), std::string::npos) << r.log;
    {
        auto store = engine::KeyValueStore::Open(dir / "profile");
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("REDEEM"), "ynn");
    }

    const char* shots[] = {"gift-code-typed.png", "gift-code-redeemed.png", "gift-code-used.png",
                           "gift-code-closed.png"};
    engine::Bitmap typed, redeemed;
    ASSERT_TRUE(engine::ReadPng((dir / shots[0]).string(), typed));
    ASSERT_TRUE(engine::ReadPng((dir / shots[1]).string(), redeemed));
    EXPECT_EQ(typed.width, kWidth);
    EXPECT_NE(typed.rgba, redeemed.rgba);  // the toast and the flying coins
    // The pictures kept with ZORVAN_KEEP_SHOTS are those of docs/screenshots/rate.
    zorvan_test::EndRun(dir, "gift_window");
}

}  // namespace
