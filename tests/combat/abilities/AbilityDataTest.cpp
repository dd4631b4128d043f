// Ability items: description tokens, the blackboard and its propagation, set-up defaults and
// the building of an ability object from an item.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/BaseAbilityController.h"
#include "combat/abilities/IAbilityComponent.h"
#include "combat/abilities/IPassiveAbility.h"
#include "combat/abilities/TagSelector.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "combat/actions/GameAction.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/CombatTest.h"
#include "data/ProgressValue.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Fields.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/Transform.h"

namespace {

// Bare concrete kind with no behaviour or fields of its own, so what a test sees through it comes
// from the base class. Tests recognise it with dynamic_cast, which tells it apart from the
// projectile kind a new set-up starts with.
class QuietKind : public BaseAbilityControllerOf<QuietKind> {
public:
    static void describe(engine::FieldList<QuietKind>& f) { f.base<BaseAbilityController>(); }
};

// Action with a single number as payload and no visible feedback. The number lets a test tell a
// restored action from a freshly made one, whose power is 0.
class QuietStep : public GameActionOf<QuietStep> {
public:
    int power = 0;
    // The copy runs from this object into the argument, so `instance` is the target and not the
    // source.
    void DeepCopy(QuietStep& instance) override { instance.power = power; }
    void CustomPlayFeedback(const engine::Vector3&, float) override {}
    static void describe(engine::FieldList<QuietStep>& f) {
        f.base<GameAction>();
        // Writing and reading go through this description. Without the entry the write and read
        // test would get an action with power 0 instead of 7.
        f.field("power", &QuietStep::power);
    }
};

// Passive that records how it was wired up: the owner links it was handed and how often it was
// enabled.
class CountingPassive : public IPassiveAbility {
public:
    // Counts up and is not reset by OnDisable, so IsEnable stays true once OnEnable has run.
    int enables = 0;
    // Inside this class the plain names AbilityController and CombatRoot mean the accessor methods
    // below, so the types need the leading `::`.
    engine::Ref<::AbilityController> controller;
    engine::Ref<::CombatRoot> root;
    void OnEnable() override { ++enables; }
    void OnDisable() override {}
    void Update() override {}
    bool IsEnable() const override { return enables > 0; }
    ::CombatRoot* CombatRoot() const override { return root.get(); }
    void CombatRoot(::CombatRoot* value) override { root = value; }
    ::AbilityController* AbilityController() const override { return controller.get(); }
    void AbilityController(::AbilityController* value) override { controller = value; }
    // Returns a fresh object rather than a copy: the count starts at 0 and both links are empty.
    // What a test finds on the clone was therefore put there while the ability was being built.
    std::shared_ptr<IPassiveAbility> Clone() override { return std::make_shared<CountingPassive>(); }
};

class SetUpCounter : public IAbilityComponent {
public:
    // Holds one entry per SetUp call, in call order, so a single comparison checks both the number
    // of calls and the controller passed.
    std::vector<AbilityController*> seen;
    void SetUp(AbilityController* ability) override { seen.push_back(ability); }
};

class AbilityDataTest : public combat_test::CombatTest {
protected:
    AbilityItem& ability(const std::string& id) { return item<AbilityItem>(id, &category("Ability")); }
    // Each stat made here has the same name, "Attack", so tokens have to pick one by position and
    // not by name. The expected texts show the value unchanged at level 3.
    static std::shared_ptr<StatConfig> stat(double value) {
        return std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(value, nullptr));
    }
};

TEST_F(AbilityDataTest, DescriptionTokensShowTheStatAtTheLevel) {
    AbilityItem& blade = ability("Blade");
    blade.stats = {stat(12.5), stat(3)};
    struct Case {
        const char* text;
        const char* shown;
    };
    // The number in a token is a zero-based index into stats: 0 gives 12.5 and 1 gives 3. A token
    // with no usable index, or without its closing bracket, stays in the text as written. The last
    // case puts "3" and "12.5" side by side with nothing between, hence "312.5".
    const Case cases[] = {
        {"Deals <stat=0> damage", "Deals 12.5 damage"},
        {"<stat=0> then <stat=1>", "12.5 then 3"},
        {"No token here", "No token here"},
        {"Out of range <stat=7>", "Out of range <stat=7>"},
        {"No number <stat=> or end <stat=1", "No number <stat=> or end <stat=1"},
        {"<stat=1><stat=0>", "312.5"},
    };
    for (const Case& c : cases) {
        // Relies on a new item already having at least one description, since front() on an empty
        // container is undefined.
        blade.Descriptions.front().value.value = c.text;
        EXPECT_EQ(blade.GetDescriptionAtLevel(3), c.shown) << c.text;
    }
}

