#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, IntegerRangeNeverReturnsTheUpperBound) {
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(2, 5));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Random::range(3, 3), 3);
    EXPECT_EQ(Random::range(3, 1), 3);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::clearScript();
    Random::scriptUnits({0.0f, 1.0f, 0.5f});
    EXPECT_EQ(Random::range(-1.0f, -0.5f), -1.0f);
    EXPECT_EQ(Random::range(-1.0f, -0.5f), -0.5f);
    EXPECT_EQ(Random::value(), 0.5f);
    Random::seed(1);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::range(0.0f, 0.2f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 0.2f);
    }
}

TEST(RandomTest, SameSeedSameRunAndScriptedInts) {
    Random::seed(99);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(Random::range(0, 1000));
    Random::seed(99);
    for (int i = 0; i < 20; ++i) b.push_back(Random::range(0, 1000));
    EXPECT_EQ(a, b);
    Random::scriptInts({7, 50});
    EXPECT_EQ(Random::range(0, 10), 7);
    EXPECT_EQ(Random::range(0, 10), 9);  // clamped into [0, 10)
    EXPECT_EQ(Random::scriptedLeft(), 0u);
}
