/*
 * Checks how a configured value is worked out and how an attribute such as health uses such values
 * as its start, minimum and maximum. A value is a constant or is bound to a stat of a container,
 * then goes through its operations and, in some reads, a final operator. An attribute instance
 * clamps each new value between its bounds and announces real changes to its listeners. The later
 * tests attach displays to those announcements and compare what reaches the fill, the text and the
 * bar. Stats are configured on the holder before the attributes that read them are initialised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/DataTest.h"
#include "data/stats/AttributeBehaviour.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/IDisplayAttrInfo.h"
#include "data/stats/RPGValue.h"
#include "data/stats/StatHolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace data_test {
namespace {

class AttributeTest : public DataTest {};

// Leaves the operand in its default mode, in which it reads as the constant.
RPG_OperationValue constantStep(OperationType type, double operand) {
    RPG_OperationValue op;
    op.operationType = type;
    op.value.constantValue = operand;
    return op;
}

RPGValue constant(double v, RPGFinalOperator op = RPGFinalOperator::Normal) {
    RPGValue value(v);
    value.finalMode = op;
    return value;
}

// The defaulted comparison is exact, so tests use numbers that come out without rounding, and
// whole lists of changes can be compared at once.
struct Change {
    double previous;
    double current;
    bool operator==(const Change&) const = default;
};

// The listener keeps a reference to the list, so the list must outlive every change announced
// while the listener is attached.
std::vector<Change>& record(AttributeInstance& instance, std::vector<Change>& out) {
    instance.OnChangeValueCallBack.add(
        [&out](const ChangeValueAttributeEvent& e) { out.push_back({e.previousValue, e.currentValue}); });
    return out;
}

TEST_F(AttributeTest, BoundValuesThroughOperationsAndFinalOperators) {
    StatItem& power = stat("Power");
    StatItem& zero = stat("Zero");
    StatHolder& h = holder();
    configure(h, power, 50);
    configure(h, zero, 0);

    // Steps run in list order with no precedence among them, so the order given here is part of
    // the case.
    auto withSteps = [&](std::vector<RPG_OperationValue> steps, RPGFinalOperator op = RPGFinalOperator::Normal) {
        RPGValue v = bound(power);
        v.operations = std::move(steps);
        v.finalMode = op;
        return v;
    };
    // A divisor that is 0 only through its stat, beside the constant 0 in the cases below. Both
    // make the step give 0, but they are logged with different words.
    RPG_OperationValue byZeroStat;
    byZeroStat.operationType = OperationType::DIVIDE;
    byZeroStat.value.mode = RPGValueMode::BindingStat;
    byZeroStat.value.statSelect.statItem = &zero;
    RPG_OperationValue plusPower;  // an operand bound to a stat, with the constant as a stand-in
    plusPower.operationType = OperationType::ADD;
    plusPower.value.mode = RPGValueMode::BindingStat;
    plusPower.value.statSelect.statItem = &power;
    plusPower.value.constantValue = 7;

    struct Case {
        const char* name;
        RPGValue value;
        bool onContainer;
        double expected;
    };
    // Power is 50. Multiply then add gives 50 × 2 + 10 = 110, and subtract then divide gives (50 -
    // 10) / 4 = 10. Without a container the bound value starts at 0, so adding 10 and taking one
    // over it gives 0.1. With a container the final operator is left out, so the result is 50 and
    // not 0.02. A bound operand adds Power again for 100, or without a container its constant for
    // 0 + 7 = 7.
    const std::vector<Case> cases = {
        {"one divide", constant(4, RPGFinalOperator::OneDivide), false, 0.25},
        {"one divide of 0", constant(0, RPGFinalOperator::OneDivide), false, 0},
        {"clamp above", constant(1.7, RPGFinalOperator::ClampOne), false, 1},
        {"clamp below", constant(-0.2, RPGFinalOperator::ClampOne), false, 0},
        {"one minus", constant(0.25, RPGFinalOperator::OneMinusClampOne), false, 0.75},
        {"one minus below", constant(1.5, RPGFinalOperator::OneMinusClampOne), false, 0},
        {"mul then add", withSteps({constantStep(OperationType::MUL, 2), constantStep(OperationType::ADD, 10)}), true,
         110},
        {"sub then divide",
         withSteps({constantStep(OperationType::SUB, 10), constantStep(OperationType::DIVIDE, 4)}), true, 10},
        {"no container: 0 through the steps and the final operator",
         withSteps({constantStep(OperationType::ADD, 10)}, RPGFinalOperator::OneDivide), false, 0.1},
        {"a container skips the final operator", withSteps({}, RPGFinalOperator::OneDivide), true, 50},
        {"a bound operand reads the value's container", withSteps({plusPower}), true, 100},
        {"a bound operand without a container gives its constant", withSteps({plusPower}), false, 7},
        {"divide by a constant 0", withSteps({constantStep(OperationType::DIVIDE, 0)}), true, 0},
        {"divide by a stat of 0", withSteps({byZeroStat}), true, 0},
    };
    for (const Case& c : cases) {
        // Works on a copy because reading with a container binds the value to it, and the cases
        // are const.
        RPGValue v = c.value;
        const double got = c.onContainer ? v.GetValue(&h) : v.GetValue();
        EXPECT_DOUBLE_EQ(got, c.expected) << c.name;
        EXPECT_TRUE(std::isfinite(got)) << c.name;
    }
    EXPECT_TRUE(log().containsSubstring("division by the constant 0, which is 0; the step gives 0"));
    EXPECT_TRUE(log().containsSubstring("division by the stat \"Zero\", which is 0; the step gives 0"));

    // A plain copy keeps the container; the conversions read the constant whatever the mode.
    RPGValue bound50 = bound(power).Init(&h);
    // The read below passes no container, so 50 can only come from the one the copy brought along.
    RPGValue plain = bound50;
    EXPECT_DOUBLE_EQ(plain.GetValue(), 50);
    plain.constantValue = 3;
    // The mode is still bound to a stat worth 50, yet the conversion gives the constant 3.
    EXPECT_DOUBLE_EQ(static_cast<double>(plain), 3);
    RPGValue none = bound(power);
    none.statSelect.statItem = nullptr;
    EXPECT_DOUBLE_EQ(none.GetValue(&h), 0);  // no stat item reads 0
}

TEST_F(AttributeTest, ASharedValueBindsTheContainerOfEachRead) {
    StatItem& power = stat("Power");
    // One value read for several holders, as when fighters share one configuration. A read with a
    // container must rebind it, or the second holder would be answered with the first one's
    // number.
    RPGValue shared = bound(power);
    std::vector<StatHolder*> holders;
    for (int i = 0; i < 3; ++i) {
        StatHolder& h = holder();
        configure(h, power, 10.0 * (i + 1));
        holders.push_back(&h);
    }
    // The second round goes back from the third holder to the first, which catches a value that
    // keeps its last binding.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(shared.GetValue(holders[i]), 10.0 * (i + 1));
            EXPECT_EQ(shared.statContainer.get(), holders[i]);
        }
    // A null container unbinds the value: it reads 0, and the handle counts as not set at all,
    // which differs from a handle whose container was destroyed.
    EXPECT_DOUBLE_EQ(shared.GetValue(nullptr), 0);
    EXPECT_FALSE(shared.statContainer.wasSet());

    // Containers that die and are replaced, often at the freed address: the handle follows
    // the one read now and reads as absent once its container is gone.
    for (int i = 0; i < 3; ++i) {
        StatHolder* gone = holders[0];
        // This read binds the value to the holder about to be destroyed, so the handle is stale by
        // the time the replacement is read.
        EXPECT_DOUBLE_EQ(shared.GetValue(gone), 10);
        engine::Object::destroy(&gone->sceneObject());
        step();
        EXPECT_EQ(shared.statContainer.get(), nullptr);
        StatHolder& next = holder();
        configure(next, power, 10);
        // The replacement takes the first place and becomes the holder destroyed in the next turn.
        holders[0] = &next;
        RPGValue copy = bound(power).Init(&next);
        EXPECT_EQ(copy.statContainer.get(), &next);
        EXPECT_DOUBLE_EQ(shared.GetValue(&next), 10);
        EXPECT_EQ(shared.statContainer.get(), &next);
    }
}

TEST_F(AttributeTest, TheCopyAnAttributeTakesIsUnboundAndDropsTheFinalOperator) {
    StatItem& power = stat("Power");
    StatHolder& h = holder();
    RPGValue source = bound(power).Init(&h);
    source.finalMode = RPGFinalOperator::OneDivide;
    // The single step must survive the copy, while the container and the final operator must not.
    // Dropping the operator changes results, so it is reported in the log.
    source.operations = std::vector<RPG_OperationValue>{constantStep(OperationType::ADD, 1)};
    RPGValue copy = RPGValue::Copy(source);
    EXPECT_EQ(copy.finalMode, RPGFinalOperator::Normal);
    EXPECT_EQ(copy.statContainer.get(), nullptr);
    EXPECT_EQ(copy.mode, RPGValueMode::BindingStat);
    EXPECT_EQ(copy.statSelect.statItem.get(), &power);
    ASSERT_TRUE(copy.operations.has_value());
    EXPECT_EQ(copy.operations->size(), 1u);
    EXPECT_TRUE(log().containsSubstring("its final operator OneDivide is dropped"));
    // A value without operations stays without them; the copy does not turn the absent list into
    // an empty one.
    EXPECT_FALSE(RPGValue::Copy(RPGValue{}).operations.has_value());
}

TEST_F(AttributeTest, ChangesAreClampedAndOnlyRealChangesAreAnnounced) {
    AttributeItem& health = attribute("Health", 100.0, 0.0, 100.0);
    StatHolder& h = holder();
    AttributeInstance& hp = *health.Init(&h);
    std::vector<Change> changes;
    record(hp, changes);

    // From 100: -30 gives 70, +50 gives 120 and is held at 100, +5 changes nothing, -500 is held
    // at 0, and -1 changes nothing. Five calls therefore make three announcements, each with the
    // clamped value and not the one asked for.
    h.ModifyAttribute("Health", -30, nullptr, nullptr);
    h.ModifyAttribute("Health", 50, nullptr, nullptr);
    h.ModifyAttribute("Health", 5, nullptr, nullptr);
    h.ModifyAttribute("Health", -500, nullptr, nullptr);
    h.ModifyAttribute("Health", -1, nullptr, nullptr);
    EXPECT_EQ(changes, (std::vector<Change>{{100, 70}, {70, 100}, {100, 0}}));

    // Not a number is refused: the value stays and the fighter can still die.
    h.ModifyAttribute("Health", 40, nullptr, nullptr);
    h.ModifyAttribute("Health", std::nan(""), nullptr, nullptr);
    EXPECT_DOUBLE_EQ(hp.CurrentValue(), 40);
    EXPECT_TRUE(log().containsSubstring("attribute \"Health\": a new value that is not a number is ignored"));

    AttributeItem& odd = attribute("Odd", 7.0, 10.0, 5.0);  // minimum above maximum
    AttributeInstance& o = *odd.Init(&h);
    // When the bounds cross, the minimum wins. Even 8, which is above the maximum of 5, ends at
    // 10.
    o.CurrentValue(3);
    EXPECT_DOUBLE_EQ(o.CurrentValue(), 10);
    o.CurrentValue(8);
    EXPECT_DOUBLE_EQ(o.CurrentValue(), 10);
}

TEST_F(AttributeTest, TheMaximumFollowsAStatThatDrops) {
    StatItem& maxHP = stat("MaxHP");
    AttributeItem& health = attribute("Health", bound(maxHP), 0.0, bound(maxHP));
    StatHolder& h = holder();
    configure(h, maxHP, 100);
    // Only the variable's address matters: it identifies the source whose modifiers are removed
    // later.
    int armour = 0;
    h.AddStatModifer("MaxHP", modifier(StatModType::PercentAdd, 0.5, 0, &armour));
    // Both the start and the maximum read MaxHP, which is 100 × 1.5 = 150 while the armour is on,
    // so the order of these lines matters.
    AttributeInstance& hp = *health.Init(&h);
    EXPECT_DOUBLE_EQ(hp.CurrentValue(), 150);
    std::vector<Change> changes;
    record(hp, changes);

    h.RemoveAllStatModifierFromSource(&armour);
    EXPECT_DOUBLE_EQ(hp.maxValue.GetValue(), 100);
    EXPECT_DOUBLE_EQ(hp.CurrentValue(), 150);  // kept until the next change
    // 150 - 1 = 149 is still above the new maximum of 100, so the change lands on 100. The
    // announcement reports 150 to 100, not the -1 asked for.
    h.ModifyAttribute("Health", -1, nullptr, nullptr);
    EXPECT_EQ(changes, (std::vector<Change>{{150, 100}}));

    // A maximum that divides by a stat of 0 gives 0, never not-a-number.
    StatItem& zero = stat("Zero");
    configure(h, zero, 0);
    RPG_OperationValue byZero;
    byZero.operationType = OperationType::DIVIDE;
    byZero.value.mode = RPGValueMode::BindingStat;
    byZero.value.statSelect.statItem = &zero;
    // The maximum becomes 100 / 0, which counts as 0. With a minimum of 0 too, the next change can
    // only end at 0.
    hp.maxValue.operations = std::vector<RPG_OperationValue>{byZero};
    h.ModifyAttribute("Health", -1, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(hp.CurrentValue(), 0);
}

TEST_F(AttributeTest, InitialValueWithAndWithoutRevive) {
    AttributeItem& health = attribute("Health", 150.0, 0.0, 100.0);
    StatHolder& h = holder();
    AttributeInstance& hp = *health.Init(&h);
    EXPECT_DOUBLE_EQ(hp.CurrentValue(), 150);  // stored unclamped
    std::vector<Change> changes;
    record(hp, changes);
    // A change of 0 still goes through the clamp, so the stored 150 drops to 100 and is announced.
    h.ModifyAttribute("Health", 0, nullptr, nullptr);
    EXPECT_EQ(changes, (std::vector<Change>{{150, 100}}));

    h.ModifyAttribute("Health", -60, nullptr, nullptr);
    // The value stands at 40. The revive sets the initial 150, which the setter clamps to 100 and
    // announces.
    h.ActiveAttribute();  // a revive goes through the setter
    EXPECT_EQ(changes.back(), (Change{40, 100}));

    // A pooled fighter built again reuses its instance, silently back to the initial value.
    h.ModifyAttribute("Health", -10, nullptr, nullptr);
    const size_t before = changes.size();
    // The second Init returns the same instance, so listeners and pointers to it stay good. It
    // stores 150 directly, without the clamp or an announcement, which is why the number of
    // changes stays the same.
    EXPECT_EQ(health.Init(&h), &hp);
    EXPECT_EQ(h.attributes.size(), 1u);
    EXPECT_DOUBLE_EQ(hp.CurrentValue(), 150);
    EXPECT_EQ(changes.size(), before);
}

TEST_F(AttributeTest, EveryChangeGoesThroughTheEarlyFilterAndCarriesItsSource) {
    AttributeItem& shield = attribute("Shield", 100.0, 0.0, 100.0);
    StatHolder& h = holder();
    AttributeInstance& first = *shield.Init(&h);
    // Two instances of one attribute in one holder show how a single change is passed along the
    // list.
    h.attributes.push_back(std::make_unique<AttributeInstance>(&shield));  // a second instance
    AttributeInstance& second = *h.attributes.back();
    second.Init(&h, false);
    std::vector<ChangeValueAttributeEvent> events;
    // Listens to the second instance alone, so one call gives one event.
    second.OnChangeValueCallBack.add([&](const ChangeValueAttributeEvent& e) { events.push_back(e); });

    // Halves what it is given and runs once per instance. The first turns -40 into -20 and ends at
    // 80. The second is handed that -20, halves it to -10 and ends at 90.
    h.OnEarlyModifyValue = [](AttributeInstance&, double change, ObjectKey, engine::SceneObject*) {
        return static_cast<float>(change / 2);
    };
    int attacker = 0;
    auto& arrow = engine::SceneObject::create("Arrow");
    h.ModifyAttribute("Shield", -40, &attacker, &arrow);
    EXPECT_DOUBLE_EQ(first.CurrentValue(), 80);
    EXPECT_DOUBLE_EQ(second.CurrentValue(), 90);  // starts from the first one's filtered change
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].attribute, &shield);
    EXPECT_EQ(events[0].sourceOwner, ObjectKey(&attacker));
    EXPECT_EQ(events[0].sourceObject, &arrow);

    // A direct assignment reports the previous change's sources.
    second.CurrentValue(50);
    EXPECT_EQ(events.back().sourceObject, &arrow);
}

// Stands in for a bar on screen by keeping each pair it is asked to show. It also serves as a
// source that is a component.
class Bar : public engine::Component, public IDisplayAttrInfo {
public:
    std::vector<std::pair<double, double>> shown;
    void UpdateInfo(double cur, double max) override { shown.emplace_back(cur, max); }
    void SetOwner(engine::SceneObject*) override {}
    // Both bases offer this function, so the override passes the interface's call on to the
    // component's own object.
    engine::SceneObject& sceneObject() const override { return Component::sceneObject(); }
};

TEST_F(AttributeTest, ADisplayShowsFillTextAndBarAndSubscribesOnce) {
    StatItem& maxHP = stat("MaxHP");
    AttributeItem& health = attribute("Health", 80.0, 0.0, bound(maxHP));
    StatHolder& h = holder();
    configure(h, maxHP, 200);
    health.Init(&h);
    auto& object = h.sceneObject();
    auto& fill = engine::SceneObject::create("Fill").addComponent<FillProgress>();
    // The image sits on the same object as the fill, and the fill passes its amount on to it.
    auto& image = fill.sceneObject().addComponent<engine::Image>();
    auto& text = engine::SceneObject::create("Text").addComponent<engine::Text>();
    auto& bar = engine::SceneObject::create("Bar").addComponent<Bar>();
    auto& display = object.addComponent<AttributeBehaviour>();
    display.attribute = &health;
    display.fillAmount = &fill;
    display.progressText = &text;
    display.displayAttributeInfo = &bar;

    // Initialising the holder also initialises the display on its object, with no call to the
    // display itself. It shows 80 / 200 = 0.4 at once.
    h.Init();
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
    EXPECT_EQ(text.text(), "80/200");
    // A second Init and a switch off and on must not add listeners. The bar is cleared afterwards
    // so that the next change shows how many are attached: two would give two entries.
    display.Init();
    object.setActive(false);
    object.setActive(true);
    bar.shown.clear();
    h.ModifyAttribute("Health", 20, nullptr, nullptr);
    EXPECT_EQ(bar.shown, (std::vector<std::pair<double, double>>{{100, 200}}));  // one subscription
    EXPECT_DOUBLE_EQ(display.CurrentValue(), 100);

    // A disabled display does not hear the change, so the bar keeps its single entry.
    display.enabled(false);
    h.ModifyAttribute("Health", 20, nullptr, nullptr);
    EXPECT_EQ(bar.shown.size(), 1u);
    display.enabled(true);

    // An empty range shows an empty fill rather than not-a-number.
    h.GetAttribute("Health")->minValue = 200.0;
    display.UpdateInfo();
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);

    // Without its attribute in the container the display stays as it is.
    auto& other = engine::SceneObject::create("Empty");
    other.addComponent<StatHolder>();
    // The holder next to this display has no instance of the attribute. Init, the read and the
    // change must all cope with that: the value reads 0 and the change does nothing.
    auto& idle = other.addComponent<AttributeBehaviour>();
    idle.attribute = &health;
    idle.Init();
    EXPECT_EQ(idle.attributeInstance(), nullptr);
    EXPECT_DOUBLE_EQ(idle.CurrentValue(), 0);
    // The cast picks the overload for a component source, here with a null one.
    idle.ModifyAttribute(-5, nullptr, static_cast<engine::Component*>(nullptr));
}

// A behaviour with nothing to show skips its bounds at a change; one given a fill later shows
// the next change against the bounds as they are then.
TEST_F(AttributeTest, ADisplayGivenLaterShowsTheNextChangeWithTheBoundsOfThen) {
    StatItem& maxHP = stat("MaxHP");
    AttributeItem& health = attribute("Health", 80.0, 0.0, bound(maxHP));
    StatHolder& h = holder();
    configure(h, maxHP, 200);
    health.Init(&h);
    auto& display = h.sceneObject().addComponent<AttributeBehaviour>();
    display.attribute = &health;
    display.Init();
    h.ModifyAttribute("Health", -20, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(display.CurrentValue(), 60);

    auto& fill = engine::SceneObject::create("Fill").addComponent<FillProgress>();
    display.fillAmount = &fill;
    int curse = 0;
    // MaxHP falls from 200 to 100 after the display was initialised. The next change gives 60 - 10
    // = 50, and 50 / 100 = 0.5; with the old maximum it would be 0.25.
    h.AddStatModifer("MaxHP", modifier(StatModType::PercentAdd, -0.5, 0, &curse));
    h.ModifyAttribute("Health", -10, nullptr, nullptr);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);

    auto& text = engine::SceneObject::create("Text").addComponent<engine::Text>();
    display.fillAmount = nullptr;
    display.progressText = &text;
    // The value is now 40. The text shows it, while the fill, taken off the display, keeps 0.5
    // instead of moving to 0.4.
    h.ModifyAttribute("Health", -10, nullptr, nullptr);
    EXPECT_EQ(text.text(), "40/100");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);  // no longer its display
}

TEST_F(AttributeTest, ADisplayPassesTheSourceObjectOnlyForAComponentSource) {
    AttributeItem& health = attribute("Health", 100.0, 0.0, 100.0);
    StatHolder& h = holder();
    health.Init(&h);
    auto& display = h.sceneObject().addComponent<AttributeBehaviour>();
    display.attribute = &health;
    display.Init();
    std::vector<ChangeValueAttributeEvent> events;
    h.GetAttribute("Health")->OnChangeValueCallBack.add([&](const ChangeValueAttributeEvent& e) { events.push_back(e); });

    int owner = 0;
    auto& projectile = engine::SceneObject::create("Projectile").addComponent<Bar>();
    // The cast to a component selects the overload that can name a scene object, so the event
    // carries both the projectile's object and the owner.
    display.ModifyAttribute(-10, &owner, static_cast<engine::Component*>(&projectile));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].sourceObject, &projectile.sceneObject());
    EXPECT_EQ(events[0].sourceOwner, ObjectKey(&owner));

    int effect = 0;  // a plain source: the owner is dropped as well
    // The address of an int is no component, so the other overload runs. The event names neither
    // an object nor an owner, yet the change still applies: 100 - 10 - 10 = 80.
    display.ModifyAttribute(-10, &owner, &effect);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].sourceObject, nullptr);
    EXPECT_FALSE(events[1].sourceOwner);
    EXPECT_DOUBLE_EQ(display.CurrentValue(), 80);
}

}  // namespace
}  // namespace data_test
