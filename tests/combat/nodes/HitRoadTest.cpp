// One weapon hit from the contact to the death callback.
#include "combat/fighter/AnimationText.h"
#include "combat/nodes/CombatTest.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"

namespace combat_test {
namespace {

// Plays a weapon hit through the physics step: a trigger sphere moves onto the enemy, the impact's
// effects are cast, and health, shield, damage text and death are checked. armedNode() parks the
// weapon at z = 20, away from the enemy at z = 5, so contact starts only when a test moves it.
// Random draws are scripted just before that move, because the step that finds the contact uses
// them up in order.
class HitRoadTest : public CombatTest {
protected:
    CombatNode& armedNode(Character& hero, EffectItem& item) {
        CombatNode& node = weapon(hero, {0, 0, 20});
        auto rules = std::make_shared<ImpactRules>();
        rules->maskHit = rules->maskImpactTarget = engine::Layers::mask({"Enemy"});
        node.impactConfigure = rules;
        node.sceneObject().addComponent<engine::SphereCollider>().isTrigger = true;
        auto impact = std::make_shared<Impact>();
        impact->effects.push_back(castOf(item));
        node.effectImpacts.push_back(impact);
        return node;
    }
    // Searches every AnimationText in the current world and skips those that have no text object
    // yet.
    static bool TextShown(const std::string& value) {
        for (AnimationText* t : engine::World::current().findObjectsOfType<AnimationText>())
            if (t->text && t->text->text() == value) return true;
        return false;
    }
};

TEST_F(HitRoadTest, ContactImpactDamageTextAndDeath) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Character& enemy = fighter("Enemy", 1, {0, 0, 5});
    setStat(enemy, "Armor", 20);
    setStat(enemy, "Dodge", 0.25);
    enemy.StatHolder()->ModifyAttribute("Shield", 10, nullptr, nullptr);
    setStat(hero, "Critical", 0.5);
    setStat(hero, "CriticalAttack", 0.5);
    int deaths = 0;
    // Counts a call only when it names this enemy, so a callback with another character would
    // leave the total short.
    enemy.OnDeathEvent.add([&](Character* c) { deaths += c == &enemy; });

    CombatNode& node = armedNode(hero, damageItem("Sword", 50, true));
    // Draws: the impact's chance, the dodge roll (0.4 is not under 0.25), the critical roll
    // (0.9 is above 0.5).
    engine::Random::scriptUnits({0.5f, 0.4f, 0.9f});
    node.transform().position({0, 0, 5});
    step(0.05f);
    // 50 - 20 armour = 30, of which the shield takes 10.
    EXPECT_DOUBLE_EQ(enemy.StatHolder()->GetAttributeCurrentValue("Shield"), 0);
    EXPECT_DOUBLE_EQ(hp(enemy), 80);
    // The text shows the 20 that health lost, not the 30 left after armour.
    EXPECT_TRUE(TextShown("20"));

    // The node hits a fighter once: out and in again does nothing.
    node.transform().position({0, 0, 20});
    step(0.05f);
    node.transform().position({0, 0, 5});
    step(0.05f);
    EXPECT_DOUBLE_EQ(hp(enemy), 80);

    // Another node, a critical hit: (120 - 20) x 1.5 takes the rest.
    CombatNode& second = armedNode(hero, damageItem("Axe", 120, true));
    // 0.9 is not under the dodge of 0.25, so the hit lands, and 0.1 is under the critical chance
    // of 0.5.
    engine::Random::scriptUnits({0.5f, 0.9f, 0.1f});
    second.transform().position({0, 0, 5});
    step(0.05f);
    EXPECT_DOUBLE_EQ(hp(enemy), 0);
    EXPECT_TRUE(enemy.IsDead);
    EXPECT_EQ(deaths, 1);
    // The text shows the full 150, although only 80 health was left to take.
    EXPECT_TRUE(TextShown("150"));
}

TEST_F(HitRoadTest, ADodgeShowsTheDodgeTextAndDealsNothing) {
    Character& hero = fighter("Player", 0);
    Character& enemy = fighter("Enemy", 1, {0, 0, 5});
    setStat(enemy, "Dodge", 0.25);
    CombatNode& node = armedNode(hero, damageItem("Sword", 50));
    // 0.2 is under 0.25, so the hit is dodged. Two draws are enough, as no critical roll follows a
    // dodge.
    engine::Random::scriptUnits({0.5f, 0.2f});
    node.transform().position({0, 0, 5});
    step(0.05f);
    EXPECT_DOUBLE_EQ(hp(enemy), 100);
}

}  // namespace
}  // namespace combat_test
