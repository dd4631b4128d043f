// Content writes every field of an ability's set-up: a field the description drops, or one
// whose value does not reach the set-up, fails here by name.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/abilities/AbilityComponents.h"
#include "combat/abilities/AbilityModuleTest.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/CheckAttributeInRange.h"
#include "combat/abilities/IndicatorController.h"
#include "combat/abilities/PointControlAbilityController.h"
#include "combat/abilities/TriggerControlAbilityController.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Fields.h"
#include "engine/data/JsonCodec.h"

namespace ability_test {
namespace {

// No indicator kind ships with the game; content can still name one.
class TestIndicator : public IndicatorController {
public:
    // A field declared by this class and not its base, so reading 2 shows that the content of a
    // nested, named type arrives too.
    float size = 0;
    void FillProgress(float) override {}
    engine::SceneObject* IndicatorSceneObject() const override { return nullptr; }
    void Init(AbilityController*) override {}
    void Show() override {}
    void Hide() override {}
    // Goes through the copy constructor, so a clone keeps the configured size.
    std::shared_ptr<IndicatorController> Clone() override { return std::make_shared<TestIndicator>(*this); }
    static void describe(engine::FieldList<TestIndicator>& f) {
        f.base<IndicatorController>();
        f.field("size", &TestIndicator::size);
    }
};

class AbilitySetUpContentTest : public AbilityModuleTest {};

TEST_F(AbilitySetUpContentTest, EveryFieldOfTheSetUpIsReadFromContent) {
    engine::SceneObject& look = engine::SceneObject::create("Look", false);
    // Registered before the text is read, because "graphic" refers to the template by this name.
    // The source object can be destroyed right after, since the captured template stands on its
    // own.
    assets().add(engine::ObjectTemplate::capture(look, "SlashLook"));
    engine::Object::destroy(&look);

    // Values are chosen to differ from a new set-up's defaults where those are known: costValue 7
    // against 5, coolDown 2.5 against 5, duration 4 against 3, scaleGraphic 1.5 against 1,
    // burstMode false against true. A field that is silently ignored then fails its own check
    // below.
    const char* text = R"({
        "parentNode": "Hand",
        "offsetPosition": [1, 2, 3],
        "autoActive": true,
        "requireInput": "Target",
        "targetSelf": true,
        "conditionAbility": {"$type": "CheckAttributeInRange", "from": 0.25, "to": 0.75, "attribute": "Health"},
        "isHelpful": true,
        "forceRotateOwnerToTarget": true,
        "forceStopMoveOnActive": true,
        "freezeRotateOnActive": true,
        "controlType": "PRESS_TRIGGER",
        "controllerConfig": {"$type": "TriggerControlAbilityController"},
        "indicator": {"$type": "Tests.TestIndicator", "size": 2},
        "burstMode": false,
        "costAttribute": "Health",
        "costValue": {"constantValue": 7},
        "decreaseCostOvertime": true,
        "timeIntervalDecreaseM": 0.5,
        "coolDown": {"constantValue": 2.5},
        "startCoolDownFromEnd": false,
        "prepareTime": {"constantValue": 0.3},
        "duration": {"constantValue": 4},
        "graphic": "SlashLook",
        "graphicParentSpaceMode": "OwnerModel",
        "scaleGraphic": {"constantValue": 1.5},
        "offsetGraphic": [0, 1, 0],
        "abilityTypeInfo": {"$type": "Tests.CountingKind"},
        "impactAndCollisionSetUp": {"impactConfigure": {"maskHit": 512}},
        "abilityAnimationSetUp": {"prepareState": {"actions": []}},
        "checkRangeOnTarget": true,
        "rangeAbility": {"constantValue": 6},
        "extraComponents": [{"$type": "ABC_RotateToTarget"}]
    })";

    // The text names every described field, and nothing else.
    std::set<std::string> described;
    // Comparing the two sets works in both directions: a field added to the description but not to
    // the text fails, and so does a key in the text that no field describes. Extending the set-up
    // therefore means extending the text and the checks as well.
    for (const auto& field : engine::descriptionOf<ActiveAbilitySetup>().fields()) described.insert(field->name());
    std::set<std::string> written;
    const nlohmann::json parsed = nlohmann::json::parse(text);
    // Collects the top-level keys alone. Keys inside nested objects such as "impactConfigure" are
    // covered just by the value checks further down.
    for (const auto& [name, value] : parsed.items()) written.insert(name);
    EXPECT_EQ(written, described);

