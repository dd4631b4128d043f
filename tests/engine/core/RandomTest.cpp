/*
 * Checks the ranges, the seeding and the scripted values of Random. Its state is static and so
 * shared by these tests: each seeds it before relying on generated draws, and queued values are
 * served ahead of the generator, so leftovers would shift later results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, IntegerRangeNeverReturnsTheUpperBound) {
    Random::seed(7);
    std::set<int> seen;
    // With 2000 draws over three values, missing one is practically impossible.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(2, 5));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Random::range(3, 3), 3);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::range(3, 1), 3);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::clearScript();
    Random::scriptUnits({0.0f, 1.0f, 0.5f});
    // The scripted unit is mapped onto the range: 0 gives -1, 1 gives -0.5.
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

// Saved runs replay by seed: every draw must be the standard twister's, to the bit, across
// several refills of its state, and a scripted draw must not use one up.
TEST(RandomTest, DrawsFollowTheStandardTwisterToTheBit) {
    Random::clearScript();
    for (uint32_t seed : {0u, 1u, 99u, 5489u, 20240310u, 0xffffffffu}) {
        std::mt19937 reference(seed);
        Random::seed(seed);
        for (int i = 0; i < 1500; ++i) {
            // Scripting midway, before the reference advances, would expose a scripted draw that
            // consumed a generated one.
            if (i == 700) {
                Random::scriptUnits({0.25f});
                ASSERT_EQ(Random::value(), 0.25f);
                Random::scriptInts({3});
                ASSERT_EQ(Random::range(0, 10), 3);
            }
            const uint32_t r = static_cast<uint32_t>(reference());
            if (i % 2 == 0) {
                // The top 24 bits divided by 2^24 - 1 reach both 0 and 1.
                const float expected = static_cast<float>(r >> 8) * (1.0f / 16777215.0f);
                ASSERT_EQ(Random::value(), expected) << "seed " << seed << " draw " << i;
            } else {
                ASSERT_NE(r, 0xffffffffu);  // the one value the full int range would reject
                // The sum is made in 64 bits because r can exceed INT32_MAX: r = 0 gives
                // INT32_MIN.
                const int expected = static_cast<int>(static_cast<int64_t>(INT32_MIN) + r);
                ASSERT_EQ(Random::range(INT32_MIN, INT32_MAX), expected) << "seed " << seed << " draw " << i;
            }
        }
    }
    EXPECT_EQ(Random::scriptedLeft(), 0u);
}
