/*
 * Checks that captures nest: a line logged during the inner capture stays out of the outer one,
 * which receives lines again once the inner is destroyed.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, CaptureSeesLinesAndRestoresPreviousSink) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Error("inner line");
        EXPECT_TRUE(inner.Contains("inner"));
        EXPECT_EQ(inner.Count(LogLevel::Error), 1u);
    }
    Log::Warning("outer line");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "outer line");
    EXPECT_EQ(outer.Lines()[0].level, LogLevel::Warning);
}

}  // namespace engine
