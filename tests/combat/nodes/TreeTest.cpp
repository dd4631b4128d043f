// The node tree and the colliders of nodes.
#include "combat/nodes/CombatNodeBehavior.h"
#include "combat/nodes/CombatTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/TimeControllerElement.h"

namespace combat_test {
namespace {

// Checks how roots and nodes find their owner and pass impacts along, and how a node builds,
// delays and closes its collider. The tree tests link roots and nodes by hand through
// Initialization and Init. The one-frame tests call OnDotsTriggerEnter directly instead of moving
// bodies, so each contact falls in a known frame. There the enemy's health serves as the counter:
// every contact that gets through costs 10.
class TreeTest : public CombatTest {
protected:
    // A weapon that hits enemies for 10 on contact and closes after one frame of contacts.
    CombatNode& oneFrameWeapon(Character& hero) {
        CombatNode& node = weapon(hero);
        node.impactType = ImpactType::Collision;
        auto rules = std::make_shared<ImpactRules>();
        rules->maskHit = rules->maskImpactTarget = engine::Layers::mask({"Enemy"});
        // Lets the node hit the same fighter repeatedly. With single impacts a second contact
        // would do nothing anyway, and the tests could not tell a closed node from an open one.
        rules->singleImpact = false;
        node.impactConfigure = rules;
        auto collision = std::make_shared<CollisionRules>();
        collision->buildCollider = collision->enableOneFrame = true;
        node.collisionConfigure = collision;
        auto impact = std::make_shared<Impact>();
        impact->effects.push_back(castOf(damageItem("Hit", 10)));
        node.effectImpacts.push_back(impact);
        return node;
    }
};

TEST_F(TreeTest, ARootUnderANodeTakesItsOwnerAndPassesImpactsUp) {
    Character& hero = fighter("Player", 0);
    Character& enemy = fighter("Enemy", 1, {0, 0, 5});
    CombatNode& weaponNode = weapon(hero);
    CombatRoot& top = *weaponNode.CombatRoot();
    EXPECT_FALSE(top.IsNode());
    EXPECT_EQ(weaponNode.layerIndex, 1);
    EXPECT_EQ(weaponNode.sceneObject().layer(), engine::Layers::nameToLayer("Projectile"));

    engine::SceneObject& subObject = engine::SceneObject::create("Sub");
    auto& sub = subObject.addComponent<CombatRoot>();
    // Hangs the new root under the weapon's node; the owner and the original root checked next
    // come from there.
    sub.Initialization(&weaponNode);
    EXPECT_TRUE(sub.IsNode());
    EXPECT_EQ(sub.Owner(), &hero);
    EXPECT_EQ(sub.OriginalCombatRoot(), &top);
    engine::SceneObject& leafObject = engine::SceneObject::create("Leaf", subObject.transform());
    auto& leaf = leafObject.addComponent<CombatNode>();
    leaf.Init(&sub, &sub);
    EXPECT_EQ(leaf.Owner(), &hero);
    // Ids count the depth below the node's own root: the sub-root acts at 0, so its direct leaf is
    // 1.
    EXPECT_EQ(leaf.id, 1);

    // The top tree's impact at depth 0 (a root never placed as a node) does not act: roots
    // pass nothing further up.
    auto onTop = std::make_shared<Impact>();
    onTop->nodeID = 0;
    // The damages differ so that the remaining health tells which impact acted: 93 means only the
    // sub-root's 7, while 83 would mean that this 10 was dealt as well.
    onTop->effects.push_back(castOf(damageItem("Top", 10)));
    top.effectImpacts.push_back(onTop);
    // The sub-root acts at its own depth 0 when its leaf hits.
    auto onSub = std::make_shared<Impact>();
    onSub->nodeID = 0;
    onSub->effects.push_back(castOf(damageItem("Sub", 7)));
    sub.effectImpacts.push_back(onSub);
    int calls = 0;
    // Adds 1 only if both the target and the leaf's object are passed on unchanged.
    sub.OnImpactTargetCallback.add([&](Character* t, engine::SceneObject* o) { calls += t == &enemy && o == &leafObject; });
    leaf.OnImpactCharacter(&enemy, &leafObject);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(hp(enemy), 93);
    // Only the node that made the contact lists its target.
    EXPECT_EQ(leaf.IgnoredObjects.size(), 1u);
    EXPECT_TRUE(sub.IgnoredObjects.empty());
}

TEST_F(TreeTest, ANodeTakesTheProjectileLayerAsItIsNamedAtItsInit) {
    Character& hero = fighter("Player", 0);
    CombatNode& weaponNode = weapon(hero);
    // Makes a new node on each call, since the layer is taken during Init, and returns the layer
    // its object ended up on.
    auto initLeaf = [&] {
        engine::SceneObject& o = engine::SceneObject::create("Leaf");
        auto& leaf = o.addComponent<CombatNode>();
        leaf.Init(weaponNode.CombatRoot(), &weaponNode);
        return o.layer();
    };
    const int projectile = engine::Layers::nameToLayer("Projectile");
    EXPECT_EQ(initLeaf(), projectile);
    // The old layer loses the name first, so that only layer 21 carries it. An index remembered
    // from the earlier Init would still give the old layer.
    engine::Layers::setName(projectile, "");
    engine::Layers::setName(21, "Projectile");
    EXPECT_EQ(initLeaf(), 21);
    // Layer names are shared by the whole program, so the change must not outlast the test. The
    // last check also shows that the lookup follows the name back.
    engine::Layers::resetNames();
    EXPECT_EQ(initLeaf(), projectile);
}

TEST_F(TreeTest, ABehaviourOnAChildObjectWorksForTheNodeAboveIt) {
    Character& hero = fighter("Player", 0);
    CombatNode& weaponNode = weapon(hero);
    engine::SceneObject& part = engine::SceneObject::create("Part", weaponNode.transform());
    auto& behaviour = part.addComponent<CombatNodeBehavior>();
    // The behaviour's own object has no node, so the one found is on its parent.
    EXPECT_EQ(behaviour.CombatNode(), &weaponNode);
    EXPECT_EQ(behaviour.CombatRoot(), weaponNode.CombatRoot());
    EXPECT_EQ(behaviour.Owner(), &hero);

    // Without a node anywhere above, there is none.
    auto& loose = engine::SceneObject::create("Loose").addComponent<CombatNodeBehavior>();
    EXPECT_EQ(loose.CombatNode(), nullptr);
    EXPECT_EQ(loose.Owner(), nullptr);
}

TEST_F(TreeTest, BuiltCollidersAreTriggersOnAKinematicBodyAndFollowTheDelay) {
    Character& hero = fighter("Player", 0);
    // Each collider type with the one shape it should build; the other two must be absent.
    struct Case {
        int type;
        bool sphere, box, capsule;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {3, false, false, true}};
    for (const Case& c : cases) {
        CombatNode& node = weapon(hero);
        node.impactType = ImpactType::Collision;
        auto collision = std::make_shared<CollisionRules>();
        collision->buildCollider = true;
        collision->colliderType = c.type;
        collision->radius = 0.75f;
        collision->delay = 0.5f;
        node.collisionConfigure = collision;
        // The collider is built before it is enabled, as EnableCollider starts the delay for the
        // collider made here.
        node.BuildCollider();
        node.EnableCollider();
        engine::SceneObject& o = node.sceneObject();
        EXPECT_EQ(o.getComponent<engine::SphereCollider>() != nullptr, c.sphere);
        EXPECT_EQ(o.getComponent<engine::BoxCollider>() != nullptr, c.box);
        EXPECT_EQ(o.getComponent<engine::CapsuleCollider>() != nullptr, c.capsule);
        ASSERT_NE(node._cacheCollider.get(), nullptr);
        EXPECT_TRUE(node._cacheCollider->isTrigger);
        EXPECT_TRUE(o.getComponent<engine::PhysicsBody>()->isKinematic);
        // No time has passed since EnableCollider, so the 0.5 s delay still keeps the collider
        // off.
        EXPECT_FALSE(node._cacheCollider->enabled());
    }
    // The delay counts the node's group time: at scale 0.5, 0.5 s take a second.
    CombatNode& slow = weapon(hero);
    slow.impactType = ImpactType::Collision;
    auto collision = std::make_shared<CollisionRules>();
    collision->buildCollider = true;
    collision->delay = 0.5f;
    slow.collisionConfigure = collision;
    slow.BuildCollider();
    slow.EnableCollider();
    // The scale changes after the delay has started, so the delay must follow the group's time as
    // it runs and not an end time fixed beforehand.
    slow.time().TimeScale(0.5f);
    // 0.75 s at half speed are 0.375 s of group time, short of the 0.5 s delay.
    stepSeconds(0.75f, 0.125f);
    EXPECT_FALSE(slow._cacheCollider->enabled());
    // 1.25 s in all make 0.625 s of group time, which is past the delay.
    stepSeconds(0.5f, 0.125f);
    EXPECT_TRUE(slow._cacheCollider->enabled());
}

TEST_F(TreeTest, ABuildAgainTakesTheColliderAndBodyTheObjectHas) {
    // A pooled projectile is built at every spawn: nothing may pile up, and a body set up
    // beforehand is the one made kinematic.
    Character& hero = fighter("Player", 0);
    CombatNode& node = weapon(hero);
    engine::SceneObject& o = node.sceneObject();
    // Added before the first build, so the build has to find this body and make it kinematic.
    auto& body = o.addComponent<engine::PhysicsBody>();
    node.impactType = ImpactType::Collision;
    auto collision = std::make_shared<CollisionRules>();
    collision->buildCollider = true;
    collision->radius = 0.5f;
    node.collisionConfigure = collision;
    node.BuildCollider();
    auto* sphere = o.getComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(body.isKinematic);
    // Taken after the first build, when the collider and the body are both present; a second build
    // must not raise it.
    const size_t count = o.componentCount();
    // Undone on purpose, together with a new radius, so that the second build has to apply its
    // settings again and not merely find the old parts.
    body.isKinematic = false;
    collision->radius = 0.25f;
    node.BuildCollider();
    EXPECT_EQ(o.componentCount(), count);
    EXPECT_EQ(node._cacheCollider.get(), sphere);
    EXPECT_FLOAT_EQ(sphere->radius, 0.25f);
    EXPECT_TRUE(body.isKinematic);
}

TEST_F(TreeTest, AOneFrameNodeStopsCollidingAfterItsFirstContact) {
    Character& hero = fighter("Player", 0);
    Character& enemy = fighter("Enemy", 1, {0, 0, 5});
    CombatNode& node = oneFrameWeapon(hero);
    step();
    node.OnDotsTriggerEnter(enemy.transform());
    // Contacts within one frame all count, so these two take 20 and leave 80.
    node.OnDotsTriggerEnter(enemy.transform());  // the same frame
    step();
    // The step in between closed the node, so this contact changes nothing.
    node.OnDotsTriggerEnter(enemy.transform());
    EXPECT_DOUBLE_EQ(hp(enemy), 80);
    node.sceneObject().setActive(false);
    // Switching the object off and on starts a new life and opens the node again, hence 70.
    node.sceneObject().setActive(true);
    node.OnDotsTriggerEnter(enemy.transform());
    EXPECT_DOUBLE_EQ(hp(enemy), 70);
}

// The late step that closes a one-frame node sleeps through frames without contacts: it must
// still close the node after the first contact of each life, however many frames came before.
TEST_F(TreeTest, AOneFrameNodeClosesAfterTheFirstContactOfEachLife) {
    Character& hero = fighter("Player", 0);
    Character& enemy = fighter("Enemy", 1, {0, 0, 5});
    CombatNode& node = oneFrameWeapon(hero);
    // The node holds its rules through a base type. The cast gives access to the same object, so a
    // later change to the rule reaches the node.
    auto collision = std::dynamic_pointer_cast<CollisionRules>(node.collisionConfigure);
    ASSERT_TRUE(collision);
    double expected = hp(enemy);
    for (int life = 0; life < 3; ++life) {
        // The lives start with 2, 3 and 4 frames without contact, to show that the length of the
        // wait does not matter.
        for (int quiet = 0; quiet < 2 + life; ++quiet) step();
        node.OnDotsTriggerEnter(enemy.transform());
        expected -= 10;
        EXPECT_DOUBLE_EQ(hp(enemy), expected) << "life " << life;
        step();
        step();
        node.OnDotsTriggerEnter(enemy.transform());  // closed by the late step after the contact
        EXPECT_DOUBLE_EQ(hp(enemy), expected) << "life " << life;
        node.sceneObject().setActive(false);
        step();
        // Opens the node for the next round. After the third it is left open, which the check
        // without the rule below starts from.
        node.sceneObject().setActive(true);
    }
    // Without the one-frame rule the node stays open across frames.
    collision->enableOneFrame = false;
    step();
    node.OnDotsTriggerEnter(enemy.transform());
    step();
    node.OnDotsTriggerEnter(enemy.transform());
    // Three lives took 30, and now both contacts land although a step lies between them: 70 - 20 =
    // 50.
    EXPECT_DOUBLE_EQ(hp(enemy), expected - 20);
}

}  // namespace
}  // namespace combat_test
