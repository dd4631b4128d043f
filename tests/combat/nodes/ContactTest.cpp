// The contact test and pipeline of a combat node.
#include "combat/nodes/CombatTest.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"

namespace combat_test {
namespace {

// The hero and the ally share team 0 and the Player layer; the enemy is on team 1. Contacts are
// handed to the node by touch(), without waiting for physics, so a test decides their order and
// moment.
class ContactTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        hero = &fighter("Player", 0);
        ally = &fighter("Player", 0, {3, 0, 0});
        enemy = &fighter("Enemy", 1, {0, 0, 5});
        node = &weapon(*hero);
        rules = std::make_shared<ImpactRules>();
        // Both masks let in both layers, so by default only the owner and ally flags tell the
        // fighters apart.
        rules->maskHit = engine::Layers::mask({"Enemy", "Player"});
        rules->maskImpactTarget = engine::Layers::mask({"Enemy", "Player"});
        node->impactConfigure = rules;
        impact = std::make_shared<Impact>();
        impact->effects.push_back(castOf(damageItem("Hit", 10)));
        node->effectImpacts.push_back(impact);
    }
    void touch(Character& c) { node->OnDotsTriggerEnter(c.transform()); }

    Character* hero = nullptr;
    Character* ally = nullptr;
    Character* enemy = nullptr;
    CombatNode* node = nullptr;
    std::shared_ptr<ImpactRules> rules;
    std::shared_ptr<Impact> impact;
};

// The owner does not count as an ally: with only hitAllies set, the ally drops to 90 and the hero
// stays at 100. The enemy is hit in each case, whatever the flags.
TEST_F(ContactTest, OwnerAndAlliesOnlyWithTheirFlagsAndOneDamagePerContact) {
    struct Case {
        const char* name;
        bool hitOwner, hitAllies;
        double hero, ally, enemy;
    } cases[] = {
        {"no flags", false, false, 100, 100, 90},
        {"owner", true, false, 90, 100, 90},
        {"allies", false, true, 100, 90, 90},
        {"both", true, true, 90, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the three fighters back to 100, whatever the case before took from them.
        for (Character* f : {hero, ally, enemy}) f->StatHolder()->ModifyAttribute("Health", 100, nullptr, nullptr);
        // Single impact is on by default, so without this the fighters hit in the case before
        // would be refused now.
        node->ClearIgnore();
        rules->hitOwner = c.hitOwner;
        rules->hitAllies = c.hitAllies;
        touch(*hero);
        touch(*ally);
        touch(*enemy);
        EXPECT_DOUBLE_EQ(hp(*hero), c.hero);
        EXPECT_DOUBLE_EQ(hp(*ally), c.ally);
        EXPECT_DOUBLE_EQ(hp(*enemy), c.enemy);
    }
}

TEST_F(ContactTest, MaskIgnoreAndMissingOwnerStopTheTest) {
    rules->maskHit = engine::Layers::mask({"Player"});
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 100);

    // The mask admits the enemy again, so the ignore list alone has to stop this contact. The next
    // step clears that list for the same reason, leaving the missing root as the only obstacle.
    rules->maskHit = engine::Layers::mask({"Enemy"});
    node->AddIgnore(&enemy->sceneObject());
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 100);

    node->ClearIgnore();
    node->CombatRoot(nullptr);
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 100);
}

// The second touch is refused, so health stays at 90. Switching the node's object off and on
// forgets the earlier contact, and the third touch brings it to 80.
TEST_F(ContactTest, SingleImpactUntilTheNodeIsEnabledAgain) {
    touch(*enemy);
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
    node->sceneObject().setActive(false);
    node->sceneObject().setActive(true);
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 80);
}

TEST_F(ContactTest, OnStayTestsEveryIntervalOfScaledTime) {
    // Repeated hits on one fighter need single impact off, or the first contact would be the last.
    rules->singleImpact = false;
    auto collision = std::make_shared<CollisionRules>();
    collision->triggerOnStay = true;
    node->collisionConfigure = collision;
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
    node->OnDotsTriggerStay(enemy->transform());
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);  // the interval runs
    // Time since the first hit is now 0.2, short of the 0.25 interval in CollisionRules, so a stay
    // contact does nothing. The next 0.1 takes it to 0.3 and the listed contact is hit once more.
    stepSeconds(0.2f, 0.05f);
    node->OnDotsTriggerStay(enemy->transform());
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
    stepSeconds(0.1f, 0.05f);  // the per-frame step tests the listed contact
    EXPECT_DOUBLE_EQ(hp(*enemy), 80);
    // Leaving takes the fighter off the list: the next 0.5 would hold two intervals, yet health
    // stays at 80.
    node->OnDotsTriggerExit(enemy->transform());
    stepSeconds(0.5f, 0.05f);
    EXPECT_DOUBLE_EQ(hp(*enemy), 80);
}

TEST_F(ContactTest, ImpactsActOnlyAtTheirDepth) {
    // The weapon's node is at depth 1, so an impact with nodeID 2 is passed over there.
    impact->nodeID = 2;
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 100);
    // A node placed under the depth-1 node is at depth 2.
    engine::SceneObject& childObject = engine::SceneObject::create("Child", node->transform());
    auto& child = childObject.addComponent<CombatNode>();
    child.Init(node->CombatRoot(), node);
    // The child uses the same rules and the same impact object as its parent, so the depth alone
    // explains why the hit lands here.
    child.impactConfigure = rules;
    child.effectImpacts.push_back(impact);
    EXPECT_EQ(child.layerIndex, 2);
    EXPECT_EQ(child.id, 2);
    child.OnDotsTriggerEnter(enemy->transform());
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
}

TEST_F(ContactTest, AChanceOfZeroCastsOnlyOnAZeroDraw) {
    impact->effects[0]->chance = 0;
    // Lets the second touch be tested afresh, whatever the first one left behind.
    rules->singleImpact = false;
    // The first draw, 0.001, is above the chance of 0 and casts nothing. The second, 0.0, equals
    // it and casts. The third is there for the dodge roll of that cast.
    engine::Random::scriptUnits({0.001f, 0.0f, 0.5f});
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 100);
    touch(*enemy);
    EXPECT_DOUBLE_EQ(hp(*enemy), 90);
}

}  // namespace
}  // namespace combat_test
