/*
 * Checks weighted picking by replacing or seeding the engine's random source and comparing the
 * picked values. Scripted integers pin single draws to exact boundaries of the running sum, while
 * seeded loops check the spread over many draws. The random source is shared static state, so the
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/IntProbability.h"
#include "framework/Probability.h"

namespace {

class ProbabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::seed(7);
        engine::Random::clearScript();
    }
    // A script with unread values, such as the one in the all-zero test, would otherwise feed the
    // draws of whichever test runs next.
    void TearDown() override { engine::Random::clearScript(); }
    engine::LogCapture log;
};

using Names = Probability<ProbabilityElement<std::string>, std::string>;

Names names(std::vector<std::pair<std::string, int>> entries) {
    Names table;
    for (auto& [value, weight] : entries) table.elements.emplace_back(value, weight);
    return table;
}

TEST_F(ProbabilityTest, EachDrawLandsOnTheEntryWhoseRunningSumFirstExceedsIt) {
    // The running sums are 1, 1 and 4. r = 0 is below 1 and gives "a"; r = 1 is not below 1 at "a"
    // or at "b", so it falls through to "c". A zero weight adds no width and can't be hit.
    const Names table = names({{"a", 1}, {"b", 0}, {"c", 3}});
    struct Case {
        int r;
        const char* expected;
    };
    for (const Case& c : {Case{0, "a"}, Case{1, "c"}, Case{2, "c"}, Case{3, "c"}}) {
        engine::Random::scriptInts({c.r});
        EXPECT_EQ(table.PickValue(), c.expected) << "r = " << c.r;
    }
    // The draw is over [0, 4): an out-of-range script is clamped to 3, still "c"; "b" never wins.
    for (int i = 0; i < 200; ++i) EXPECT_NE(table.PickValue(), "b");
}

TEST_F(ProbabilityTest, AllZeroWeightsGiveTheLastEntryWithoutDrawing) {
    const Names table = names({{"a", 0}, {"b", 0}, {"z", 0}});
    engine::Random::scriptInts({0});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table.PickValue(), "z");
    // The scripted value is still there, which proves that no draw was made when the total is
    // zero.
    EXPECT_EQ(engine::Random::scriptedLeft(), 1u);
}

TEST_F(ProbabilityTest, ASingleEntryAlwaysWinsAndAnEmptyTableIsAnError) {
    IntProbability single;
    single.elements.emplace_back(42, 7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(single.PickValue(), 42);
    EXPECT_THROW(IntProbability().PickValue(), engine::IndexOutOfRange);
}

TEST_F(ProbabilityTest, IntTablesFromASizeOrFromWeights) {
    const IntProbability uniform(3);
    ASSERT_EQ(uniform.elements.size(), 3u);
    int counts[3] = {0, 0, 0};
    // Each value is expected 1000 times in 3000 draws. The tolerance of 120 is over four standard
    // deviations (about 26), and the fixed seed makes the counts repeatable.
    for (int i = 0; i < 3000; ++i) ++counts[uniform.PickValue()];
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(uniform.elements[v].value, v);
        EXPECT_EQ(uniform.elements[v].weight, 1);
        EXPECT_NEAR(counts[v], 1000, 120) << v;
    }

    // Given a list of weights, each entry's value is its index in that list.
    const IntProbability weighted(std::vector<int>{5, 10});
    ASSERT_EQ(weighted.elements.size(), 2u);
    EXPECT_EQ(weighted.elements[0].value, 0);
    EXPECT_EQ(weighted.elements[0].weight, 5);
    EXPECT_EQ(weighted.elements[1].value, 1);
    EXPECT_EQ(weighted.elements[1].weight, 10);
    EXPECT_EQ(IntProbabilityElement().weight, 1);
}

TEST_F(ProbabilityTest, NegativeWeightsCountAsZeroAndAreReportedOnce) {
    // With -5 counted as 0 the total is 2, so both possible draws land on entry 1. Fifty picks
    // still leave a single warning.
    const IntProbability table(std::vector<int>{-5, 2});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(table.PickValue(), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
}

TEST_F(ProbabilityTest, TotalsBeyondThirtyTwoBitsDoNotOverflow) {
    constexpr int Max = std::numeric_limits<int>::max();
    // The running sums are Max, 2 × Max and 2 × Max + 1, which a 32-bit int can't hold, so a draw
    // takes two scripted integers. High 1 with low 0 gives r = Max, the first value past entry 0;
    // high 2 with low 0 gives 2 × Max, which only entry 2 covers.
    const IntProbability table(std::vector<int>{Max, Max, 1});
    struct Case {
        int high, low, expected;
    };
    // r = high × Max + low
    for (const Case& c : {Case{0, 0, 0}, Case{0, Max - 1, 0}, Case{1, 0, 1}, Case{1, Max - 1, 1}, Case{2, 0, 2}}) {
        engine::Random::scriptInts({c.high, c.low});
        EXPECT_EQ(table.PickValue(), c.expected) << c.high << " " << c.low;
    }
}

}  // namespace
