// The step that creates an ability on the spot, hangs it by its space and triggers it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/abilities/AbilityModuleTest.h"
#include "combat/abilities/AbilityAnimationSetUp.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/actions/InstantAndTriggerAbility.h"
#include "combat/actions/PooledObjectBehavior.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/RPGUltis.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace ability_test {
namespace {

using RPG::Scripts::Core::RPGUltis;

// Runs the step that creates an ability, parents it by CombatSpace and triggers it by
// TriggerAbilityMode, then looks at what appeared in the world. The fixture builds an owner, an
// enemy and a weapon root with one node; spawning() makes a step, play() runs it on a feedback
// player of that node, and made() finds the abilities that came out. Because made() remembers what
// it has already returned, a test calls it after a play to get that play's abilities alone.
// Lifetime is judged through the reference count of the ability's PooledObjectBehavior and through
// whether its object is still active after some frames.
class InstantAndTriggerAbilityTest : public AbilityModuleTest {
protected:
    void SetUp() override {
        AbilityModuleTest::SetUp();
        blast = &ability("Blast");
        // This offset gives the y of 1 in the placement check below: node (1, 0, 2) plus (0, 1, 0)
        // makes (1, 1, 2).
        blast->abilityType->offsetPosition = {0, 1, 0};
        goblin->abilities = {&ability("Claw")};
        owner = &spawn(*goblin);
        enemy = &spawn(*goblin);
        // Away from the node's (1, 0, 2), so an ability placed at the enemy by mistake would fail
        // the placement check.
        enemy->transform().position({3, 0, 6});
        root = &engine::SceneObject::create("Weapon").addComponent<CombatRoot>();
        root->Initialization(owner);
        node = &engine::SceneObject::create("Node", root->transform()).addComponent<CombatNode>();
        node->Init(root, root);
        node->transform().position({1, 0, 2});
    }
    // The caller may still change instantData on the returned step, but has to do so before
    // play(). Clones point at the same instantData, so a later change would reach them too.
    std::shared_ptr<InstantAndTriggerAbility> spawning(CombatSpace space,
                                                       TriggerAbilityMode mode = TriggerAbilityMode::Normal) {
        auto s = std::make_shared<InstantAndTriggerAbility>();
        s->instantData->ability = blast;
        s->parentSpace = space;
        s->triggerMode = mode;
        return s;
    }
    // Plays clones of the steps on a player of the node, aimed at the target.
    engine::FeedbackPlayer& play(GameActionList steps, Character* target = nullptr, const engine::Vector3& at = {}) {
        engine::FeedbackPlayer& player = *RPGUltis::GenerateFeedbackPlayer(node, steps, target);
        // The position given here is what TriggerAbilityMode::Position aims at; the other modes
        // must not pick it up.
        player.playFeedbacks(at, 1.0f);
        return player;
    }
    // The abilities made on the spot since the last call.
    std::vector<AbilityController*> made() {
        std::vector<AbilityController*> fresh;
        // Searching by PooledObjectBehavior leaves out abilities kept by a fighter's own module,
        // which carry none. Tests of those look in controllerAbilities instead.
        for (PooledObjectBehavior* p : engine::World::current().findObjectsOfType<PooledObjectBehavior>(true)) {
            AbilityController* a = p->getComponent<AbilityController>();
            if (a && std::find(seen.begin(), seen.end(), a) == seen.end()) fresh.push_back(a);
        }
        seen.insert(seen.end(), fresh.begin(), fresh.end());
        return fresh;
    }
    // Needs an ability that has a PooledObjectBehavior; an owner-space ability has none and must
    // not be passed.
    static int references(AbilityController& a) { return a.getComponent<PooledObjectBehavior>()->Reference(); }

