#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/Profiles.h"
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

// The pixels of the dialog's field (window pixels, the field's middle third of the width).
std::vector<uint8_t> FieldOf(const engine::Bitmap& shot) {
    std::vector<uint8_t> out;
    for (int y = 367; y < 407; ++y)
        for (int x = 90; x < 360; ++x)
            for (int c = 0; c < 4; ++c)
                out.push_back(shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4 + c]);
    return out;
}

// The same dialog typed into from the keyboard: real clicks and X key events, Chinese text as an
// input method delivers it, Backspace taking back whole characters, Enter redeeming.
TEST(GiftCodeWindow, ACodeTypedOnTheKeyboardIsRedeemedByEnter) {
    if (!zorvan_test::OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const std::filesystem::path dir = zorvan_test::FreshRunDir("gift_keyboard");
    ASSERT_TRUE(zorvan_test::PrepareReturningPlayer(dir / "profile"));
    zorvan_test::WindowRun r = zorvan_test::RunDriver(ZORVAN_GIFT_DRIVER, ZORVAN_EXE, dir, 120);
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.log.find("driver: no window titled"), std::string::npos) << r.log;
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("the back key did not end the game"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;

    const size_t enter = r.log.find("driver: pressing enter");
    const size_t paid = r.log.find("Gift code of kind 1 redeemed");
    ASSERT_NE(enter, std::string::npos) << r.log;
    ASSERT_NE(paid, std::string::npos) << "Enter did not redeem the typed code\n" << r.log;
    EXPECT_GT(paid, enter);
    EXPECT_EQ(r.log.find("Gift code of kind", paid + 1), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("无效的兑换码"), std::string::npos) << "a wrong code reached the check";
    {
        auto store = engine::KeyValueStore::Open(dir / "profile");
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("REDEEM"), "ynn");
    }

    // The field as each step left it: empty, the Chinese text, one character less, the code.
    std::vector<std::vector<uint8_t>> fields;
    for (const char* step : {"after opening the dialog", "after typing chinese",
                             "after one backspace", "after typing the code"}) {
        const std::string file = zorvan_test::LastShotBefore(r.log, step);
        SCOPED_TRACE(step);
        ASSERT_FALSE(file.empty()) << r.log;
        engine::Bitmap shot;
        ASSERT_TRUE(engine::ReadPng(file, shot)) << file;
        ASSERT_EQ(shot.width, kWidth);
        fields.push_back(FieldOf(shot));
    }
    for (size_t i = 1; i < fields.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(fields[i], fields[j])
                << "the field looks the same after steps " << j << " and " << i;
    zorvan_test::EndRun(dir, "gift_keyboard");
}

// Codes pasted into the dialog from the X selections: Ctrl+V and Shift+Insert the clipboard, a
// middle click the primary selection; each redeemed by Enter, the copied line's end dropped.
TEST(GiftCodeWindow, CodesPastedFromTheClipboardAndTheSelectionAreRedeemed) {
    if (!zorvan_test::OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    if (!zorvan_test::OnPath("xclip")) GTEST_SKIP() << "xclip is not installed";
    const std::filesystem::path dir = zorvan_test::FreshRunDir("gift_paste");
    ASSERT_TRUE(zorvan_test::PrepareReturningPlayer(dir / "profile"));
    zorvan_test::WindowRun r = zorvan_test::RunDriver(ZORVAN_PASTE_DRIVER, ZORVAN_EXE, dir, 120);
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.log.find("driver: no window titled"), std::string::npos) << r.log;
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("无效的兑换码"), std::string::npos) << "a wrong code reached the check";
    const struct {
        const char* step;
        const char* paid;
    } pastes[] = {{"ctrl+v", "Gift code of kind 2 redeemed"},
                  {"a middle click", "Gift code of kind 3 redeemed"},
                  {"shift+insert", "Gift code of kind 1 redeemed"}};
    size_t after = 0;
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.step);
        const size_t enter = r.log.find(std::string("driver: pressing enter after ") + p.step);
        const size_t paid = r.log.find(p.paid);
        ASSERT_NE(enter, std::string::npos) << r.log;
        ASSERT_NE(paid, std::string::npos) << "the pasted code was not redeemed\n" << r.log;
        EXPECT_GT(enter, after);
        EXPECT_GT(paid, enter);
        after = paid;
    }
    {
        auto store = engine::KeyValueStore::Open(dir / "profile");
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("REDEEM"), "yyy");
    }
    zorvan_test::EndRun(dir, "gift_paste");
}

}  // namespace
