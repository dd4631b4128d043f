// The board's rate entry of a chapter and wave, by mode.

#include <gtest/gtest.h>

#include <memory>

#include "battle/BossModeConfig.h"
#include "battle/DungeonMineConfig.h"
#include "battle/RollWeapon.h"
#include "data/GameConfig.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "support/WorldTest.h"

namespace {

using Trovek::RatePerChapter;
using Trovek::RatePerWave;
using Trovek::RollWeapon;

// Checks which rate entry a chapter and wave get in each battle mode, and which offers GetWeapon
// deals from it. The first fixture builds a small table whose slot numbers identify the entries;
// the second replaces it with a single entry of equal weights and scripts the random numbers, so
// each deal can be followed draw by draw. The pool of undealt offers and the promised piece are
// static in RollWeapon: they carry over between rolls, and the order of rolls within a test
// matters.
RatePerChapter chapter(std::initializer_list<int> from) {
    RatePerChapter c;
    for (int f : from) {
        RatePerWave entry;
        entry.waveIndexFrom = f;
        entry.slot = 100 + f;  // tells the entries apart
        c.RatePerWave.push_back(entry);
    }
    return c;
}

class RollWeaponTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& assets = engine::AssetDatabase::current();
        hub = &assets.create<GlobalVariables>("Hub");
        hub->onAfterLoad();
        rates = &assets.create<RollWeapon>("Rates");
        // The second chapter starts at wave 2, which leaves wave 1 before its first entry.
        rates->DropWeaponRate = {chapter({0, 5}), chapter({2, 6})};
    }
    int slotFor(int chapterIndex, int wave) const { return rates->GetTargetRatePerWave(chapterIndex, wave).slot; }

    GlobalVariables* hub = nullptr;
    RollWeapon* rates = nullptr;
};

TEST_F(RollWeaponTest, AWaveUsesTheLatestEntryItHasReached) {
    struct Case {
        int chapter, wave, slot;
    };
    // The entry with the highest start not above the wave wins: with starts 2 and 6, wave 5 gives
    // 102 and wave 7 gives 106. Wave 1 lies before both and takes the first entry.
    const Case cases[] = {{0, 0, 100}, {0, 4, 100}, {0, 5, 105}, {0, 9, 105},
                          {1, 1, 102}, {1, 2, 102}, {1, 5, 102}, {1, 7, 106}};
    for (const Case& c : cases) EXPECT_EQ(slotFor(c.chapter, c.wave), c.slot) << c.chapter << "/" << c.wave;
}

TEST_F(RollWeaponTest, AMissingChapterIsLoggedAndAnswersTheDefaultAndOnePastTheTableTheLast) {
    // Both indices lie past the two chapters and use the last one, whose entry for wave 7 starts
    // at 6. Each lookup logs one error.
    for (int chapterIndex : {2, 5}) EXPECT_EQ(slotFor(chapterIndex, 7), 106) << chapterIndex;
    EXPECT_EQ(log().count(engine::LogLevel::Error), 2u);
    // Now index 2 exists but has no entries, and index 3 falls back to that same empty chapter.
    // Like -1, both end at the default entry.
    rates->DropWeaponRate.push_back(RatePerChapter{});
    for (int chapterIndex : {-1, 2, 3}) {
        const RatePerWave& entry = rates->GetTargetRatePerWave(chapterIndex, 1);
        EXPECT_EQ(entry.slot, 0);
        EXPECT_FALSE(entry.rollCard);
        EXPECT_EQ(entry.rateWeapon.elements.size(), 3u);
    }
}

