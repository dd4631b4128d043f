// Fighter kinds: building, the free lists and reuse.

#include <gtest/gtest.h>

#include "combat/fighter/CharacterCollider.h"
#include "combat/fighter/CharacterInventoryConfig.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/FighterTest.h"
#include "data/ProgressValue.h"
#include "data/inventory/CharacterInventory.h"
#include "data/stats/StatModiferConfig.h"
#include "engine/data/CodecContext.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace fighter_test {
namespace {

using CharacterItemTest = FighterTest;

// Builds fighters from their kinds and follows them through death, the free list and the next
// build, which hands out the same object again. An enemy build opens an element for its kind in
// the static poolEnemy; a dead fighter is first made inactive and later put on its ParentPool,
// from which BuildCharacter takes it. On reuse the fighter keeps its own record object and takes
// over only the level of the new one. The remaining tests cover the set-up steps in
// characterComponents, kinds loaded from JSON, and a record whose kind is unknown.
TEST_F(CharacterItemTest, ANewFighterIsBuiltInactiveWithTheRecordsStats) {
    auto data = record("Goblin", 3);
    // The second argument is the layer and the third the team. Team 1 gives an enemy; team 0, used
    // further down, gives a main fighter.
    Character* c = goblin->BuildCharacter(data, 4, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->sceneObject().activeSelf());
    EXPECT_EQ(c->sceneObject().name(), "Goblin");
    EXPECT_EQ(c->sceneObject().layer(), 4);
    EXPECT_EQ(c->teamID, 1);
    EXPECT_FALSE(c->IsMain());
    EXPECT_EQ(c->Data(), data);
    EXPECT_EQ(c->characterItem.get(), goblin);
    EXPECT_TRUE(c->IsInitialized);
    // The goblin's attack is 10 per level, so level 3 gives 30.
    EXPECT_DOUBLE_EQ(attack(*c), 30);
    EXPECT_DOUBLE_EQ(c->StatHolder()->GetAttributeCurrentValue("Health"), 100);
    ASSERT_EQ(CharacterItem::poolEnemy.size(), 1u);
    // The kind's list already exists, but a fighter that has been handed out is not on it.
    EXPECT_FALSE(c->InFreeList());

    Character* hero = goblin->BuildCharacter(record("Goblin"), 0, 0);
    EXPECT_TRUE(hero->IsMain());
    EXPECT_NE(hero, c);
    EXPECT_EQ(CharacterItem::poolEnemy.size(), 1u) << "one element per id";
}

TEST_F(CharacterItemTest, APutAwayFighterReturnsAfterAHundredMillisecondsOfWallClockAndIsReused) {
    Character& c = spawn(*goblin, 1);
    c.DelayDestroy = 0.5f;
    c.OnDeath();
    EXPECT_TRUE(c.IsDead);
    // 0.45 of the 0.5 seconds have passed, so the fighter must still be visible.
    stepSeconds(0.45f);
    EXPECT_TRUE(c.sceneObject().activeSelf());
    // The loop gives up after ten frames, so a fighter that is never put away fails the limit of 5
    // instead of hanging the test.
    int frames = 0;
    while (c.sceneObject().activeSelf() && frames++ < 10) step();
    EXPECT_LE(frames, 5) << "put away after the delay";
    EXPECT_FALSE(c.InFreeList());

    // The return counts wall-clock time: a paused game does not hold it back.
    engine::Time::timeScale(0);
    // 0.08 s is short of the 0.1 s wait; the 0.03 s added next makes 0.11 s and passes it.
    stepSeconds(0.08f);
    EXPECT_FALSE(c.InFreeList());
    stepSeconds(0.03f);
    EXPECT_TRUE(c.InFreeList());
    EXPECT_EQ(c.ParentPool->size(), 1u);
    // The time scale is global, so it is set back before the test goes on.
    engine::Time::timeScale(1);

    Character* again = goblin->BuildCharacter(record("Goblin", 5), 0, 1);
    EXPECT_EQ(again, &c) << "the same object is reused";
    EXPECT_FALSE(c.InFreeList());
    EXPECT_EQ(c.Data()->levelCharacter, 5) << "the record's level is taken over";
    // Stats are worked out again from the level taken over: 5 times 10.
    EXPECT_DOUBLE_EQ(attack(c), 50);
}

TEST_F(CharacterItemTest, AReviveInsideTheHundredMillisecondsKeepsTheFighterOffTheList) {
    Character& c = spawn(*goblin);
    c.DelayDestroy = 0.1f;
    c.OnDeath();
    // The delay of 0.1 s runs out inside these 0.15 s, which leaves the fighter inactive but only
    // about 0.05 s into its wait for the list. The revive therefore comes in time, and the 0.3 s
    // after it go well past the moment of return.
    stepSeconds(0.15f);
    ASSERT_FALSE(c.sceneObject().activeSelf());
    c.OnRevive();
    stepSeconds(0.3f);
    EXPECT_FALSE(c.InFreeList());
    // A revived fighter that still landed on the list would be handed out a second time while in
    // use.
    EXPECT_NE(goblin->BuildCharacter(record("Goblin"), 0, 1), &c);
}

}  // namespace
}  // namespace fighter_test

