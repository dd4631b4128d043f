// Abilities made on the spot for a node, with stand-ins for the ability layer's types.
#include <memory>
#include <vector>

#include "combat/nodes/CombatTest.h"
#include "combat/nodes/RPGUltis.h"
#include "data/ProgressValue.h"
#include "data/stats/StatConfig.h"

namespace combat_test {
namespace {

using RPG::Scripts::Core::RPGUltis;

// Exercises the templates RPGUltis::GenerateAbility and GenerateWorldAbility, which take their
// data and their ability classes as parameters. Types supplies the controller, the pool of
// controllers and the owner's module, while an item's Setup adds a Controller to the object it is
// given. The tests change fields of Data to choose where an ability goes, then look at its parent,
// stats, ignore list and impacts. The pool and the owner's module are statics that outlive a test,
// so SetUp empties the pool first.
struct Kind {
    std::vector<std::shared_ptr<IEffectImpact>> impacts;
    // Replaces the list instead of adding to it, so impacts shows what the last call passed.
    void AddEffectImpact(const std::vector<std::shared_ptr<IEffectImpact>>& value) { impacts = value; }
};

class Controller : public engine::Component {
public:
    std::string Key;
    std::shared_ptr<Kind> abilityControler = std::make_shared<Kind>();
    int initialisations = 0;
    bool enabled = false;
    ::CombatRoot* CombatRoot() { return getComponent<::CombatRoot>(); }
    void Initialization(void*) { ++initialisations; }
    void RefreshData() {}
    void EnableAbility(bool value) { enabled = value; }
};

class Pooled : public engine::Component {
public:
    bool haveLifeTime = false;
    float lifeTime = 0;
};

struct Setup {
    // Each call adds another Controller, so getting an old one back means that it came from the
    // pool and not from here.
    Controller* Init(engine::SceneObject& object) { return &object.addComponent<Controller>(); }
};

struct Item {
    std::string ID = "Turret";
    std::vector<std::shared_ptr<StatConfig>> stats;
    std::shared_ptr<Setup> abilityType = std::make_shared<Setup>();
};

// The defaults describe a world-space ability without a lifetime, which is the kind that gets
// pooled.
struct Data {
    std::shared_ptr<Item> ability = std::make_shared<Item>();
    // As the tests use it, 1 hands the node's ignored objects to the new root, while 0 and 2 leave
    // that list empty.
    int ignoreMode = 0;
    bool linkedImpact = false, worldSpace = true, ownerSpace = false;
    bool syncPosition = true, syncRotation = true, syncScale = true;
    bool haveLifeTime = false;
    RPGValue lifeTime{1.0};
};

struct OwnerModule {
    std::shared_ptr<void> source;
    // Keeps the source for the test to compare and returns null, so no controller comes back on
    // the owner-space path.
    Controller* AddAbility(Item*, std::shared_ptr<void> s, int) {
        source = s;
        return nullptr;
    }
};

struct Types {
    using Controller = combat_test::Controller;
    using Pooled = combat_test::Pooled;
    using Impact = IEffectImpact;
    static std::vector<engine::Ref<Controller>>& Pool() {
        static std::vector<engine::Ref<Controller>> pool;
        return pool;
    }
    // One module serves whatever character is passed, and it keeps its last source until the next
    // AddAbility.
    static OwnerModule* OwnerAbilities(Character&) {
        static OwnerModule abilities;
        return &abilities;
    }
};

class GenerateAbilityTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Entries left by an earlier test would change both the reuse and the pool's size.
        Types::Pool().clear();
        hero = &fighter("Player", 0);
        node = &weapon(*hero, {1, 0, 2});
        // The item brings an Attack of its own, so adding its stats again at every reuse would
        // show in the total.
        data.ability->stats.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(7.0, nullptr)));
    }
    Controller* generate() { return RPGUltis::GenerateAbility<Data, Types>(node, data); }

    Character* hero = nullptr;
    CombatNode* node = nullptr;
    Data data;
};

