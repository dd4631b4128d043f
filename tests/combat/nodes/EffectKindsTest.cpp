// The effect kinds on a manual clock: start, ticks, merge and end.
#include <functional>

#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/EffectApplication.h"
#include "combat/nodes/BonusStar.h"
#include "combat/nodes/BurnEffect.h"
#include "combat/nodes/CombatTest.h"
#include "combat/nodes/EffectController.h"
#include "combat/nodes/HealMaxHP.h"
#include "combat/nodes/InvulnerableEffect.h"
#include "combat/nodes/KillImmediately.h"
#include "combat/nodes/KnockBackEffect.h"
#include "combat/nodes/ModifyAttributeOverTime.h"
#include "combat/nodes/ModifyStat.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/nodes/ScareEffect.h"
#include "combat/nodes/SlowEffect.h"
#include "combat/nodes/StunEffect.h"
#include "combat/nodes/UnTargetEffect.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GlobalVariables.h"
#include "data/inventory/BaseItem.h"

namespace combat_test {
namespace {

// Casts effect controllers at the duel's enemy and checks health, stats, targeting and movement at
// exact points on the clock. kind() puts a controller into an item of its own, cast() sends that
// item and controller through EffectApplication, and run() moves time on. Within a test each
// expectation builds on what earlier casts left behind, so the order of casts and runs matters.
class EffectKindsTest : public DuelTest {
protected:
    template <class Kind>
    Kind& kind(const std::string& id, double seconds, int channel = 0) {
        EffectItem& e = item<EffectItem>(id, &category("Effect"));
        auto k = std::make_shared<Kind>();
        k->durationEffect = RPGValue(seconds);
        k->chanel = channel;
        e.effectController = k;
        // The link goes both ways: the item owns the controller, and the controller knows the item
        // that cast() reads back through DataEffect().
        k->DataEffect(&e);
        return *k;
    }
    // A null target means the enemy. The prototype must already be held by a shared_ptr, because
    // shared_from_this() needs an owner; the item filled in by kind() is that owner.
    void cast(IBaseEffectController& prototype, Character* target = nullptr) {
        Instance instance;
        instance.item = prototype.DataEffect();
        instance.prototype = prototype.shared_from_this();
        EffectApplication::CastEffect(*hero, target ? target : enemy, instance, node, 1);
    }
    // Steps in eighths of a second, which add up exactly.
    void run(float seconds) { stepSeconds(seconds, 0.125f); }
    CharacterMovement& movement() { return *enemy->getComponent<CharacterMovement>(); }
    float speed() { return movement().CacheMultipleSpeed(); }
};

// The first tick lands with the cast (100 to 95). At 0.375 s the next one is not yet due, and the
// 0.125 s after that complete the half second.
TEST_F(EffectKindsTest, AttributeOverTimeAndBurnTickEveryInterval) {
    auto& dot = kind<ModifyAttributeOverTime>("Poison", 2);
    dot.attribute = health;
    dot.modifyValue = RPGValue(5.0);
    auto& burn = kind<BurnEffect>("Fire", 1, 1);
    burn.attribute = health;
    burn.statBinding = attackStat;  // the goblin's "Attack" is 10 at level 1
    // A fifth of the bound stat: 0.2 x 10 takes 2 per tick, so the cast alone brings 90 down to
    // 88.
    burn.modifyValue = RPGValue(0.2);

    cast(dot);
    EXPECT_DOUBLE_EQ(hp(*enemy), 95);
    run(0.375f);
    EXPECT_DOUBLE_EQ(hp(*enemy), 95);
    run(0.125f);
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
    cast(burn);  // another channel: both run
    EXPECT_DOUBLE_EQ(hp(*enemy), 88);
    run(1.5f);  // dot at 1.0, 1.5, 2.0 (the last in its final frame); burn at 0.5 and 1.0
    EXPECT_DOUBLE_EQ(hp(*enemy), 88 - 15 - 4);
    EXPECT_TRUE(enemy->effectControllers.empty());

    // A reused controller starts its interval afresh.
    cast(dot);
    // The last run ended at 69 and the new cast ticks at once, which gives 64. Interval time
    // carried over from that run could bring a second tick within these 0.375 s.
    run(0.375f);
    EXPECT_DOUBLE_EQ(hp(*enemy), 64);
}

TEST_F(EffectKindsTest, SpeedMultipliersComeAndGoWithTheirEffects) {
    struct Case {
        const char* name;
        // Returning the base class by reference lets controllers of different classes share one
        // table, and each is made only when its case comes up.
        std::function<IBaseEffectController&()> make;
        // The speed multiplier expected while the effect runs; with no effect it is 1.
        float during;
    } cases[] = {
        {"stun", [&]() -> IBaseEffectController& { return kind<StunEffect>("Stun", 1); }, 0},
        {"scare", [&]() -> IBaseEffectController& { return kind<ScareEffect>("Scare", 1); }, -1},
        {"slow", [&]() -> IBaseEffectController& { return kind<SlowEffect>("Slow", 1); }, 0.5f},
        {"untarget", [&]() -> IBaseEffectController& { return kind<UnTargetEffect>("Hide", 1); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IBaseEffectController& prototype = c.make();
        cast(prototype);
        EXPECT_FLOAT_EQ(speed(), c.during);
        run(0.5f);
        // Multipliers are multiplied together, so a second one would show as 0.25 for the slow, 4
        // for the untarget and 1 for the scare. The stun's 0 would look the same either way.
        cast(prototype);  // merged: still one multiplier
        EXPECT_FLOAT_EQ(speed(), c.during);
        // This is 1.5 s after the first cast and 1.0 s after the second, so the effect is over
        // whichever of the two its second is counted from.
        run(1.0f);
        EXPECT_FLOAT_EQ(speed(), 1);
    }
}

TEST_F(EffectKindsTest, ASlowEndingLeavesAStunsZero) {
    auto& slow = kind<SlowEffect>("Slow", 0.5);
    slow.slowPercent = RPGValue(100.0);  // stops the target: its multiplier is 0 as well
    cast(kind<StunEffect>("Stun", 2));
    cast(slow);
    run(1);
    EXPECT_FLOAT_EQ(speed(), 0);
    // Both effects hold an equal 0, so the ending slow must take out one entry only. If it removed
    // every 0, the count would be 0 and the stunned fighter would move again.
    EXPECT_EQ(movement().multipleSpeeds.count(), 1);
    run(1.5f);
    EXPECT_FLOAT_EQ(speed(), 1);
}

TEST_F(EffectKindsTest, UnTargetRestoresWhatWasThere) {
    // Both starting values are tried, because an ending that simply wrote a fixed value would pass
    // with one of them.
    for (bool before : {false, true}) {
        movement().rootMotionMove = before;
        // The flag becomes "0" or "1" in the name, which gives each pass an item of its own.
        cast(kind<UnTargetEffect>("Hide" + std::to_string(before), 0.5));
        EXPECT_FALSE(enemy->IsTargetAble);
        EXPECT_FALSE(movement().rootMotionMove);
        run(1);
        EXPECT_TRUE(enemy->IsTargetAble);
        EXPECT_EQ(movement().rootMotionMove, before);
    }
}

// Two items (so no merge) overlap: the fighter comes back only when the last one ends.
TEST_F(EffectKindsTest, OverlappingUnTargetsAreCounted) {
    movement().rootMotionMove = true;
    cast(kind<UnTargetEffect>("HideShort", 1));
    run(0.5f);
    // Starts at 0.5 s and lasts until 2.0 s, while the short one ends at 1.0 s. The checks below
    // fall at 1.5 s and 2.5 s.
    cast(kind<UnTargetEffect>("HideLong", 1.5));
    EXPECT_FLOAT_EQ(speed(), 4);
    run(1.0f);  // the first one has ended, the second runs on
    EXPECT_FALSE(enemy->IsTargetAble);
    EXPECT_FALSE(movement().rootMotionMove);
    EXPECT_FLOAT_EQ(speed(), 2);
    run(1.0f);
    EXPECT_TRUE(enemy->IsTargetAble);
    // The second effect began when root motion was already off. Restoring the value it found at
    // its own start would leave this false.
    EXPECT_TRUE(movement().rootMotionMove);
    EXPECT_FLOAT_EQ(speed(), 1);
}

// A damage item with a duration keeps its look for that long, but every hit still lands.
TEST_F(EffectKindsTest, EveryHitOfALastingDamageLands) {
    IBaseEffectController& hit = *damageItem("Sear", 10).effectController;
    static_cast<ModifyAttribute&>(hit).durationEffect = RPGValue(1.0);
    cast(hit);
    run(0.25f);
    cast(hit);
    EXPECT_DOUBLE_EQ(hp(*enemy), 80);
    // The two casts of one item stay separate controllers here, unlike the merged kinds above.
    EXPECT_EQ(enemy->effectControllers.size(), 2u);
    run(1.0f);
    EXPECT_TRUE(enemy->effectControllers.empty());
    cast(hit);
    EXPECT_DOUBLE_EQ(hp(*enemy), 70);
}

TEST_F(EffectKindsTest, InvulnerableTurnsHitsIntoNothing) {
    cast(kind<InvulnerableEffect>("Guard", 1));
    IBaseEffectController& hit = *damageItem("Hit", 30).effectController;
    cast(hit);
    EXPECT_DOUBLE_EQ(hp(*enemy), 100);
    run(1.5f);
    // The same hit as before, now 0.5 s after the guard ran out, so only the guard can account for
    // the difference.
    cast(hit);
    EXPECT_DOUBLE_EQ(hp(*enemy), 70);
}

TEST_F(EffectKindsTest, ModifyStatHoldsItsModifierWhileItRuns) {
    auto& buff = kind<RPG::Scripts::Core::ModifyStat>("Armour", 1);
    buff.statID = attackStat;
    buff.boosterValue = RPGValue(5.0);
    cast(buff);
    // The base 10 plus the booster's 5; the ending has to take exactly that 5 away again.
    EXPECT_DOUBLE_EQ(enemy->StatHolder()->GetStatValue("Attack"), 15);
    run(1.5f);
    EXPECT_DOUBLE_EQ(enemy->StatHolder()->GetStatValue("Attack"), 10);
}

TEST_F(EffectKindsTest, InstantKinds) {
    // Starting from 20 shows what the heal is a share of: half of the maximum gives 70, half of
    // the current health would give 30.
    enemy->StatHolder()->ModifyAttribute("Health", -80, nullptr, nullptr);
    auto& heal = kind<HealMaxHP>("Heal", 0);
    heal.percentHealth = RPGValue(0.5);
    cast(heal);
    EXPECT_DOUBLE_EQ(hp(*enemy), 70);

    auto& push = kind<KnockBackEffect>("Push", 0);
    push.knockBackForce = RPGValue(3.0);
    cast(push);
    EXPECT_TRUE(movement().isForceBack);
    EXPECT_FLOAT_EQ(movement().forceManual.z, 3);

    cast(kind<KillImmediately>("Kill", 0));
    EXPECT_DOUBLE_EQ(hp(*enemy), 0);
    EXPECT_TRUE(enemy->IsDead);
    // The pool is static and no time has passed since the casts, so instant effects must have
    // given their wrappers back already.
    for (auto& wrapper : RPG::Scripts::Core::RPGUltis::poolEffect) EXPECT_TRUE(wrapper->IsFree());
}

TEST_F(EffectKindsTest, BonusStarGrantsWholeStarsToTheBattleHero) {
    item<RPG::Scripts::Inventory::BaseItem>("Star", &category("Currency"));
    auto& heroRecord = assets().create<CharacterInstanceSaveVariable>("MainCharacterData");
    heroRecord.value().characterID = "Goblin";
    auto& hub = assets().create<GlobalVariables>("GlobalVariables");
    hub.mainCharacterDataVariable = &heroRecord;
    hub.onAfterLoad();
    auto& stars = kind<RPG::Scripts::Core::BonusStar>("Stars", 0);
    // The fraction is dropped, not rounded: 2.9 gives 2 stars, not 3.
    stars.bonus = RPGValue(2.9);
    cast(stars, hero);
    EXPECT_EQ(hub.Star(), 2);
}

}  // namespace
}  // namespace combat_test