TEST_F(RollWeaponTest, TheMineUsesItsLevelsTableAndTheDuelItsVariant) {
    auto& assets = engine::AssetDatabase::current();
    auto& mine = assets.create<Trovek::DungeonMineConfig>("Mine");
    mine.onAfterLoad();
    mine.DropWeaponRateModeMine = {chapter({0}), chapter({0, 3})};
    hub->battleMode(BattleMode::Mine);
    TrovekUtility::LevelChallenge(1);
    // Level 1 has starts 0 and 3, so wave 4 gives 103; chapter 0 of the normal table would have
    // given 100.
    EXPECT_EQ(slotFor(0, 4), 103) << "the mine level, not the chapter";
    // Compares addresses: the mine's own table is handed out, not a copy of it.
    EXPECT_EQ(&rates->DropWeaponRateProp(), &mine.DropWeaponRateModeMine);

    auto& config = assets.create<GameConfig>("Config");
    config.onAfterLoad();
    auto variant = std::make_shared<Trovek::BossModeConfig>();
    variant->rateDropWeapon.slot = 9;
    // The first variant keeps its defaults, so the 9 can come only from the variant chosen below.
    config.bossModeConfigs = {std::make_shared<Trovek::BossModeConfig>(), variant};
    hub->battleMode(BattleMode::Boss);
    TrovekUtility::VarientBoss(1);
    EXPECT_EQ(slotFor(0, 3), 9);
    hub->battleMode(BattleMode::Normal);
    // The mode is read at each lookup, so switching back brings the chapter's table into use at
    // once.
    EXPECT_EQ(slotFor(0, 3), 100);
}

using Sabrel::UI::Battle::InteractableObjectType;
using Trovek::RequireRewardVideo;
using T = InteractableObjectType;

// Offer types 0..5 alike, so a scripted int is the drawn type.
class OfferRollTest : public RollWeaponTest {
protected:
    void SetUp() override {
        RollWeaponTest::SetUp();
        // The pool is static, so offers left by an earlier test would be dealt first and upset the
        // scripted draws.
        RollWeapon::pool.clear();
        RatePerWave rate;
        rate.rateWeapon = IntProbability(6);
        rate.slot = 2;
        RatePerChapter chapter;
        chapter.RatePerWave = {rate};
        rates->DropWeaponRate = {chapter};
    }
    T roll(int scenario, int index = 1) {
        // Reset before each roll, so a video demanded by the previous offer cannot pass for this
        // one's answer.
        require = RequireRewardVideo::None;
        return rates->GetWeapon({0, scenario, 0, index}, require);
    }
    RatePerWave& rate() { return rates->DropWeaponRate[0].RatePerWave[0]; }
    RequireRewardVideo require = RequireRewardVideo::None;
};

TEST_F(OfferRollTest, ARefillDealsTheFrontDrawsReversedThenTheShuffledThreeThenThe3CellPieces) {
    // Three draws, two shuffle swaps (k = 0, 0), then six front draws of which 4 and 5 drop.
    engine::Random::scriptInts({0, 1, 2, 0, 0, 2, 4, 1, 0, 5, 2});
    // The front draws 2, 4, 1, 0, 5, 2 keep 2, 1, 0, 2 and are dealt backwards: epic, common,
    // rare, epic. The three draws 0, 1, 2 are shuffled by swapping the last with the first, then
    // the middle with the first, which gives rare, epic, common.
    const std::vector<T> dealt = {T::WeaponEpic,   T::WeaponCommon, T::WeaponRare, T::WeaponEpic,
                                  T::WeaponRare,   T::WeaponEpic,   T::WeaponCommon, T::Slot3};
    for (size_t i = 0; i < dealt.size(); ++i) {
        EXPECT_EQ(roll(4), dealt[i]) << i;
        EXPECT_EQ(require, dealt[i] == T::Slot3 ? RequireRewardVideo::Require : RequireRewardVideo::None) << i;
    }
    // No scripted number is left over, so the refill made exactly the eleven draws and the eight
    // offers came from that one refill.
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
    EXPECT_TRUE(RollWeapon::pool.empty());
}

