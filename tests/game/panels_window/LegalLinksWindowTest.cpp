#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Bitmap.h"
#include "tests/support/FileText.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

// The consent screen of a first start: its two links, each followed by a picture.
constexpr const char* kScript =
    "wait 1\n"
    "tap Canvas/Panel/FirstStart(Clone)/Body/Agree/UserAgreement\n"
    "wait 0.6\n"
    "screenshot agreement.png\n"
    "tap Canvas/Panel/FirstStart(Clone)/Body/Agree/PrivacyPolicy\n"
    "wait 0.6\n"
    "screenshot privacy.png\n"
    "quit\n";

// Plays the script with a stand-in xdg-open first on the PATH, which notes each address it is
// given in opened.txt and ends with `status` (3: xdg-open found no browser). Every frame is
// drawn: the game tells a failed opener from a browser by how soon it ends, in game time.
zorvan_test::WindowRun Play(const std::filesystem::path& dir, int status) {
    std::filesystem::create_directories(dir / "bin");
    {
        std::ofstream opener(dir / "bin" / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (dir / "opened.txt").string()
               << "'\nexit " << status << "\n";
    }
    std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    const std::string command =
        "env PATH=" + (dir / "bin").string() + ":\"$PATH\" " +
        zorvan_test::ScriptCommand(ZORVAN_EXE, kScript, dir, kWidth, kHeight, true);
    return zorvan_test::RunInWindow(command, dir / "log.txt");
}

// The links open the user agreement and the privacy policy shipped in the data folder, as file
// addresses of pages that are there; when the desktop cannot show them a toast says so.
TEST(LegalLinksWindow, TheConsentLinksOpenTheShippedPagesOrSayTheyCannot) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("legal_links");
    zorvan_test::WindowRun shown = Play(dir / "shown", 0);
    if (!shown.skipReason.empty()) GTEST_SKIP() << shown.skipReason;
    ASSERT_EQ(shown.status, 0) << shown.log;
    EXPECT_EQ(shown.log.find("no widget"), std::string::npos) << shown.log;
    EXPECT_EQ(shown.log.find("[error]"), std::string::npos) << shown.log;
    const std::string opened = zorvan_test::ReadFile(dir / "shown" / "opened.txt");
    const std::string data = std::filesystem::canonical(ZORVAN_DATA_DIR).string();
    EXPECT_EQ(opened, "file://" + data + "/legal/user-agreement.html\nfile://" + data +
                          "/legal/privacy.html\n");
    for (const char* page : {"user-agreement.html", "privacy.html"}) {
        const std::string text =
            zorvan_test::ReadFile(std::filesystem::path(ZORVAN_DATA_DIR) / "legal" / page);
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
    }

    zorvan_test::WindowRun refused = Play(dir / "refused", 3);
    ASSERT_EQ(refused.status, 0) << refused.log;
    EXPECT_NE(refused.log.find("xdg-open could not open file://"), std::string::npos)
        << refused.log;
    for (const char* shot : {"agreement.png", "privacy.png"}) {
        SCOPED_TRACE(shot);
        engine::Bitmap quiet, toast;
        ASSERT_TRUE(engine::ReadPng((dir / "shown" / shot).string(), quiet));
        ASSERT_TRUE(engine::ReadPng((dir / "refused" / shot).string(), toast));
        ASSERT_EQ(quiet.width, kWidth);
        EXPECT_NE(quiet.rgba, toast.rgba) << "no toast over the consent screen";
    }
    zorvan_test::KeepShots(dir / "refused", "legal_links");
    zorvan_test::EndRun(dir, "legal_links");
}

}  // namespace
