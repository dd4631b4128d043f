// The ability component that makes a sub-ability on every ability built from its item.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/abilities/AbilityComponents.h"
#include "combat/abilities/AbilityModuleTest.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/actions/PooledObjectBehavior.h"
#include "combat/nodes/CombatRoot.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace ability_test {
namespace {

// Checks the component that gives an ability a sub-ability when the ability is built. SetUp puts
// one component, which makes Spark, into the set-up of Main and spawns an owner with a Claw
// ability of its own. A test changes the component's item, calls build() to add Main to the owner,
// and finds the sub-ability by its key or among the ability's children. The component is shared
// with Main's set-up, so a change has to come before build() and also holds for later builds in
// that test. The last test reads such components from JSON.
class ABC_InstantAbilityTest : public AbilityModuleTest {
protected:
    void SetUp() override {
        AbilityModuleTest::SetUp();
        spark = &ability("Spark");
        main = &ability("Main");
        component = std::make_shared<ABC_InstantAbility>();
        component->abilityItem->ability = spark;
        main->abilityType->extraComponents = {component};
        goblin->abilities = {&ability("Claw")};
        owner = &spawn(*goblin);
    }
    // A new ability of the main item on the owner, which sets the component up.
    AbilityController& build() { return *owner->AbilityController()->AddAbility(main, std::shared_ptr<void>(), 1); }
    // The abilities made under the ability (itself excluded).
    static std::vector<AbilityController*> subsOf(AbilityController& a) {
        std::vector<AbilityController*> subs;
        // The search takes in the ability itself, hence the filter, and goes down through nested
        // levels, which the depth test relies on.
        for (AbilityController* c : a.sceneObject().getComponentsInChildren<AbilityController>(true))
            if (c != &a) subs.push_back(c);
        return subs;
    }
    // Finds the last pooled ability whose key starts with the prefix; rfind from position 0 is a
    // plain starts-with test. It counts on the world listing newer objects after older ones.
    static AbilityController* newest(const std::string& prefix) {
        AbilityController* found = nullptr;
        for (PooledObjectBehavior* p : engine::World::current().findObjectsOfType<PooledObjectBehavior>(true))
            if (auto* a = p->getComponent<AbilityController>(); a && a->Key.rfind(prefix, 0) == 0) found = a;
        return found;
    }

    AbilityItem* spark = nullptr;
    AbilityItem* main = nullptr;
    std::shared_ptr<ABC_InstantAbility> component;
    Character* owner = nullptr;
};

TEST_F(ABC_InstantAbilityTest, ASubAbilityHungUnderTheAbilityLivesByItsRootsHold) {
    struct Case {
        bool worldSpace, haveLifeTime;
        bool underAbility;
        int references;
    };
    // A reference is held only in the first case, where the sub-ability hangs under the ability
    // and has no life time of its own to end it. With a life time it is still a child but
    // unreferenced, and in world space it is neither.
    const Case cases[] = {{false, false, true, 1}, {false, true, true, 0}, {true, false, false, 0}};
    for (const Case& c : cases) {
        component->abilityItem->worldSpace = c.worldSpace;
        component->abilityItem->haveLifeTime = c.haveLifeTime;
        AbilityController& a = build();
        AbilityController* sub = newest("Spark-");
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->transform().parent() == &a.transform(), c.underAbility) << c.worldSpace << c.haveLifeTime;
        auto* pooled = sub->getComponent<PooledObjectBehavior>();
        EXPECT_EQ(pooled->Reference(), c.references) << c.worldSpace << c.haveLifeTime;
        if (c.references) {
            // The reference must name the ability's combat root as its source, so that it can be
            // matched to that root later.
            EXPECT_EQ(pooled->sources.at(0).get(), static_cast<engine::Object*>(a.CombatRoot()));
        }
        // It hangs in the ability's tree, owned by the same fighter, and is switched on.
        EXPECT_EQ(sub->CombatRoot()->ParentNode(), a.CombatRoot());
        EXPECT_EQ(sub->Owner(), owner);
        // The key ends in the owner's instance id, not the ability's, so the sub-abilities made in
        // the three rounds share one key. That is why the test asks for the newest.
        EXPECT_EQ(sub->Key, "Spark-" + std::to_string(owner->sceneObject().instanceId()));
        EXPECT_TRUE(sub->EnableAbility());
    }
}

TEST_F(ABC_InstantAbilityTest, BuildingTheSameAbilityAgainReplacesItsSubAbility) {
    component->abilityItem->worldSpace = false;
    AbilityController& a = build();
    AbilityController* first = newest("Spark-");
    // With the first build this makes three sub-abilities in turn, of which one may remain.
    a.Initialization(main);
    a.Initialization(main);
    // The count comes after a step, which leaves the replaced ones a frame to drop out of the
    // tree.
    step();
    const std::vector<AbilityController*> subs = subsOf(a);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_NE(subs[0], first);
    // The count must be 1 and not 3: references do not add up over rebuilds.
    EXPECT_EQ(subs[0]->getComponent<PooledObjectBehavior>()->Reference(), 1);
}

TEST_F(ABC_InstantAbilityTest, AnItemThatMakesItselfStopsAtTheDepthLimit) {
    // Main now makes Main, so building it would nest without end if the component did not limit
    // the depth.
    component->abilityItem->ability = main;
    component->abilityItem->worldSpace = false;
    AbilityController& a = build();
    // Each one under the one before it.
    EXPECT_EQ(static_cast<int>(subsOf(a).size()), ABC_InstantAbility::MaxDepth);
    std::vector<AbilityController*> direct;
    for (AbilityController* s : subsOf(a))
        if (s->transform().parent() == &a.transform()) direct.push_back(s);
    // The total alone would also fit MaxDepth children side by side. A single direct child shows
    // that they form a chain.
    EXPECT_EQ(direct.size(), 1u);
    EXPECT_TRUE(log().containsSubstring("nest deeper than"));
}

TEST_F(ABC_InstantAbilityTest, ContentDescribesTheComponentAndItsSiblings) {
    ActiveAbilitySetup setup;
    engine::fromJsonText(R"({"extraComponents": [{"$type": "ABC_InstantAbility",
        "abilityItem": {"ability": "Spark", "worldSpace": false, "ignoreMode": "OriginalRoot"}},
        {"$type": "ABC_RotateToTarget"}, {"$type": "ABC_RotateToTargetPoint"}, {"$type": "ABC_AIFindTarget"}]})",
                         setup);
    // The components keep the order of the JSON array, and the checks below go by index.
    ASSERT_EQ(setup.extraComponents.size(), 4u);
    EXPECT_NE(dynamic_cast<ABC_RotateToTarget*>(setup.extraComponents[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<ABC_RotateToTargetPoint*>(setup.extraComponents[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<ABC_AIFindTarget*>(setup.extraComponents[3].get()), nullptr);
    auto* read = dynamic_cast<ABC_InstantAbility*>(setup.extraComponents[0].get());
    ASSERT_NE(read, nullptr);
    // The name "Spark" in the text resolves to the very item that SetUp made, not to a copy.
    EXPECT_EQ(read->abilityItem->ability.get(), spark);
    EXPECT_FALSE(read->abilityItem->worldSpace);
    EXPECT_EQ(read->abilityItem->ignoreMode, ImpactIgnoreSyncMode::OriginalRoot);
}

}  // namespace
}  // namespace ability_test