    ActiveAbilitySetup s;
    engine::fromJsonText(text, s);
    EXPECT_EQ(s.parentNode, "Hand");
    EXPECT_EQ(s.offsetPosition, engine::Vector3(1, 2, 3));
    EXPECT_TRUE(s.autoActive);
    EXPECT_EQ(s.requireInput, RequireInput::Target);
    EXPECT_TRUE(s.targetSelf);
    auto* condition = dynamic_cast<CheckAttributeInRange*>(s.conditionAbility.get());
    ASSERT_NE(condition, nullptr);
    // The cast shows that "$type" chose the class, and this shows that its fields were filled.
    // 0.75 has an exact binary form, so float and text agree.
    EXPECT_FLOAT_EQ(condition->to, 0.75f);
    EXPECT_TRUE(s.isHelpful);
    EXPECT_TRUE(s.forceRotateOwnerToTarget);
    EXPECT_TRUE(s.forceStopMoveOnActive);
    EXPECT_TRUE(s.freezeRotateOnActive);
    EXPECT_EQ(s.controlType, ControlType::PRESS_TRIGGER);
    EXPECT_NE(dynamic_cast<TriggerControlAbilityController*>(s.controllerConfig.get()), nullptr);
    auto* indicator = dynamic_cast<TestIndicator*>(s.indicator.get());
    ASSERT_NE(indicator, nullptr);
    EXPECT_FLOAT_EQ(indicator->size, 2);
    EXPECT_FALSE(s.burstMode);
    // The name in the text must resolve to the fixture's own attribute object, hence the
    // comparison by address.
    EXPECT_EQ(s.costAttribute.get(), health);
    EXPECT_EQ(s.costValue.Value(), 7);
    EXPECT_TRUE(s.decreaseCostOvertime);
    EXPECT_FLOAT_EQ(s.timeIntervalDecreaseM, 0.5f);
    EXPECT_EQ(s.coolDown.Value(), 2.5);
    EXPECT_FALSE(s.startCoolDownFromEnd);
    // An exact comparison, which holds because the value stays in double precision. 0.3 narrowed
    // to float would not equal this literal.
    EXPECT_EQ(s.prepareTime.Value(), 0.3);
    EXPECT_EQ(s.duration.Value(), 4);
    EXPECT_EQ(s.graphic.get(), assets().find<engine::ObjectTemplate>("SlashLook"));
    EXPECT_EQ(s.graphicParentSpaceMode, SpaceMode::OwnerModel);
    EXPECT_EQ(s.scaleGraphic.Value(), 1.5);
    EXPECT_EQ(s.offsetGraphic, engine::Vector3(0, 1, 0));
    EXPECT_NE(dynamic_cast<CountingKind*>(s.abilityTypeInfo.get()), nullptr);
    // The text gives this one number two levels down, so the read has to descend through both
    // nested objects to reach it.
    EXPECT_EQ(s.impactAndCollisionSetUp->impactConfigure->maskHit, 512u);
    // The action list in the text is empty, so the existence of the state is what can be checked.
    ASSERT_NE(s.abilityAnimationSetUp->prepareState, nullptr);
    EXPECT_TRUE(s.checkRangeOnTarget);
    EXPECT_EQ(s.rangeAbility.Value(), 6);
    ASSERT_EQ(s.extraComponents.size(), 1u);
    EXPECT_NE(dynamic_cast<ABC_RotateToTarget*>(s.extraComponents[0].get()), nullptr);
}

// The authoring step keeps the adapter prototype matching the control type.
TEST_F(AbilitySetUpContentTest, TheAdapterFollowsTheControlType) {
    ActiveAbilitySetup s;
    s.ChangeControlType();
    EXPECT_EQ(s.controllerConfig, nullptr);  // NONE changes nothing
    s.controlType = ControlType::PRESS_TRIGGER;
    s.ChangeControlType();
    // Keeps the first adapter alive while the method runs again. A newly made one could then not
    // reuse its address and look like the old one.
    auto trigger = s.controllerConfig;
    EXPECT_NE(dynamic_cast<TriggerControlAbilityController*>(trigger.get()), nullptr);
    s.ChangeControlType();
    EXPECT_EQ(s.controllerConfig, trigger) << "an adapter of the wanted type is kept";
    s.controlType = ControlType::POINT;
    s.ChangeControlType();
    // A wanted type that differs from the present adapter replaces it, so switching control types
    // does not leave the trigger adapter behind.
    EXPECT_NE(dynamic_cast<PointControlAbilityController*>(s.controllerConfig.get()), nullptr);
    s.controlType = ControlType::NONE;
    // NONE does not clear the adapter: the one made for POINT stays. Code that needs to know
    // whether a control type is set must look at controlType, not at whether controllerConfig is
    // null.
    s.ChangeControlType();
    EXPECT_NE(dynamic_cast<PointControlAbilityController*>(s.controllerConfig.get()), nullptr);
}

}  // namespace
}  // namespace ability_test

// These names must match the "$type" strings in the text above, or the reader cannot find the
// classes. The macros stand outside the namespaces and so use qualified names.
ENGINE_KIND_NAMED(ability_test::TestIndicator, "Tests.TestIndicator");
// The kind is declared in the fixture's header but gets its content name here, where text refers
// to it.
ENGINE_KIND_NAMED(ability_test::CountingKind, "Tests.CountingKind");