TEST_F(GenerateAbilityTest, AFreeWorldAbilityIsReusedWithoutPilingUpItsStats) {
    Controller* first = generate();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Key, "Turret-" + std::to_string(hero->sceneObject().instanceId()));
    EXPECT_TRUE(first->enabled);
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_EQ(first->transform().position(), node->transform().position());
    StatHolder* stats = first->CombatRoot()->StatHolder();
    // Read before any reuse, as the value that the total must still have after two more rounds.
    const double attack = stats->GetStatValue("Attack");
    EXPECT_EQ(first->CombatRoot()->Owner(), hero);
    EXPECT_EQ(stats->ParentLinked(), node->OriginalCombatRoot()->StatHolder());

    EXPECT_NE(generate(), first);  // the first is still out
    first->sceneObject().setActive(false);
    for (int i = 0; i < 2; ++i) {
        // An ability whose object is active counts as taken, so it has to be switched off before
        // each round.
        first->sceneObject().setActive(false);
        EXPECT_EQ(generate(), first);
    }
    EXPECT_DOUBLE_EQ(stats->GetStatValue("Attack"), attack);
    // One is the first ability, the other was made while the first was still out; the two reuses
    // added nothing.
    EXPECT_EQ(Types::Pool().size(), 2u);

    // A world ability of the owner hangs under a root of its own, named by the item.
    Controller* world = RPGUltis::GenerateWorldAbility<Data, Types>(hero, data);
    ASSERT_NE(world, nullptr);
    CombatNode* holder = world->CombatRoot()->ParentNode();
    EXPECT_EQ(holder->sceneObject().name(), "Turret");
    EXPECT_EQ(world->CombatRoot()->Owner(), hero);
}

TEST_F(GenerateAbilityTest, PlacementLifetimeAndIgnoreLists) {
    // Gives the node one ignored object, so that the modes can be told apart by the size of the
    // new root's list.
    node->AddIgnore(&hero->sceneObject());
    data.worldSpace = false;
    data.haveLifeTime = true;
    data.lifeTime = RPGValue(2.5);
    data.ignoreMode = 1;
    Controller* linked = generate();
    // With worldSpace off, the ability hangs under the node itself instead of having no parent.
    EXPECT_EQ(linked->transform().parent(), &node->transform());
    EXPECT_TRUE(linked->getComponent<Pooled>()->haveLifeTime);
    EXPECT_FLOAT_EQ(linked->getComponent<Pooled>()->lifeTime, 2.5f);
    EXPECT_EQ(linked->CombatRoot()->IgnoredObjects.size(), 1u);
    EXPECT_TRUE(Types::Pool().empty());  // only world-space ones are pooled

    data.ignoreMode = 0;
    EXPECT_TRUE(generate()->CombatRoot()->IgnoredObjects.empty());

    // Without an original root the owner's stats are the parent; linked impacts are handed on.
    node->OriginalCombatRoot(nullptr);
    node->effectImpacts.push_back(std::make_shared<Impact>());
    // The node still ignores the hero, yet in this mode the new root's list stays empty.
    data.ignoreMode = 2;
    data.linkedImpact = true;
    Controller* orphan = generate();
    EXPECT_EQ(orphan->CombatRoot()->StatHolder()->ParentLinked(), hero->StatHolder());
    EXPECT_EQ(orphan->abilityControler->impacts.size(), 1u);
    EXPECT_TRUE(orphan->CombatRoot()->IgnoredObjects.empty());
}

TEST_F(GenerateAbilityTest, OwnerSpaceGoesToTheOwnersAbilitiesWithTheNodeAsSource) {
    data.worldSpace = false;
    data.ownerSpace = true;
    generate();
    // The source is the node's scene object, not the node component or the owner.
    EXPECT_EQ(Types::OwnerAbilities(*hero)->source.get(), &node->sceneObject());
    // Nothing to hang it on without an owner.
    node->CombatRoot(nullptr);
    EXPECT_EQ(generate(), nullptr);
}

}  // namespace
}  // namespace combat_test
