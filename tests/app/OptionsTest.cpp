#include "app/Options.h"

#include <gtest/gtest.h>

namespace app {

TEST(Options, ParsesEveryOption) {
    ParseResult r = ParseOptions({"--headless", "--frames", "10", "--profile", "/tmp/p", "--data",
                                  "d", "--script", "s.txt", "--fixed-step", "--screenshot", "a.png",
                                  "--seconds", "2.5", "--tester-panel", "--road-test", "7"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 10);
    EXPECT_EQ(r.options->profileDir, "/tmp/p");
    EXPECT_EQ(r.options->dataDir, "d");
    EXPECT_EQ(r.options->scriptFile, "s.txt");
    EXPECT_TRUE(r.options->fixedStep);
    EXPECT_EQ(r.options->screenshotFile, "a.png");
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_TRUE(r.options->testerPanel);
    EXPECT_EQ(r.options->roadTest, 7);
}

TEST(Options, RefusesWhatItDoesNotUnderstand) {
    for (auto args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                           {"--frames"},
                                                           {"--frames", "x"},
                                                           {"--frames", "-1"},
                                                           {"--data"},
                                                           {"--road-test", "0"},
                                                           {"--road-test", "3001"},
                                                           {"--profile"},
                                                           {"--profile", ""}}) {
        ParseResult r = ParseOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace app