TEST_F(AbilityDataTest, TheFirstElementOfANameDecides) {
    AbilityItem& blade = ability("Blade");
    AbilityItem& other = ability("Other");
    engine::SceneObject& source = engine::SceneObject::create("Fx", false);
    engine::ObjectTemplate& fx = assets().add(engine::ObjectTemplate::capture(source, "Fx"));
    // Two elements share the name "fx" but carry their object differently: this one points
    // straight at the template, the next names an asset to look up. The types differ too, which
    // shows which of the two answered.
    BlackBoardElement local;
    local.name = "fx";
    local.valueLocal = &fx;
    BlackBoardElement loaded;
    loaded.name = "fx";
    loaded.value = engine::AssetReference("Other");
    BlackBoardElement item;
    item.name = "item";
    item.value = engine::AssetReference("Other");
    // The order matters, as the template comes before the reference to "Other". Swapped, the
    // lookups of "fx" below would give different results.
    blade.blackBoard = {local, loaded, item};

    // Names are listed in element order and duplicates are kept, so the list can be longer than
    // the set of names that can be looked up.
    EXPECT_EQ(blade.AllElement(), (std::vector<std::string>{"fx", "fx", "item"}));
    EXPECT_EQ(blade.GetObjet<engine::ObjectTemplate>("fx"), &fx);
    EXPECT_EQ(blade.GetObjet<AbilityItem>("fx"), nullptr);  // the second "fx" is not tried
    // The reference resolves to the very item created above, not to a copy.
    EXPECT_EQ(blade.GetObjet<AbilityItem>("item"), &other);
    EXPECT_EQ(blade.GetObjet<AbilityItem>("missing"), nullptr);
}

TEST_F(AbilityDataTest, TheItemBecomesTheBlackboardOfTheKindAndOfEveryActionBelowItsImpacts) {
    AbilityItem& blade = ability("Blade");
    ActiveAbilitySetup& setup = *blade.abilityType;
    setup.abilityTypeInfo = std::make_shared<QuietKind>();
    auto impact = std::make_shared<EffectImpact>();
    auto impactAction = std::make_shared<QuietStep>();
    impact->actions.push_back(impactAction);
    auto effectAction = std::make_shared<QuietStep>();
    auto selfAction = std::make_shared<QuietStep>();
    // Builds the same cast, effect and action chain for both lists. Comparing the list's address
    // decides which action goes in, so each branch has its own action to check.
    for (auto* list : {&impact->effects, &impact->selfEffects}) {
        auto cast = std::make_shared<ImpactCastEffect>();
        cast->effect = std::make_shared<EffectInstance>();
        cast->effect->actionOnEffect.push_back(list == &impact->effects ? effectAction : selfAction);
        list->push_back(cast);
    }
    setup.impactAndCollisionSetUp->effectImpacts.push_back(impact);

    // This call hands the item down the tree, so the kind, the impact and its effects are attached
    // beforehand.
    blade.onEnable();
    EXPECT_EQ(setup.RootItem(), &blade);
    EXPECT_EQ(setup.abilityTypeInfo->BlackBoard(), &blade);
    EXPECT_EQ(impact->BlackBoard(), &blade);
    // One list is checked at the cast and the other at the effect inside it, so a break in the
    // chain shows up at the level where it happens.
    EXPECT_EQ(impact->effects[0]->BlackBoard(), &blade);
    EXPECT_EQ(impact->selfEffects[0]->effect->BlackBoard(), &blade);
    for (auto* action : {impactAction.get(), effectAction.get(), selfAction.get()})
        EXPECT_EQ(action->BlackBoard(), &blade);
}

TEST_F(AbilityDataTest, ANewSetUpHasTheConfiguredDefaultsAndFiresProjectiles) {
    ActiveAbilitySetup setup;

    EXPECT_TRUE(setup.burstMode);
    EXPECT_EQ(setup.costValue.Value(), 5);
    EXPECT_EQ(setup.coolDown.Value(), 5);
    EXPECT_EQ(setup.duration.Value(), 3);
    EXPECT_EQ(setup.prepareTime.Value(), 0);
    EXPECT_EQ(setup.timeIntervalDecreaseM, 1);
    EXPECT_EQ(setup.scaleGraphic.Value(), 1);
    EXPECT_EQ(setup.graphicParentSpaceMode, SpaceMode::Local);
    // The kind is held through its base type, so the cast is what proves the default is the
    // projectile one. The tests that need a quiet ability replace it.
    EXPECT_NE(dynamic_cast<ProjectileAbilityController*>(setup.abilityTypeInfo.get()), nullptr);
    EXPECT_EQ(setup.controllerConfig, nullptr);
}