    AbilityItem* blast = nullptr;
    Character* owner = nullptr;
    Character* enemy = nullptr;
    CombatRoot* root = nullptr;
    CombatNode* node = nullptr;
    // Compared as addresses and not dereferenced, so an entry may stay after its ability is gone.
    // Google Test builds a new fixture for each test, so the list starts empty.
    std::vector<AbilityController*> seen;
};

TEST_F(InstantAndTriggerAbilityTest, TheNewAbilityHangsByItsSpaceAndItsParentHoldsIt) {
    // The values index the expected array in the loop, so their order must match it: nothing, the
    // node, the player, the enemy.
    enum Parent { World, Node, Action, Target };
    struct Case {
        CombatSpace space;
        bool aimed;
        Parent parent;
        int references;  // a node or fighter parent keeps it; the world and the player do not
    };
    // TARGET appears twice because its result depends on the target: with one, the enemy is parent
    // and holder; without one, the ability falls back to the world and has 0 references.
    const Case cases[] = {{CombatSpace::WORLD, true, World, 0},   {CombatSpace::LOCAL, false, Node, 1},
                          {CombatSpace::OWNER, false, Action, 0}, {CombatSpace::TARGET, true, Target, 1},
                          {CombatSpace::TARGET, false, World, 0}};
    for (const Case& c : cases) {
        engine::FeedbackPlayer& player = play({spawning(c.space)}, c.aimed ? enemy : nullptr);
        const std::vector<AbilityController*> fresh = made();
        ASSERT_EQ(fresh.size(), 1u) << static_cast<int>(c.space);
        AbilityController& a = *fresh[0];
        const engine::Transform* expected[] = {nullptr, &node->transform(), &player.transform(), &enemy->transform()};
        EXPECT_EQ(a.transform().parent(), expected[c.parent]) << static_cast<int>(c.space);
        // Matters most for OWNER: that space means the player running the step, not the fighter
        // who owns the weapon.
        EXPECT_NE(a.transform().parent(), &owner->transform());
        EXPECT_EQ(references(a), c.references) << static_cast<int>(c.space);
        EXPECT_EQ(kindOf(&a)->triggers, 1);
        if (c.parent == World || c.parent == Node) {  // the node's placement, moved by the set-up's offset
            EXPECT_EQ(a.transform().position(), engine::Vector3(1, 1, 2)) << static_cast<int>(c.space);
        }
    }
}

TEST_F(InstantAndTriggerAbilityTest, TriggerModesAimAtThePlayPositionOrTheNodeOrNothing) {
    struct Case {
        TriggerAbilityMode mode;
        int triggers;
        engine::Vector3 point;
    };
    // All four cases play at (4, 0, 9) with no target. Normal ignores that position and leaves the
    // point at zero, Position takes it, Caller takes the node's (1, 0, 2), and Target has nothing
    // to aim at and so does not trigger.
    const Case cases[] = {{TriggerAbilityMode::Normal, 1, {}},
                          {TriggerAbilityMode::Position, 1, {4, 0, 9}},
                          {TriggerAbilityMode::Caller, 1, {1, 0, 2}},
                          {TriggerAbilityMode::Target, 0, {}}};
    for (const Case& c : cases) {
        play({spawning(CombatSpace::LOCAL, c.mode)}, nullptr, {4, 0, 9});
        const std::vector<AbilityController*> fresh = made();
        // Holds for the Target case as well: the ability is still created and hung, and just the
        // trigger is left out.
        ASSERT_EQ(fresh.size(), 1u);
        EXPECT_EQ(kindOf(fresh[0])->triggers, c.triggers) << static_cast<int>(c.mode);
        EXPECT_EQ(fresh[0]->TargetPoint(), c.point) << static_cast<int>(c.mode);
    }
}

TEST_F(InstantAndTriggerAbilityTest, AnAbilityHeldByItsNodeLivesUntilTheNodeLetsGo) {
    // With no target this mode creates the ability without triggering it, so its life rests on
    // references alone and not on a running play.
    auto s = spawning(CombatSpace::LOCAL, TriggerAbilityMode::Target);
    s->instantData->worldSpace = false;  // made under the node, which gives up its own hold first
    play({s});
    AbilityController& a = *made().at(0);
    EXPECT_EQ(references(a), 1);
    // An object without references is released at the end of its first frame, so lasting five
    // frames shows that the node's hold counts.
    stepFrames(5, 0.05f);
    EXPECT_TRUE(a.sceneObject().activeSelf());
    EXPECT_TRUE(a.EnableAbility());

    node->OnDespawn();
    // The node lets go at once, but the release is seen after the next frame, so the step has to
    // come before the checks.
    step(0.05f);
    EXPECT_FALSE(a.sceneObject().activeSelf());
    EXPECT_FALSE(a.EnableAbility());

    // Made under the node but hung in the world: nothing holds it.
    auto loose = spawning(CombatSpace::WORLD, TriggerAbilityMode::Target);
    loose->instantData->worldSpace = false;
    play({loose});
    AbilityController& b = *made().at(0);
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(references(b), 0);
    // Empty for two reasons: OnDespawn dropped the first ability, and the loose one was never
    // entered.
    EXPECT_TRUE(node->Symbiotics.empty());
}

// Nothing holds a world ability; it lives while it prepares and plays, then goes.
TEST_F(InstantAndTriggerAbilityTest, AWorldAbilityThatNothingHoldsPlaysBeforeItIsReleased) {
    ActiveAbilitySetup& setup = *blast->abilityType;
    setup.burstMode = false;
    // 0.2 s of preparing and 0.3 s of playing span about ten frames of 0.05 s, so both states can
    // be seen from outside between steps.
    setup.prepareTime = RPGValue(0.2);
    setup.duration = RPGValue(0.3);
    play({spawning(CombatSpace::WORLD)}, enemy);
    AbilityController& a = *made().at(0);
    ASSERT_EQ(references(a), 0);
    ASSERT_EQ(kindOf(&a)->CurrentState(), StateAbility::Preparing);

    bool played = false;
    // Stops as soon as the ability is released; the cap of 40 frames, 2 s, ends the loop if that
    // never happens.
    for (int frame = 0; frame < 40 && a.sceneObject().activeSelf(); ++frame) {
        step(0.05f);
        played = played || kindOf(&a)->CurrentState() == StateAbility::Playing;
    }
    EXPECT_TRUE(played);
    EXPECT_FALSE(a.sceneObject().activeSelf()) << "released once it has played";
    EXPECT_NE(kindOf(&a)->CurrentState(), StateAbility::Playing);
}

TEST_F(InstantAndTriggerAbilityTest, AnOwnerSpaceAbilityStaysWithItsOwnersModuleAndIsOnlyTriggered) {
    // WORLD is asked for together with ownerSpace, and ownerSpace wins: the abilities end up below
    // the owner, and the ignored parent space is reported in the log.
    auto s = spawning(CombatSpace::WORLD);
    s->instantData->worldSpace = false;
    s->instantData->ownerSpace = true;
    CharacterAbilityController& module = *owner->AbilityController();
    const size_t before = module.controllerAbilities.size();
    engine::FeedbackPlayer& player = play({s});
    // play() has already run the step once, so this second run of the same player brings the total
    // to two new abilities.
    player.playFeedbacks({}, 1.0f);

    ASSERT_EQ(module.controllerAbilities.size(), before + 2);
    for (size_t i = before; i < module.controllerAbilities.size(); ++i) {
        AbilityController* a = module.controllerAbilities[i].get();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->transform().isChildOf(owner->transform()));
        EXPECT_EQ(a->getComponent<PooledObjectBehavior>(), nullptr);
        // One trigger each: the second run triggers the ability it made and leaves the first one
        // alone.
        EXPECT_EQ(kindOf(a)->triggers, 1);
    }
    // Two runs, yet one warning, so the message must not repeat each time the same step plays.
    const auto& lines = log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const engine::LogLine& l) {
                                return l.level == engine::LogLevel::Warning &&
                                       l.text.find("belongs to its owner's abilities") != std::string::npos;
                            }),
              1);
}