TEST_F(OfferRollTest, Before5WavesA3CellPieceComesOnlyFromTheWeightsAndNeedsAVideoAllTheSame) {
    // Step c draws 5 (a 3-cell piece) at wave 3 instead of appending one.
    engine::Random::scriptInts({3, 3, 3, 0, 0, 5, 4, 4, 4, 4, 4, 4});
    // The six front draws are 4, a slot size, and are dropped. That leaves the three 1-cell pieces
    // and the drawn 3-cell piece.
    const std::vector<T> dealt = {T::Slot1, T::Slot1, T::Slot1, T::Slot3};
    for (size_t i = 0; i < dealt.size(); ++i) EXPECT_EQ(roll(3), dealt[i]) << i;
    EXPECT_EQ(require, RequireRewardVideo::Require);
    EXPECT_TRUE(RollWeapon::pool.empty()) << "a table yielding only slot sizes leaves the front draws empty";
}

TEST_F(OfferRollTest, OnlyTheFirstPlaceTakesThePromisedPieceOfTheRatesSize) {
    RollWeapon::SlotRandom = 1;
    RollWeapon::pool = {T::WeaponRare, T::WeaponRare};
    EXPECT_EQ(roll(0, 1), T::WeaponRare);
    EXPECT_EQ(RollWeapon::SlotRandom, 1) << "places 1 and 2 leave the promise";
    EXPECT_EQ(roll(0, 0), T::Slot2) << "rate.slot 2 gives a 2-cell piece";
    EXPECT_EQ(require, RequireRewardVideo::None);
    // A promise is used up by the one piece it gives.
    EXPECT_EQ(RollWeapon::SlotRandom, 0);
    EXPECT_EQ(RollWeapon::pool.size(), 1u) << "the promised piece does not touch the pool";
    rate().slot = 1;
    RollWeapon::SlotRandom = 3;
    // The size comes from the rate's slot, not from the promise: SlotRandom is 3, yet a 1-cell
    // piece is dealt.
    EXPECT_EQ(roll(0, 0), T::Slot1);
}

TEST_F(OfferRollTest, ARefillThatYieldsNothingDealsACommonWeapon) {
    // The value 9 matches no offer type, so the refill ends empty; the roll logs an error and
    // still returns a weapon.
    rate().rateWeapon.elements = {{9, 1}};
    EXPECT_EQ(roll(0), T::WeaponCommon);
    EXPECT_EQ(log().count(engine::LogLevel::Error), 1u);
    rate().rateWeapon.elements.clear();
    EXPECT_EQ(roll(5), T::Slot3) << "from wave 4 the 3-cell piece still comes";
    EXPECT_EQ(require, RequireRewardVideo::Require);
}

TEST_F(OfferRollTest, ThePoolOutlivesTheTableThatFilledItAndTheDuelSizesFromTheChapter) {
    engine::Random::seed(7);
    (void)roll(0);
    // How many offers remain depends on the seeded draws, so the test reads the count and requires
    // only that some are left.
    const size_t left = RollWeapon::pool.size();
    ASSERT_GT(left, 0u);
    // The next battle (a new table, a duel) deals from what the last one left.
    auto& config = engine::AssetDatabase::current().create<GameConfig>("Config");
    config.onAfterLoad();
    auto variant = std::make_shared<Trovek::BossModeConfig>();
    variant->rateDropWeapon.rateWeapon.elements = {{static_cast<int>(T::WeaponRare), 1}};
    config.bossModeConfigs = {variant};
    hub->battleMode(BattleMode::Boss);
    TrovekUtility::VarientBoss(0);
    // A copy, because each roll takes an offer out of the pool while the loop compares against the
    // original order.
    const std::vector<T> before = RollWeapon::pool;
    for (size_t i = 0; i < left; ++i) EXPECT_EQ(roll(0), before[i]);
    // Empty now: the duel's weights (rare only) with the chapter's size (10, one 3-cell piece).
    EXPECT_EQ(roll(4), T::WeaponRare);
    // Ten offers were filled in and one has just been dealt. The 3-cell piece waits at the back,
    // behind the weapons.
    EXPECT_EQ(RollWeapon::pool.size(), 9u);
    EXPECT_EQ(RollWeapon::pool.back(), T::Slot3);
}

}  // namespace