namespace fighter_test {
namespace {

TEST_F(CharacterItemTest, AReusedFighterKeepsItsRecordAndTakesItsBoostersOnce) {
    StatModiferConfig booster;
    booster.stat.StatID = "Attack";
    booster.stat.valueConfig = std::make_shared<ProgressValue>(5.0, nullptr);
    // The booster is added to the kind before the first build, since fighters take their boosters
    // while they are built.
    goblin->characterStatsBooster.push_back(booster);

    auto first = record("Goblin", 1);
    Character* c = goblin->BuildCharacter(first, 0, 1);
    // 10 for level 1 plus the booster's 5.
    EXPECT_DOUBLE_EQ(attack(*c), 15);
    // With this flag OnDeath puts the fighter on the list at once: no frame is stepped before the
    // check below.
    c->DestroyOnDeath = true;
    c->sceneObject().setActive(true);
    c->OnDeath();
    ASSERT_TRUE(c->InFreeList());

    auto second = record("Goblin", 2);
    ASSERT_EQ(goblin->BuildCharacter(second, 0, 1), c);
    // The record passed to the second build only supplies the level; later changes to it are not
    // changes to the fighter's own record.
    EXPECT_EQ(c->Data(), first) << "its own record object";
    EXPECT_EQ(c->Data()->levelCharacter, 2);
    // 20 for level 2 plus one booster of 5. Had the first booster stayed on, the result would be
    // 30.
    EXPECT_DOUBLE_EQ(attack(*c), 25) << "the old boosters were taken back first";
    EXPECT_EQ(CharacterItem::poolEnemy.size(), 1u);
}

TEST_F(CharacterItemTest, SetUpStepsRunOnEveryNewFighter) {
    struct Case {
        ColliderType type;
        const char* kind;
    };
    for (const Case& k : {Case{ColliderType::Sphere, "SphereCollider"}, Case{ColliderType::Box, "BoxCollider"},
                          Case{ColliderType::Capsule, "CapsuleCollider"}, Case{ColliderType::Mesh, "MeshCollider"}}) {
        SCOPED_TRACE(k.kind);
        // The collider's name is part of the kind's ID, so the four kinds are distinct and no
        // round can receive a fighter built in an earlier one.
        CharacterItem& orc = kind(std::string("Orc") + k.kind);
        auto collider = std::make_shared<CharacterCollider>();
        collider->colliderType = k.type;
        collider->radius = 0.4f;
        collider->center = engine::Vector3(0, 1, 0);
        // Steps are run by BuildCharacter, so they must be on the kind before it is called.
        orc.characterComponents.push_back(collider);
        orc.characterComponents.push_back(std::make_shared<CharacterInventoryConfig>());
        Character* c = orc.BuildCharacter(orc.NewRecord(), 0, 1);
        ASSERT_NE(c, nullptr);
        engine::Collider* made = c->sceneObject().getComponent<engine::Collider>();
        ASSERT_NE(made, nullptr);
        // The pointer is to the base class; typeid on the dereferenced object gives the concrete
        // collider that was made.
        EXPECT_EQ(engine::typeName(typeid(*made)), k.kind);
        if (auto* sphere = dynamic_cast<engine::SphereCollider*>(made)) {
            EXPECT_FLOAT_EQ(sphere->radius, 0.4f);
            EXPECT_FLOAT_EQ(sphere->center.y, 1);
        }
        auto* owner = c->sceneObject().getComponent<RPG::Scripts::Inventory::CharacterInventory>();
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(c->Data()->inventory->Owner(), owner) << "the record's inventory is bound to the fighter";
    }
}

}  // namespace
}  // namespace fighter_test