TEST_F(InstantAndTriggerAbilityTest, AnAbilityThatCreatesItselfOnTriggerStopsAtTheDepthLimit) {
    // Blast's prepare state now holds a step that creates another Blast, so a trigger leads to a
    // creation and that to the next trigger. Nothing but the depth limit ends the chain.
    blast->abilityType->abilityAnimationSetUp->prepareState->actions = {spawning(CombatSpace::LOCAL)};
    play({spawning(CombatSpace::LOCAL)});
    // The count includes the outermost ability, the one made by the step played here.
    EXPECT_EQ(static_cast<int>(made().size()), InstantAndTriggerAbility::MaxDepth);
    EXPECT_TRUE(log().containsSubstring("create each other deeper than"));

    // A player without a node creates nothing.
    RPGUltis::GenerateFeedbackPlayer(owner, GameActionList{spawning(CombatSpace::WORLD)})->playFeedbacks({}, 1.0f);
    EXPECT_TRUE(made().empty());
}

TEST_F(InstantAndTriggerAbilityTest, ContentDescribesTheStepAndClonesShareItsData) {
    GameActionList steps;
    engine::fromJsonText(R"([{"$type": "InstantAndTriggerAbility",
        "instantData": {"ability": "Blast", "worldSpace": false, "haveLifeTime": true, "lifeTime": {"constantValue": 2}},
        "parentSpace": "TARGET", "triggerMode": "Position"}])",
                         steps);
    ASSERT_EQ(steps.size(), 1u);
    auto* read = dynamic_cast<InstantAndTriggerAbility*>(steps[0].get());
    ASSERT_NE(read, nullptr);
    // The name in the text must resolve to the very item the fixture holds, not to a copy with
    // equal fields.
    EXPECT_EQ(read->instantData->ability.get(), blast);
    EXPECT_FALSE(read->instantData->worldSpace);
    EXPECT_TRUE(read->instantData->haveLifeTime);
    EXPECT_EQ(read->parentSpace, CombatSpace::TARGET);
    EXPECT_EQ(read->triggerMode, TriggerAbilityMode::Position);

    auto clone = std::dynamic_pointer_cast<InstantAndTriggerAbility>(read->Clone());
    ASSERT_NE(clone, nullptr);
    // Compares pointers: a clone shares instantData with its source, while parentSpace and
    // triggerMode are its own copies.
    EXPECT_EQ(clone->instantData, read->instantData);
    EXPECT_EQ(clone->parentSpace, CombatSpace::TARGET);
    EXPECT_EQ(clone->triggerMode, TriggerAbilityMode::Position);
}

}  // namespace
}  // namespace ability_test
