// Expected values worked out by hand from the formulas, rounding every single-precision step
// to the nearest float; where single and double precision differ, the single one is expected.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/IChapterProgress.h"
#include "data/ProgressValue.h"
#include "data/TrovekBossDamage.h"
#include "data/TrovekBossHP.h"
#include "data/TrovekDamageHero.h"
#include "data/TrovekDamageProgress.h"
#include "data/TrovekDamageWeapon.h"
#include "data/TrovekExp.h"
#include "data/TrovekHPHero.h"
#include "data/TrovekHPProgress.h"
#include "support/WorldTest.h"

namespace {

// A chapter source with plain fields. The formulas reach it through the installed pointer, so a
// test changes their input by assigning chapter or wave between two calls.
class Progress final : public IChapterProgress {
public:
    int chapter = 1;
    int wave = 0;
    int CurrentChapter() const override { return chapter; }
    int CurrentWave() const override { return wave; }
};

class BalancingFormulaTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        IChapterProgress::install(&progress);
    }
    // The last test has already uninstalled this source when TearDown runs, so uninstall is then
    // called twice with the same pointer.
    void TearDown() override {
        IChapterProgress::uninstall(&progress);
        WorldTest::TearDown();
    }
    // A member rather than a local, so the installed address stays valid from SetUp to TearDown.
    Progress progress;
};

struct Case {
    const char* name;
    std::shared_ptr<IProgressLevel> formula;
    double base;
    int level;
    int chapter;
    int wave;
    double expected;
};

TEST_F(BalancingFormulaTest, ValuesByLevelChapterAndWave) {
    auto exp = std::make_shared<TrovekExp>();
    auto expTenths = std::make_shared<TrovekExp>();
    // Dividing 3 by 0.3f gives exactly 10 in single precision. Widened to double first, 0.3f is
    // slightly more than 0.3 and the quotient falls just short of 10, so this row tells the two
    // apart.
    expTenths->factor = {0.3f, 1.0f};
    auto weapon = std::make_shared<TrovekDamageWeapon>();
    auto bossDamage = std::make_shared<TrovekBossDamage>();
    auto bossHP = std::make_shared<TrovekBossHP>();
    auto damage = std::make_shared<TrovekDamageProgress>();
    auto hp = std::make_shared<TrovekHPProgress>();
    auto hero = std::make_shared<TrovekDamageHero>();
    auto heroHP = std::make_shared<TrovekHPHero>();

    // Many rows stand in pairs around a limit. Weapon levels 4 and 10 both give 1.25, hero hp is
    // 142 at levels 30 and 31, and boss damage first rises between chapters 30 and 31. The default
    // exp rows equal 4 times the level squared (3 gives 36) and do not depend on the base of 99.
    const std::vector<Case> cases = {
        {"exp", exp, 99, 1, 1, 0, 4},
        {"exp", exp, 99, 3, 1, 0, 36},
        {"exp", exp, 99, 10, 1, 0, 400},
        {"exp 3 / 0.3 in single precision", expTenths, 0, 3, 1, 0, 10.0},
        {"weapon", weapon, 5, 1, 1, 0, 0},
        {"weapon", weapon, 5, 2, 1, 0, 0.41999998688697815},
        {"weapon", weapon, 5, 3, 1, 0, 0.8399999737739563},
        {"weapon", weapon, 5, 4, 1, 0, 1.25},
        {"weapon", weapon, 5, 10, 1, 0, 1.25},
        {"boss damage", bossDamage, 200, 1, 30, 9, 200},
        {"boss damage", bossDamage, 200, 1, 31, 0, 209.99999046325684},
        {"boss hp", bossHP, 1000, 1, 0, 0, 1000},
        {"boss hp", bossHP, 1000, 1, 1, 0, 1149.999976158142},
        {"boss hp", bossHP, 1000, 1, 1, 11, 6149.999867786063},
        {"damage progress", damage, 100, 1, 1, 0, 10},
        {"damage progress", damage, 100, 1, 5, 0, 10},
        {"damage progress", damage, 100, 1, 7, 0, 15.399999618530273},
        {"damage progress", damage, 100, 1, 8, 30, 21.900001525878906},
        {"damage progress", damage, 100, 1, 10, 0, 35.5},
        {"hp progress", hp, 100, 1, 10, 0, 850},
        {"hp progress", hp, 100, 1, 10, 4, 1264.6341562271118},
        {"hp progress", hp, 100, 1, 1, 0, 102.99999713897705},
        {"hero damage", hero, 10, 1, 1, 0, 10},
        {"hero damage", hero, 10, 3, 1, 0, 13},
        {"hero damage", hero, 10, 15, 1, 0, 32.19999933242798},
        {"hero damage", hero, 10, 16, 1, 0, 32.19999933242798},
        {"hero damage", hero, 10, 30, 1, 0, 63.699997663497925},
        {"hero hp", heroHP, 100, 1, 1, 0, 100},
        {"hero hp", heroHP, 100, 15, 1, 0, 121},
        {"hero hp", heroHP, 100, 30, 1, 0, 142},
        {"hero hp", heroHP, 100, 31, 1, 0, 142},
    };
    for (const Case& c : cases) {
        // Chapter and wave go in through the shared source and the level through the argument, so
        // the source must be set before the value is computed.
        progress.chapter = c.chapter;
        progress.wave = c.wave;
        const double value = ProgressValue(c.base, c.formula).GetValueLevel(c.level);
        EXPECT_DOUBLE_EQ(value, c.expected) << c.name << " at level " << c.level << ", chapter " << c.chapter
                                            << ", wave " << c.wave;
    }
    // A warning here would mean that some row got its number through a fallback instead of the
    // normal formula.
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 0u);
}