TEST_F(AbilityDataTest, BuildingAnAbilityClonesItsPartsAndPlacesItsGraphic) {
    Character& hero = fighter("Player", 0);
    AbilityItem& blade = ability("Blade");
    ActiveAbilitySetup& setup = *blade.abilityType;
    setup.abilityTypeInfo = std::make_shared<QuietKind>();
    blade.passiveAbility = std::make_shared<CountingPassive>();
    auto component = std::make_shared<SetUpCounter>();
    // The null entry checks that building skips an empty slot. It must neither crash nor add to
    // the list of SetUp calls.
    setup.extraComponents = {component, nullptr};
    // Two separate offsets: this one moves the ability object relative to the hero, while
    // offsetGraphic moves the graphic relative to the ability object.
    setup.offsetPosition = {0, 1, 0};
    setup.offsetGraphic = {0, 0, 2};
    setup.scaleGraphic = RPGValue(2);
    engine::SceneObject& look = engine::SceneObject::create("Look", false);
    // Three different factors show that the configured scale multiplies the template's own instead
    // of replacing it: (1, 2, 3) times 2 gives (2, 4, 6).
    look.transform().localScale({1, 2, 3});
    setup.graphic = &assets().add(engine::ObjectTemplate::capture(look, "Look"));
    setup.impactAndCollisionSetUp->impactType = ImpactType::Collision;

    engine::SceneObject& object = engine::SceneObject::create("Ability", hero.transform());
    // The root is added and tied to the hero before the controller exists. The passive built later
    // is expected to link to this same component.
    auto& root = object.addComponent<CombatRoot>();
    root.Initialization(&hero);
    AbilityController* controller = setup.Init(object);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(setup.Init(object), controller);  // found again, not added twice
    ASSERT_NE(controller->abilityControler, nullptr);
    // The controller runs its own clone of the kind, so state changed in play does not reach the
    // prototype that the item shares.
    EXPECT_NE(controller->abilityControler, setup.abilityTypeInfo);
    EXPECT_EQ(controller->abilityControler->controller(), controller);

    // Second stage of building: Init supplied the controller and its kind, and this call applies
    // the item's position, passive, components, impact settings and graphic.
    controller->Initialization(&blade);
    EXPECT_EQ(object.transform().localPosition(), engine::Vector3(0, 1, 0));
    auto* passive = dynamic_cast<CountingPassive*>(controller->instancePassiveAbility.get());
    ASSERT_NE(passive, nullptr);
    EXPECT_NE(controller->instancePassiveAbility, blade.passiveAbility);
    EXPECT_EQ(passive->AbilityController(), controller);
    EXPECT_EQ(passive->CombatRoot(), &root);
    EXPECT_GE(passive->enables, 1);
    // The list has exactly one entry although extraComponents has two slots. It is read from the
    // configured component itself, so components are called in place and not cloned like the kind
    // and the passive.
    EXPECT_EQ(component->seen, std::vector<AbilityController*>{controller});
    EXPECT_EQ(root.impactType, ImpactType::Collision);
    // The root refers to the set-up's own configuration object, so a change to one is seen through
    // the other.
    EXPECT_EQ(root.impactConfigure, setup.impactAndCollisionSetUp->impactConfigure);

    engine::SceneObject* graphic = controller->Graphic.get();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->name(), "Look");
    EXPECT_EQ(graphic->transform().parent(), &object.transform());
    EXPECT_EQ(graphic->transform().localScale(), engine::Vector3(2, 4, 6));
    EXPECT_EQ(graphic->transform().localPosition(), engine::Vector3(0, 0, 2));
    EXPECT_FALSE(setup.scaleGraphic.statContainer.wasSet());  // the shared value stays unbound

    // Built again on the same object: the same clones and graphic.
    auto kind = controller->abilityControler;
    // `kind` still owns the first clone here, so a replacement could not be given the same address
    // and pass the comparison below by chance.
    controller->Initialization(&blade);
    EXPECT_EQ(controller->abilityControler, kind);
    EXPECT_EQ(controller->Graphic.get(), graphic);

    // Taken before the destruction, because the raw pointer could not tell afterwards whether the
    // graphic still exists.
    engine::Ref<engine::SceneObject> graphicRef(graphic);
    engine::Object::destroy(&object);
    // The check waits for a step so that the engine can carry out the destruction. The graphic is
    // a child of the ability object and must go with it.
    step();
    EXPECT_FALSE(graphicRef);
}