namespace fighter_test {
namespace {

TEST_F(CharacterItemTest, AKindFromContentBuildsItsFighter) {
    // "$type" selects the class of the kind and of each entry in characterComponents, while "ID"
    // is the key the kind is found by afterwards.
    assets().loadText(R"([
        {"$type": "CharacterItem", "ID": "Slime", "categoryItem": "Character",
         "stats": [{"StatID": "Attack", "valueConfig": {"baseUnit": 7}}],
         "attributes": ["Health"],
         "characterComponents": [
            {"$type": "CharacterMovementComponent", "movementSpeed": {"constantValue": 3}, "NormalizeSpeed": 3,
             "AbleKnockBack": false},
            {"$type": "CharacterCollider", "colliderType": "Capsule", "radius": 0.3, "height": 1.8}
         ]}
    ])", "slime.json");
    auto* slime = assets().find<CharacterItem>("Slime");
    ASSERT_NE(slime, nullptr);
    ASSERT_EQ(slime->characterComponents.size(), 2u);

    Character* c = slime->BuildCharacter(slime->NewRecord(), 0, 1);
    ASSERT_NE(c, nullptr);
    // A baseUnit of 7 and no other term gives 7 for a new record.
    EXPECT_DOUBLE_EQ(attack(*c), 7);
    EXPECT_DOUBLE_EQ(c->StatHolder()->GetAttributeCurrentValue("Health"), 100);
    auto* movement = c->sceneObject().getComponent<CharacterMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_FALSE(movement->AbleKnockBack);
    EXPECT_FLOAT_EQ(movement->CurrentSpeedRaw(), 3);
    auto* capsule = c->sceneObject().getComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->height, 1.8f);
}

TEST_F(CharacterItemTest, AKindsUpgradePricesComeFromContent) {
    assets().loadText(R"([
        {"$type": "CharacterItem", "ID": "Archer", "categoryItem": "Character",
         "upgradeConfig": {"bluePrintToUnlock": 30,
                           "upgradePrice": [{"value": {"baseUnit": 100}}],
                           "unlockPrice": {"value": {"baseUnit": 500}}}}
    ])", "archer.json");
    auto* archer = assets().find<CharacterItem>("Archer");
    ASSERT_NE(archer, nullptr);
    ASSERT_NE(archer->upgradeConfig, nullptr);
    EXPECT_EQ(archer->upgradeConfig->bluePrintToUnlock, 30);
    ASSERT_EQ(archer->upgradeConfig->upgradePrice.size(), 1u);
    // Both prices consist of a baseUnit alone, so they come out unchanged, here at level 1 and
    // below at level 0.
    EXPECT_DOUBLE_EQ(archer->upgradeConfig->upgradePrice[0].value.GetValueLevel(1), 100);
    EXPECT_DOUBLE_EQ(archer->upgradeConfig->unlockPrice.value.GetValueLevel(0), 500);
}

TEST_F(CharacterItemTest, ARecordOfAnUnknownKindIsRefusedNotBuiltAsThisOne) {
    // Starts as a proper goblin record, so the changed ID is the only reason for the refusal.
    auto stranger = goblin->NewRecord();
    stranger->characterID = "Dragon";
    EXPECT_EQ(goblin->BuildCharacter(stranger, 0, 1), nullptr);
    // The refusal leaves the record as it was and does not rewrite the ID to that of the kind
    // being asked.
    EXPECT_EQ(stranger->characterID, "Dragon");
    EXPECT_TRUE(log().containsSubstring("names the fighter kind \"Dragon\""));
    EXPECT_TRUE(CharacterItem::poolEnemy.empty()) << "no free list is opened for it";
    // Its own kind still builds.
    EXPECT_NE(goblin->BuildCharacter(goblin->NewRecord(), 0, 1), nullptr);
}

}  // namespace
}  // namespace fighter_test
