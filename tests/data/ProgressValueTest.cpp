/*
 * Checks how a base amount turns into the amount at a given level. A ProgressValue holds the base
 * and an optional formula; asked for a level, it hands the work to the formula, or returns the
 * base unchanged when there is none. The tests compare results for the formula classes, the short
 * texts they show, the warning for rows out of order, and reading, writing and copying as content.
 * The last test covers a separate list helper that swaps two elements.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AddictiveLevel.h"
#include "data/MultipleLevel.h"
#include "data/ProgressValue.h"
#include "data/RPGUltis.h"
#include "data/ExactLevelRows.h"
#include "engine/core/Error.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/JsonCodec.h"
#include "support/WorldTest.h"

namespace {

class ProgressValueTest : public testing_support::WorldTest {};

// Takes the rows by value and moves them in, and returns the interface pointer so that the result
// fits straight into the case table next to the other formulas.
std::shared_ptr<IProgressLevel> addictive(std::vector<ConfigUnitLevel> rows) {
    auto f = std::make_shared<AddictiveLevel>();
    f->extraEachLevel = std::move(rows);
    return f;
}

TEST_F(ProgressValueTest, TableFormulasAtLevels) {
    const double B = 10;
    struct Case {
        const char* name;
        std::shared_ptr<IProgressLevel> formula;
        int level;
        double expected;
    };
    // A formula built without rows still works on its default ones. The specified kinds then
    // replace the base at level 2 only, the additive one adds 1 for each level above the first
    // (level 5 gives 10 + 4), and the multiplying one adds a whole base per level.
    const std::vector<Case> cases = {
        {"no formula", nullptr, 1, B},
        {"no formula", nullptr, 40, B},
        {"specified", std::make_shared<SpecifiedLevel>(), 2, 1.0},
        {"specified", std::make_shared<SpecifiedLevel>(), 3, B},
        {"specified", std::make_shared<SpecifiedLevel>(), 1, B},
        // exact match too, despite the name
        {"specified from", std::make_shared<SpecifiedLevelFrom>(), 2, 1.0},
        {"specified from", std::make_shared<SpecifiedLevelFrom>(), 3, B},
        {"addictive", std::make_shared<AddictiveLevel>(), 1, B},
        {"addictive", std::make_shared<AddictiveLevel>(), 5, B + 4},
        {"addictive two rows", addictive({{2, 1.0}, {5, 2.0}}), 4, B + 3},
        {"addictive two rows", addictive({{2, 1.0}, {5, 2.0}}), 6, B + 3 + 4},
        {"addictive two rows", addictive({{2, 1.0}, {5, 2.0}}), 1, B},
        {"multiple", std::make_shared<MultipleLevel>(), 1, B},
        {"multiple", std::make_shared<MultipleLevel>(), 2, 2 * B},
        {"multiple", std::make_shared<MultipleLevel>(), 5, 5 * B},
    };
    for (const Case& c : cases) {
        ProgressValue value(B, c.formula);
        EXPECT_DOUBLE_EQ(value.GetValueLevel(c.level), c.expected) << c.name << " at level " << c.level;
    }

    auto multiple = std::make_shared<MultipleLevel>();
    multiple->extraEachLevel = {{1, 9.0}, {3, 0.5}};  // a row below level 2 never applies
    // Level 2 has no row that applies, so it adds 0; levels 3 and 4 each add 0.5 * 10, which gives
    // 20.
    EXPECT_DOUBLE_EQ(ProgressValue(B, multiple).GetValueLevel(4), B + 0 + 5 + 5);
    EXPECT_DOUBLE_EQ(ProgressValue(2.5f).GetValueLevel(9), 2.5);
}

TEST_F(ProgressValueTest, DisplayTexts) {
    EXPECT_EQ(SpecifiedLevel().GetStringExtraAtLevel(7, 2), "1");
    // No row matches level 3, so the text falls back to the base passed as first argument.
    EXPECT_EQ(SpecifiedLevel().GetStringExtraAtLevel(7.5, 3), "7.5");
    // The helper returns the interface, so the pointer is cast back to the concrete formula.
    auto rows = std::static_pointer_cast<AddictiveLevel>(addictive({{2, 1.0}, {5, 2.5}}));
    EXPECT_EQ(rows->GetStringExtraAtLevel(0, 1), "+0");
    // The text shows the step of the row in force, not the running sum: level 4 reads +1 although
    // levels 2 to 4 add 3 in total.
    EXPECT_EQ(rows->GetStringExtraAtLevel(0, 4), "+1");
    EXPECT_EQ(rows->GetStringExtraAtLevel(0, 9), "+2.5");
    // One step of base 3 is shown, not the 9 gathered by level 4.
    EXPECT_EQ(MultipleLevel().GetStringExtraAtLevel(3, 4), "+3");
    EXPECT_EQ(MultipleLevel().GetStringExtraAtLevel(3, 1), "+0");
}

TEST_F(ProgressValueTest, AddictiveRowsOutOfOrderAreReportedOnce) {
    auto rows = addictive({{5, 2.0}, {2, 1.0}});
    ProgressValue value(0, rows);
    value.GetValueLevel(6);
    // A second evaluation of the same formula must not log again, or a value read often would
    // flood the log.
    value.GetValueLevel(7);
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log().containsSubstring("not in ascending fromLevel (5, 2)"));

    ProgressValue(0, addictive({{2, 1.0}, {2, 3.0}, {4, 1.0}})).GetValueLevel(5);
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 1u);  // equal starts are in order
}

TEST_F(ProgressValueTest, AFormulaComesFromContentByKindAndCopiesKeepIt) {
    ProgressValue value;
    engine::fromJsonText(R"({"baseUnit": 4,
        "progressLevel": {"$type": "MultipleLevel", "extraEachLevel": [{"fromLevel": 3, "value": 0.5}]}})",
                         value, "value.json");
    // The row starts at level 3 and adds half of 4, so levels 3 and 4 bring 2 each.
    EXPECT_DOUBLE_EQ(value.GetValueLevel(4), 4 + 2 + 2);
    ProgressValue copy = engine::deepCopy(value);
    ASSERT_NE(copy.progressLevel, nullptr);
    // The formula is held by shared pointer, so a plain copy would share it and a later edit would
    // reach both values.
    EXPECT_NE(copy.progressLevel, value.progressLevel);
    EXPECT_DOUBLE_EQ(copy.GetValueLevel(4), 8);
}

TEST_F(ProgressValueTest, TheFactorIsReadFromContentAndWrittenBack) {
    ProgressValue value;
    engine::fromJsonText(R"({"baseUnit": 3, "Factor": 1.25})", value, "value.json");
    EXPECT_FLOAT_EQ(value.Factor(), 1.25f);
    // Without a formula, level 2 still gives the base of 3, whatever the factor says.
    EXPECT_DOUBLE_EQ(value.GetValueLevel(2), 3) << "nothing computes with it";
    ProgressValue again;
    engine::fromJsonText(engine::toJsonText(value), again);
    EXPECT_FLOAT_EQ(again.Factor(), 1.25f);
    EXPECT_FLOAT_EQ(engine::deepCopy(value).Factor(), 1.25f);
}

TEST_F(ProgressValueTest, SwapExchangesTwoElementsAndChecksBothIndices) {
    std::vector<int> list{1, 2, 3};
    RPG::Scripts::Core::Tool::RPGUltis::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // Index 3 equals the size and is already outside. This call has a bad second index and the
    // next a bad first one, so both checks are exercised.
    EXPECT_THROW(RPG::Scripts::Core::Tool::RPGUltis::Swap(list, 0, 3), engine::IndexOutOfRange);
    EXPECT_THROW(RPG::Scripts::Core::Tool::RPGUltis::Swap(list, -1, 1), engine::IndexOutOfRange);
}

}  // namespace
