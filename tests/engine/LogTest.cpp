/*
 * Checks that nested log captures each hold just the lines logged while innermost: "two" stays in
 * the inner one, "three" reaches the outer again.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(LogTest, CaptureSeesLinesAndNests) {
    engine::LogCapture outer;
    engine::Log::info("one");
    {
        engine::LogCapture inner;
        engine::Log::error("two");
        EXPECT_TRUE(inner.contains("two"));
        EXPECT_EQ(inner.count(engine::LogLevel::Error), 1u);
    }
    engine::Log::warning("three");
    EXPECT_TRUE(outer.contains("one"));
    EXPECT_FALSE(outer.contains("two"));
    EXPECT_TRUE(outer.containsSubstring("hre"));
}
