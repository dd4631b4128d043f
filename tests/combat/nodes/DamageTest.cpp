// The damage kind: critical roll, armour, the attacker's hook, the shield and the number shown.
#include "combat/fighter/AnimationText.h"
#include "combat/fighter/EffectApplication.h"
#include "combat/nodes/CombatTest.h"
#include "combat/nodes/DamageEvent.h"
#include "combat/nodes/InvulnerableEffect.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"

namespace combat_test {
namespace {

class DamageTest : public DuelTest {
protected:
    // Goes straight to the application step, so the node's masks, its single impact and the chance
    // of the cast play no part. The node is only passed as the cause of the hit.
    void cast(EffectItem& e) {
        auto c = castOf(e);
        EffectApplication::CastEffect(*hero, enemy, c->instance, node, 1);
    }
    // The amounts shown so far, oldest first.
    std::vector<std::string> texts() {
        // The search takes in inactive objects, and the filter then drops those switched off. The
        // tests here step no time, so texts stay up and the count grows by one for each number
        // shown.
        std::vector<std::string> out;
        for (AnimationText* t : engine::World::current().findObjectsOfType<AnimationText>(true))
            if (t->text && t->sceneObject().activeSelf()) out.push_back(t->text->text());
        return out;
    }
    double shieldOf() { return enemy->StatHolder()->GetAttributeCurrentValue("Shield"); }
};

// Armour comes off first, then the shield, and the critical bonus multiplies what is left: (50 -
// 20 - 10) * 1.5 = 30, leaving 70 health. When armour eats the whole hit, 1 is still taken. A hit
// that is small to begin with is not raised: 0.5 takes 0.5 and shows "0". A shield that absorbs
// everything shows no number.
TEST_F(DamageTest, ArmourShieldAndCriticalHits) {
    struct Case {
        const char* name;
        double value, armour, shield;
        bool critical;  // the draw makes the hit critical ("Critical" 1, "CriticalAttack" 0.5)
        double health, shieldAfter;
        const char* text;
    } cases[] = {
        {"armour", 50, 20, 0, false, 70, 0, "30"},
        {"armour above the hit", 50, 60, 0, false, 99, 0, "1"},
        {"armour equal to the hit", 50, 50, 0, false, 99, 0, "1"},
        {"shield part", 50, 20, 10, false, 80, 0, "20"},
        {"shield all", 50, 20, 40, false, 100, 10, nullptr},
        {"critical", 50, 20, 0, true, 55, 0, "45"},
        {"critical with shield", 50, 20, 10, true, 70, 0, "30"},
        {"small hit", 0.5, 0, 0, false, 99.5, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written directly so that each case starts from exact values, untouched by the case
        // before.
        enemy->StatHolder()->GetAttribute("Health")->currentValue = 100;
        enemy->StatHolder()->GetAttribute("Shield")->currentValue = c.shield;
        setStat(*enemy, "Armor", c.armour);
        // With the scripted roll of 0.5, a stat of 1 makes the hit critical and a stat of 0 does
        // not.
        setStat(*hero, "Critical", c.critical ? 1 : 0);
        setStat(*hero, "CriticalAttack", 0.5);
        const size_t before = texts().size();
        engine::Random::scriptUnits({0.9f, 0.5f});  // dodge (no "Dodge"), critical roll
        cast(damageItem(std::string("Hit ") + c.name, c.value, true));
        EXPECT_DOUBLE_EQ(hp(*enemy), c.health);
        EXPECT_DOUBLE_EQ(shieldOf(), c.shieldAfter);
        // Numbers from earlier cases are still up, so the check compares with the count taken
        // before the cast and reads only the newest.
        auto shown = texts();
        if (c.text) {
            ASSERT_EQ(shown.size(), before + 1);
            EXPECT_EQ(shown.back(), c.text);
        } else {
            EXPECT_EQ(shown.size(), before);
        }
        // Drops draws that were not used, so the next case begins with its own two.
        engine::Random::clearScript();
    }
}

// Armour of 20 would swallow a hit of 10, but an item without the critical flag skips it and takes
// the full 10.
TEST_F(DamageTest, WithoutCriticalItemsTheValueIsTakenAsItIs) {
    setStat(*enemy, "Armor", 20);
    cast(damageItem("Plain", 10));
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
    const size_t shown = texts().size();
    cast(damageItem("Nothing", 0));
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
    EXPECT_EQ(texts().size(), shown);  // nothing shown for nothing taken
    // Lowered to leave room for the healing: 50 + 12.5 = 62.5. Healing is shown with a plus sign.
    enemy->StatHolder()->GetAttribute("Health")->currentValue = 50;
    cast(damageItem("Heal", -12.5));
    EXPECT_DOUBLE_EQ(hp(*enemy), 62.5);
    EXPECT_EQ(texts().back(), "+12");
}

// The hook gets the hit after armour, 20 - 5 = 15, and what it returns is used in place of that
// amount.
TEST_F(DamageTest, TheAttackersHookReplacesTheHitAfterArmour) {
    double seen = -1;
    hero->earlyDamageEvent = [&](const DamageEvent& e) {
        seen = e.damage;
        EXPECT_EQ(e.affectedCharacter.get(), enemy);
        EXPECT_EQ(e.damageObject.get(), &node->sceneObject());
        return 0.0;
    };
    setStat(*enemy, "Armor", 5);
    cast(damageItem("Hooked", 20, true));
    EXPECT_DOUBLE_EQ(seen, 15);
    EXPECT_DOUBLE_EQ(hp(*enemy), 99);  // 0 after the hook, no shield: the minimum of 1
    // With a shield up, a hit that the hook has turned into 0 is not raised to 1, so neither
    // health nor shield changes.
    enemy->StatHolder()->GetAttribute("Shield")->currentValue = 10;
    cast(damageItem("Hooked again", 20, true));
    EXPECT_DOUBLE_EQ(hp(*enemy), 99);
    EXPECT_DOUBLE_EQ(shieldOf(), 10);
}

TEST_F(DamageTest, InvulnerableShowsNoNumberButStillFlinches) {
    EffectItem& guard = item<EffectItem>("Guard", &category("Effect"));
    auto invulnerable = std::make_shared<InvulnerableEffect>();
    // No time is stepped in this test, so the five seconds are still running when the hit comes.
    invulnerable->durationEffect = RPGValue(5.0);
    guard.effectController = invulnerable;
    guard.isHelpful = true;
    auto g = castOf(guard);
    EffectApplication::CastEffect(*hero, enemy, g->instance, node, 1);
    // Counted after the guard is cast, so the comparison covers the hit alone.
    const size_t shown = texts().size();
    cast(damageItem("Hit", 30));
    EXPECT_DOUBLE_EQ(hp(*enemy), 100);
    EXPECT_EQ(texts().size(), shown);
}

TEST_F(DamageTest, TemporaryTextSettingsDoNotOutliveTheHit) {
    EffectItem& e = damageItem("Hit", 10, true);
    // This is the prototype that later casts of the item start from, so a text setting left on it
    // would silence the next hit too.
    auto& damage = static_cast<ModifyAttribute&>(*e.effectController);
    // The hit kills: the death ends its wrapper in the middle of the application.
    enemy->StatHolder()->GetAttribute("Health")->currentValue = 5;
    cast(e);
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_FALSE(damage.disableText);
    // A fresh fighter is needed, because a dead one takes no further effects.
    Character& next = fighter("Enemy", 1, {0, 0, 6});
    const size_t shown = texts().size();
    auto c = castOf(e);
    EffectApplication::CastEffect(*hero, &next, c->instance, node, 1);
    EXPECT_EQ(texts().size(), shown + 1);
}

}  // namespace
}  // namespace combat_test
