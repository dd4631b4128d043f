// The shared equipment rules: the preview maths, the merge ladder, the number and price texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ProgressValue.h"
#include "heroes/EquipmentRules.h"
#include "heroes/PriceItemUI.h"
#include "support/WorldTest.h"

namespace {

// Wraps the amount in a freshly made ProgressValue, so no two modifiers in the cases below share a
// value object.
StatModiferConfig mod(StatModType type, double amount) {
    StatModiferConfig m;
    m.statModType = type;
    m.stat.valueConfig = std::make_shared<ProgressValue>(amount, nullptr);
    return m;
}

TEST(EquipmentRules, FinalValueAppliesModifiersInListOrderWithPercentAddRunsAsOneMultiplier) {
    using T = StatModType;
    struct Case {
        const char* name;
        double base;
        std::vector<StatModiferConfig> mods;
        // Both rounding bases are exact in binary, so they are true ties: 312.5 ten-thousandths go
        // down to 312, and 937.5 go up to 938.
        double expected;
    } cases[] = {
        {"flat, a run of two percent-adds, a percent-mult",
         100,
         {mod(T::Flat, 10), mod(T::PercentAdd, 0.1), mod(T::PercentAdd, 0.2), mod(T::PercentMult, 0.5)},
         214.5},
        {"a flat between two percent-adds splits them",
         100,
         {mod(T::PercentAdd, 0.1), mod(T::Flat, 5), mod(T::PercentAdd, 0.1)},
         126.5},
        {"a trailing percent-add still applies", 10, {mod(T::Flat, 10), mod(T::PercentAdd, 0.5)}, 30},
        {"an unknown type is ignored", 50, {mod(static_cast<T>(999), 7), mod(T::Flat, 1)}, 51},
        {"rounded to 4 decimals, a half down to even", 0.03125, {}, 0.0312},
        {"rounded to 4 decimals, a half up to even", 0.09375, {}, 0.0938},
        {"no modifiers", 12.5, {}, 12.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(EquipmentRules::CalculateFinalValue(c.mods, c.base), c.expected) << c.name;
}

TEST(EquipmentRules, MergeLadderClimbsSubRanksAtRanksThreeAndFourAndStopsAtFive) {
    // Rank 3 has sub-ranks 0 to 2 and rank 4 has 0 to 3. Below rank 3 a sub-rank is dropped on the
    // way up, so 2.1 becomes 3.0.
    struct Case {
        int rank, sub, nextRank, nextSub;
    } cases[] = {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 1, 3, 0}, {3, 0, 3, 1}, {3, 1, 3, 2},
                 {3, 2, 4, 0}, {4, 0, 4, 1}, {4, 2, 4, 3}, {4, 3, 5, 0}};
    for (const Case& c : cases) {
        auto next = EquipmentRules::NextRank(c.rank, c.sub);
        // Must be an ASSERT, because the lines after it dereference the result.
        ASSERT_TRUE(next) << c.rank << "." << c.sub;
        EXPECT_EQ(next->rank, c.nextRank) << c.rank << "." << c.sub;
        EXPECT_EQ(next->subRank, c.nextSub) << c.rank << "." << c.sub;
    }
    // No table goes past rank 5, so a rank-5 main has nothing to merge into.
    EXPECT_FALSE(EquipmentRules::NextRank(5, 0));
}

TEST(EquipmentRules, NumbersReadAsPlayersExpect) {
    EXPECT_EQ(EquipmentRules::NumberText(0.15 * 100), "15");
    EXPECT_EQ(EquipmentRules::NumberText(0.05f * 100.0f), "5");
    // In doubles this product is slightly off -7, and the text must not show the stray digits.
    EXPECT_EQ(EquipmentRules::NumberText(-0.07 * 100), "-7");
    EXPECT_EQ(EquipmentRules::NumberText(1234.0), "1234");
    EXPECT_EQ(EquipmentRules::NumberText(2.5), "2.5");
}

TEST(EquipmentRules, PriceLineMarksAShortAmountInRed) {
    PriceInfo shortOf;
    shortOf.quantity = 1500;
    shortOf.existItem = 1234;
    EXPECT_EQ(PriceItemUI::PriceText(shortOf), "<color=\"red\">1234</color>/1.500");
    PriceInfo covered;
    // The fraction is cut, not rounded: 1500.9 reads 1.500, not 1.501. Only the required amount
    // gets the thousands dot.
    covered.quantity = 1500.9;
    covered.existItem = 2000;
    EXPECT_EQ(PriceItemUI::PriceText(covered), "2000/1.500");
}

}  // namespace