TEST_F(AbilityDataTest, ASetUpWithItsKindAndActionsSurvivesAWriteAndARead) {
    ActiveAbilitySetup written;
    written.abilityTypeInfo = std::make_shared<QuietKind>();
    // The values differ from the defaults, burstMode being true and coolDown 5 in a new set-up, so
    // a field lost on the way would show.
    written.burstMode = false;
    written.coolDown = RPGValue(1.5);
    written.requireInput = RequireInput::Target;
    auto impact = std::make_shared<EffectImpact>();
    impact->nodeID = 2;
    auto action = std::make_shared<QuietStep>();
    action->power = 7;
    impact->actions.push_back(action);
    written.impactAndCollisionSetUp->effectImpacts.push_back(impact);
    written.impactAndCollisionSetUp->impactConfigure->maskHit = 0x200;
    written.abilityAnimationSetUp->playingState->actions.push_back(std::make_shared<QuietStep>());

    ActiveAbilitySetup read;
    engine::fromJsonText(engine::toJsonText(written), read);
    // `read` started with a projectile kind, so this proves that the type named in the text
    // replaced the default.
    EXPECT_NE(dynamic_cast<QuietKind*>(read.abilityTypeInfo.get()), nullptr);
    EXPECT_FALSE(read.burstMode);
    EXPECT_EQ(read.coolDown.Value(), 1.5);
    EXPECT_EQ(read.requireInput, RequireInput::Target);
    ASSERT_EQ(read.impactAndCollisionSetUp->effectImpacts.size(), 1u);
    EXPECT_EQ(read.impactAndCollisionSetUp->effectImpacts[0]->nodeID, 2u);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(read.impactAndCollisionSetUp->effectImpacts[0]->actions.size(), 1u);
    auto* step = dynamic_cast<QuietStep*>(read.impactAndCollisionSetUp->effectImpacts[0]->actions[0].get());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->power, 7);
    EXPECT_EQ(read.impactAndCollisionSetUp->impactConfigure->maskHit, 0x200u);
    EXPECT_EQ(read.abilityAnimationSetUp->playingState->actions.size(), 1u);
}

TEST_F(AbilityDataTest, TagSearchIsDepthFirstInChildOrder) {
    engine::SceneObject& owner = engine::SceneObject::create("Owner");
    engine::SceneObject& a = engine::SceneObject::create("A", owner.transform());
    // Sits one level deeper than the other two tagged objects, but its parent A is the first
    // child. A depth-first search reaches it first, where a search level by level would return
    // `b`.
    engine::SceneObject& deep = engine::SceneObject::create("Hand", a.transform());
    deep.tag("Anchor");
    engine::SceneObject& b = engine::SceneObject::create("Hand", owner.transform());
    b.tag("Anchor");
    engine::SceneObject& c = engine::SceneObject::create("Head", owner.transform());
    c.tag("Anchor");

    EXPECT_EQ(TagSelector::FindSceneObjectInChildWithTag(&owner, "Anchor", ""), &deep);
    // The name narrows the search: both objects called "Hand" come earlier and carry the tag, yet
    // are passed over.
    EXPECT_EQ(TagSelector::FindSceneObjectInChildWithTag(&owner, "Anchor", "Head"), &c);
    EXPECT_EQ(TagSelector::FindSceneObjectInChildWithTag(&owner, "Nothing", ""), nullptr);

    TagSelector selector;
    selector.tagObjectSpaceMode = "Anchor";
    selector.nameObject = "Head";
    EXPECT_EQ(selector.GetAnchor(&owner, false), &c);
    // No object now has both this tag and this name, so a new search could not return `c`. The
    // second answer has to come from what the selector remembered.
    c.tag("Other");
    EXPECT_EQ(selector.GetAnchor(&owner, false), &c);  // kept while it exists
}

}  // namespace

// Registers the names under which these kinds appear in written text. Reading needs them to create
// the right class again.
ENGINE_KIND_NAMED(QuietKind, "Tests.QuietKind");
ENGINE_KIND_NAMED(QuietStep, "Tests.QuietStep");