TEST_F(BalancingFormulaTest, ChapterFormulasFollowTheChapterAtEachCall) {
    ProgressValue boss(1000, std::make_shared<TrovekBossHP>());
    progress.chapter = 0;
    const double before = boss.GetValueLevel(1);
    // Only the wave changes, and the same ProgressValue is asked again. A result remembered from
    // the first call would fail the next check.
    progress.wave = 22;
    EXPECT_GT(boss.GetValueLevel(1), before);
    // The text form of the hero hp row for level 30, written as a whole number without decimals.
    EXPECT_EQ(TrovekHPHero().GetStringExtraAtLevel(100, 30), "142");
}

TEST_F(BalancingFormulaTest, DesignerMistakesGiveAFiniteAnswerOrAWarning) {
    TrovekDamageWeapon none;
    none.factors.clear();
    EXPECT_EQ(none.GetValueAtLevel(5, 3), 0);
    EXPECT_EQ(none.GetValueAtLevel(5, 1), 0);
    EXPECT_TRUE(log().containsSubstring("TrovekDamageWeapon: no factors"));

    TrovekExp flat;
    // The returned value is ignored here; the check is that a zero x gets reported.
    flat.factor = {0, 2};
    flat.GetValueAtLevel(0, 3);
    EXPECT_TRUE(log().containsSubstring("TrovekExp: factor x is 0"));

    // Without a chapter source the chapter and the wave read 0, once reported.
    IChapterProgress::uninstall(&progress);
    // With chapter and wave at 0 the boss keeps its base hp, 50 here, just as the table expects
    // 1000 from a base of 1000 at chapter 0.
    EXPECT_DOUBLE_EQ(TrovekBossHP().GetValueAtLevel(50, 1), 50);
    // A second read through a new formula object, so the count of 1 below shows that the report is
    // not repeated per object or per call.
    TrovekBossHP().GetValueAtLevel(50, 1);
    EXPECT_EQ(log().count("balancing formula read with no chapter source: chapter and wave read as 0"), 1u);
}

}  // namespace
