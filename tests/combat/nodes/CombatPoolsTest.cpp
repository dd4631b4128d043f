// The combat toolbox: projectile bodies per key, action players, symbiotics and small helpers.
#include <new>
#include <vector>

#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/AbilityBar.h"
#include "combat/actions/GameAction.h"
#include "combat/actions/RPG_Player.h"
#include "combat/fighter/ISymbiotic.h"
#include "combat/nodes/CombatTest.h"
#include "combat/nodes/IActionPlayerBindings.h"
#include "combat/nodes/RPGUltis.h"
#include "data/TrovekUtility.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/time/Time.h"

namespace combat_test {
namespace {

using RPG::Scripts::Core::RPGUltis;

class Body : public CombatNode {
public:
    // Starts far enough in the past that a body which was never put away does not look freshly
    // despawned, even in frame 0.
    int LastTimeDespawn = -10;
};

// A bare counter with no floor or limit, so an unbalanced add or remove by the holder shows up
// directly in the number.
class Counted : public engine::Component, public ISymbiotic {
public:
    int references = 0;
    int GetReference() const override { return references; }
    void AddReference(engine::Object*) override { ++references; }
    void RemoveReference(engine::Object*) override { --references; }
};

// Records where its clones were played.
class RecordingAction : public GameActionOf<RecordingAction> {
public:
    std::vector<engine::Vector3>* played = nullptr;
    // It is the clones that play, so the pointer to the test's list has to be copied to them; a
    // clone without it would dereference null.
    void DeepCopy(RecordingAction& instance) override { instance.played = played; }
    void CustomPlayFeedback(const engine::Vector3& position, float) override { played->push_back(position); }
};

class CombatPoolsTest : public CombatTest {};

TEST_F(CombatPoolsTest, ABodyPutAwayIsReusedTwoFramesLater) {
    engine::SceneObject& key = engine::SceneObject::create("Arrow");
    Body* first = RPGUltis::GenerateProjectile<Body>(&key, false);
    EXPECT_EQ(first->sceneObject().name(), "Arrow");
    // A body is free for reuse when it is switched off and its despawn frame is far enough back,
    // so the test sets both by hand.
    first->sceneObject().setActive(false);
    first->LastTimeDespawn = engine::Time::frameCount();
    // With the despawn in frame N, frames N and N+1 must not give the body out again and frame N+2
    // must. Each refused call makes another body, which stays in the pool.
    EXPECT_NE(RPGUltis::GenerateProjectile<Body>(&key, false), first);  // this frame
    step();
    EXPECT_NE(RPGUltis::GenerateProjectile<Body>(&key, false), first);  // the next one
    step();
    EXPECT_EQ(RPGUltis::GenerateProjectile<Body>(&key, false), first);
    // A new instance is asked for: made even though a free one exists, and listed.
    Body* extra = RPGUltis::GenerateProjectile<Body>(&key, true);
    EXPECT_NE(extra, first);
    // The four are the first body, the two made while it was held back, and the extra one.
    EXPECT_EQ(RPGUltis::poolProjectile[engine::Ref<const engine::Object>(&key)].size(), 4u);
    EXPECT_EQ(RPGUltis::GenerateProjectile<Body>(nullptr, false)->sceneObject().name(), "Projectile");
    RPGUltis::ClearPool();
    EXPECT_TRUE(RPGUltis::poolProjectile.empty());
}

// The allocator may place a new ability object where a dead one was (it did in optimised
// builds, and the run then depended on the build): the new key starts with no bodies.
TEST_F(CombatPoolsTest, ANewKeyAtADeadKeysAddressGetsNoneOfItsBodies) {
    // One aligned buffer holds both keys in turn, which forces the same address instead of hoping
    // that the allocator repeats it.
    alignas(engine::Object) unsigned char storage[sizeof(engine::Object)];
    auto* bolts = new (storage) engine::Object("Bolt");
    Body* bolt = RPGUltis::GenerateProjectile<Body>(bolts, false);
    bolt->sceneObject().setActive(false);
    // Two frames take the bolt past its waiting time, so afterwards only the key can keep it from
    // being handed out.
    step();
    step();
    EXPECT_EQ(RPGUltis::GenerateProjectile<Body>(bolts, false), bolt) << "free for its own key";
    // The key was made by placement new, so its destructor is called by hand; this ends its life
    // before the buffer is used again.
    bolts->~Object();
    auto* missiles = new (storage) engine::Object("Missile");
    Body* missile = RPGUltis::GenerateProjectile<Body>(missiles, false);
    EXPECT_NE(missile, bolt);
    EXPECT_EQ(missile->sceneObject().name(), "Missile");
    missiles->~Object();
}

TEST_F(CombatPoolsTest, AnActionPlayerIsBuiltOnceAndReplayedWithItsSteps) {
    Character& hero = fighter("Player", 0);
    Character& enemy = fighter("Enemy", 1);
    CombatNode& node = weapon(hero);
    std::vector<engine::Vector3> played;
    auto step = std::make_shared<RecordingAction>();
    step->played = &played;
    // Passing null for the player makes PlayGameAction build one, as a child of the node, and bind
    // it to the node, its owner and the target.
    engine::FeedbackPlayer* player = RPGUltis::PlayGameAction(nullptr, &node, {step}, &enemy, {1, 2, 3});
    auto* bound = dynamic_cast<RPG_Player*>(player);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(player->sceneObject().name(), "Action");
    EXPECT_EQ(player->transform().parent(), &node.transform());
    EXPECT_EQ(bound->OwnerCharacter(), &hero);
    EXPECT_EQ(bound->CombatNode(), &node);
    EXPECT_EQ(bound->Target(), &enemy);
    // Replayed with the steps it was built with, whatever list comes along.
    EXPECT_EQ(RPGUltis::PlayGameAction(player, &node, GameActionList(3), nullptr, {4, 5, 6}), player);
    EXPECT_EQ(node.transform().childCount(), 1);
    EXPECT_EQ(played, (std::vector<engine::Vector3>{{1, 2, 3}, {4, 5, 6}}));
    // The target is set anew on each play, so a null target replaces the enemy of the first play.
    EXPECT_EQ(bound->Target(), nullptr);
}

TEST_F(CombatPoolsTest, ThePoolsAreEmptiedWhenTheBattleSceneEnds) {
    engine::Scene& battle = world().createScene("GameScene");
    // New objects go into the active scene, so this must come before the manager is created, or
    // unloading the battle scene would not take the manager with it.
    world().setActiveScene(battle);
    engine::SceneObject::create("Battle").addComponent<Trovek::GameBattleManager>();
    engine::SceneObject& key = engine::SceneObject::create("Arrow");
    RPGUltis::GenerateProjectile<Body>(&key, false);
    // Guards the final check, which would pass for nothing if the pool had been empty all along.
    ASSERT_FALSE(RPGUltis::poolProjectile.empty());
    world().unloadScene(battle);
    EXPECT_TRUE(RPGUltis::poolProjectile.empty());
}

// A new world leaves nothing of the old one in the game-wide statics.
TEST_F(CombatPoolsTest, ANewWorldStartsWithEmptyPoolsFreeListsAndHandOvers) {
    Character& hero = fighter("Player", 0);
    // Each static is filled before the reset, so that finding it empty afterwards shows that the
    // reset cleared it.
    Trovek::GlobalBattleVariable::MainPlayer = &hero;
    engine::SceneObject& key = engine::SceneObject::create("Arrow");
    RPGUltis::GenerateProjectile<Body>(&key, false);
    AbilityBar::abilities.add(std::make_shared<AbilityActiveData>());
    TrovekUtility::LevelChallenge(4);
    ASSERT_FALSE(CharacterItem::poolEnemy.empty());
    // The hero and the key belong to the old world, so neither may be touched after this call.
    engine::World::reset();
    EXPECT_TRUE(RPGUltis::poolProjectile.empty());
    EXPECT_TRUE(CharacterItem::poolEnemy.empty());
    EXPECT_EQ(CharacterItem::lastestPool, nullptr);
    EXPECT_FALSE(Trovek::GlobalBattleVariable::MainPlayer.wasSet());
    EXPECT_EQ(AbilityBar::abilities.count(), 0);
    EXPECT_EQ(TrovekUtility::LevelChallenge(), 0);
}

TEST_F(CombatPoolsTest, ASymbioticIsReferencedOncePerHolder) {
    Character& hero = fighter("Player", 0);
    CombatNode& node = weapon(hero);
    auto& object = engine::SceneObject::create("Turret").addComponent<Counted>();
    node.AddSymbiotic(&object);
    // Adding the same object to the same holder again is ignored, so one remove is enough to bring
    // the count back to 0.
    node.AddSymbiotic(&object);
    EXPECT_EQ(object.references, 1);
    EXPECT_EQ(node.Symbiotics.size(), 1u);
    node.RemoveSymbiotic(&object);
    EXPECT_EQ(object.references, 0);
    node.AddSymbiotic(&object);
    // Despawning the node gives up the references it still holds and empties its list, without a
    // RemoveSymbiotic call for each.
    node.OnDespawn();
    EXPECT_EQ(object.references, 0);
    EXPECT_TRUE(node.Symbiotics.empty());
}

TEST_F(CombatPoolsTest, PoolNamesAndGlobalScale) {
    EXPECT_EQ(RPGUltis::Constant::GetPoolNameFromEnum(1), "Bullets");
    EXPECT_EQ(RPGUltis::Constant::GetPoolNameFromEnum(5), "Effect");
    EXPECT_EQ(RPGUltis::Constant::GetPoolNameFromEnum(7), "");
    engine::SceneObject& parent = engine::SceneObject::create("Parent");
    parent.transform().localScale({2, 2, 2});
    engine::SceneObject& child = engine::SceneObject::create("Child", parent.transform());
    RPGUltis::SetGlobalScale(child.transform(), {3, 3, 3});
    // The parent is scaled by 2, so a global scale of 3 needs a local scale of 3 / 2 = 1.5;
    // multiplied back by the parent it gives 3.
    EXPECT_FLOAT_EQ(child.transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(child.transform().lossyScale().y, 3);
}

TEST_F(CombatPoolsTest, TheClosestEntityInRangeSkippingTheOwnersLayer) {
    Character& hero = fighter("Player", 0);
    Character& ally = fighter("Player", 0, {0.5f, 0, 0});
    Character& near = fighter("Enemy", 1, {2, 0, 0});
    Character& nearer = fighter("Enemy", 1, {1, 1, 0});
    // From the origin the ally is 0.5 away, nearer about 1.41 and near 2. The ally would win on
    // distance alone, but it is on the owner's layer.
    std::vector<engine::SceneObject*> all{&ally.sceneObject(), &near.sceneObject(), &nearer.sceneObject()};
    EXPECT_EQ(RPGUltis::FindClosetThisPoint({0, 0}, &hero, 5, all, {}), &nearer.sceneObject());
    // The last list names objects to leave out; without nearer the next closest enemy is chosen.
    EXPECT_EQ(RPGUltis::FindClosetThisPoint({0, 0}, &hero, 5, all, {&nearer.sceneObject()}), &near.sceneObject());
    // Both enemies lie beyond a range of 1, and the ally inside it does not count, so there is no
    // result.
    EXPECT_EQ(RPGUltis::FindClosetThisPoint({0, 0}, &hero, 1, all, {}), nullptr);
}

}  // namespace
}  // namespace combat_test
