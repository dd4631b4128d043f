// The on-screen ability bar and its buttons: which entries show, binding, touches, the
// cooldown fill and the cost state.

#include <gtest/gtest.h>

#include "combat/abilities/AbilityBar.h"
#include "combat/abilities/AbilityButtonActive.h"
#include "combat/abilities/AbilityModuleTest.h"
#include "engine/scene/Transform.h"
#include "combat/abilities/ControlAbilityController.h"
#include "combat/abilities/TurnOnOffControlAbilityController.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace ability_test {
namespace {

// Checks the ability bar and the button that shows one ability. A button is bound with
// setData(entry(controller)); touches then go to an adapter configured on the ability, and
// RecordingAdapter counts them in the Touches that the global pointer leads to. The fixture aims
// that pointer at its own member in SetUp and clears it before the world is torn down. Further
// tests read the cooldown fill, the cost flag and its events, and the number of state listeners,
// which shows whether rebinding leaves callbacks behind.
struct Touches {
    int presses = 0, holds = 0, releases = 0, clicks = 0, stateChanges = 0, released = 0;
};
// A global, because the adapter is created and released by the button's binding and the test has
// no handle on it. Null outside a running test.
Touches* touches = nullptr;

class RecordingAdapter : public BaseControlAbilityController<RecordingAdapter> {
public:
    void OnPressButton() override { ++touches->presses; }
    void OnHoldButton() override { ++touches->holds; }
    void OnUnPressButton() override { ++touches->releases; }
    void OnClickButton() override { ++touches->clicks; }
    void OnChangeStatAbility() override { ++touches->stateChanges; }
    // The touch handlers above use the pointer unchecked and so may run only during a test.
    // Release can also come during teardown, hence the check, and the base version has to run in
    // either case.
    void Release() override {
        if (touches) ++touches->released;  // also when the world is torn down
        ControlAbilityController::Release();
    }
    // Nothing to copy, since the adapter has no fields of its own; the counts live outside it.
    void DeepCopy(RecordingAdapter&) override {}
};

class AbilityButtonActiveTest : public AbilityModuleTest {
protected:
    void SetUp() override {
        AbilityModuleTest::SetUp();
        touches = &seen;
        goblin->abilities = {&ability("Claw")};
    }
    // Cleared before the base tears the world down, so that adapters released there do not count
    // and the pointer does not outlive the fixture it leads to.
    void TearDown() override {
        touches = nullptr;
        AbilityModuleTest::TearDown();
    }
    AbilityItem& controlled(const std::string& id, std::shared_ptr<ControlAbilityController> adapter,
                            ControlType type = ControlType::PRESS_TRIGGER) {
        AbilityItem& a = ability(id);
        a.abilityType->controlType = type;
        a.abilityType->controllerConfig = std::move(adapter);
        return a;
    }
    // Builds the least a button needs here. The fill is a child object, so it also serves as a
    // touch target that is not the button itself.
    AbilityButtonActive& button() {
        engine::SceneObject& object = engine::SceneObject::create("Button");
        auto& b = object.addComponent<AbilityButtonActive>();
        engine::SceneObject& fill = engine::SceneObject::create("Fill", object.transform());
        b.fillCooldown = &fill.addComponent<engine::Image>();
        return b;
    }
    // A null controller gives an entry without an ability, which is how the tests unbind a button.
    static std::shared_ptr<AbilityActiveData> entry(AbilityController* controller) {
        auto data = std::make_shared<AbilityActiveData>();
        data->controller = controller;
        data->Ability = controller ? controller->AbilityItem.get() : nullptr;
        return data;
    }
    static engine::PointerEventData pointerOn(engine::SceneObject& object) {
        engine::PointerEventData e;
        e.pointerCurrentRaycast.object = &object;
        return e;
    }
    // Counts the handlers on the ability's state change. Compare it with a count taken before
    // binding, as the ability may have handlers of its own.
    static size_t listeners(AbilityController& a) { return a.abilityControler->State()->onStateChange.count(); }

    Touches seen;
};

TEST_F(AbilityButtonActiveTest, TheBarShowsOnlyStackGrantedAbilitiesAndOnlyAfterTheListChanges) {
    AbilityItem& shot = ability("Shot");
    Character& main = hero(*goblin, record("Goblin"));
    // The hero's own Claw is in the list before any bar exists, because the list is static and
    // does not depend on one.
    ASSERT_EQ(AbilityBar::abilities.count(), 1);

    engine::SceneObject& template_ = engine::SceneObject::create("ButtonTemplate", false);
    auto& prototype = template_.addComponent<AbilityButtonActive>();
    engine::SceneObject& barObject = engine::SceneObject::create("Bar");
    auto& bar = barObject.addComponent<AbilityBar>();
    bar.itemTemplate = &prototype;
    bar.attachMent = &barObject;
    // The bar does not read the list on being enabled; it fills its data when the list next
    // changes, as it does with the abilities added below.
    EXPECT_TRUE(bar.DataSource().empty());  // enabled after the list was filled

    auto stack = std::make_shared<SlotInventory>("Bow", "Weapon", 1);
    AbilityController* weaponAbility = main.AbilityController()->AddAbility(&shot, stack, 1);
    // The same item, but granted from something that is not an inventory stack, so the bar must
    // leave it out and still show one entry.
    main.AbilityController()->AddAbility(&shot, std::shared_ptr<void>(std::make_shared<int>(7)), 1);
    ASSERT_EQ(bar.DataSource().size(), 1u);
    EXPECT_EQ(bar.DataSource()[0]->controller.get(), weaponAbility);

    engine::Object::destroy(&barObject);
    step();
    EXPECT_EQ(AbilityBar::abilities.count(), 0);  // a destroyed bar empties the list
}

TEST_F(AbilityButtonActiveTest, RebindingReplacesTheAdapterAndItsListenersInsteadOfAddingMore) {
    Character& fighter = spawn(*goblin);
    AbilityItem& shot = controlled("Shot", std::make_shared<RecordingAdapter>());
    AbilityController& a = *fighter.AbilityController()->AddAbility(&shot, std::make_shared<SlotInventory>(), 1);
    AbilityController& b = *fighter.AbilityController()->AddAbility(&shot, std::make_shared<SlotInventory>(), 1);
    // The baseline for the checks that follow. Both controllers come from the same item, so it
    // serves for b as well.
    const size_t alone = listeners(a);
    AbilityButtonActive& btn = button();

    // Five bindings release four adapters, as the first one had none to replace. The listeners
    // must end at two above the baseline, not ten.
    for (int i = 0; i < 5; ++i) btn.setData(entry(&a));
    EXPECT_EQ(listeners(a), alone + 2);  // the button's and one adapter's
    EXPECT_EQ(seen.released, 4);

    btn.setData(entry(&b));
    EXPECT_EQ(listeners(a), alone);
    EXPECT_EQ(listeners(b), alone + 2);
    // An empty entry unbinds: the listeners go and the button drops its adapter.
    btn.setData(entry(nullptr));
    EXPECT_EQ(listeners(b), alone);
    EXPECT_EQ(btn._controlInput, nullptr);

    // A destroyed ability leaves nothing to call back into.
    btn.setData(entry(&a));
    // The ability dies while still bound, so the next binding has to let go of it without reaching
    // into the dead object. Destroying the button afterwards must take its listeners off b.
    engine::Object::destroy(&a.sceneObject());
    step();
    btn.setData(entry(&b));
    engine::Object::destroy(&btn.sceneObject());
    step();
    EXPECT_EQ(listeners(b), alone);
}

TEST_F(AbilityButtonActiveTest, TouchesReachTheAdapterOnlyOnTheButtonItselfAndTheButtonStartsHeld) {
    Character& fighter = spawn(*goblin);
    AbilityItem& shot = controlled("Shot", std::make_shared<RecordingAdapter>());
    AbilityController& a = *fighter.AbilityController()->AddAbility(&shot, std::make_shared<SlotInventory>(), 1);
    AbilityButtonActive& btn = button();
    btn.setData(entry(&a));
    // Nothing has been pressed yet, still the three frames give three holds, because a freshly
    // bound button counts as held.
    stepFrames(3);
    EXPECT_EQ(seen.holds, 3);

    // The pointer hits the fill, a child of the button, and a press there is ignored.
    auto onChild = pointerOn(btn.fillCooldown->sceneObject());
    btn.onPointerDown(onChild);
    EXPECT_EQ(seen.presses, 0);
    auto onButton = pointerOn(btn.sceneObject());
    // The first release ends the initial hold. The second finds nothing held and adds no release,
    // and the two frames after it add no holds.
    btn.onPointerUp(onButton);
    btn.onPointerUp(onButton);  // no longer held
    EXPECT_EQ(seen.releases, 1);
    stepFrames(2);
    EXPECT_EQ(seen.holds, 3);
    btn.onPointerDown(onButton);
    btn.onPointerClick(onButton);
    EXPECT_EQ(seen.presses, 1);
    EXPECT_EQ(seen.clicks, 1);
}

TEST_F(AbilityButtonActiveTest, TheFillFollowsTheCooldownWithinZeroAndOne) {
    Character& fighter = spawn(*goblin);
    AbilityItem& shot = ability("Shot");
    shot.abilityType->coolDown = RPGValue(5.0);
    AbilityController& a = *fighter.AbilityController()->AddAbility(&shot, std::make_shared<SlotInventory>(), 1);
    AbilityButtonActive& btn = button();
    btn.setData(entry(&a));
    auto* kind = kindOf(&a);
    // A counter far beyond the cooldown would push the fill below zero, so it has to be clamped to
    // 0.
    kind->currentCooldownTime = 9999;  // as a refresh may leave it
    step();
    EXPECT_FLOAT_EQ(btn.fillCooldown->fillAmount(), 0.0f);
    kind->currentCooldownTime = 1;
    step();
    // One second out of a total of 6 leaves 1 - 1/6, about 0.83, still covered. The tolerance
    // makes room for the time of the step itself.
    EXPECT_NEAR(btn.fillCooldown->fillAmount(), 1.0f - 1.0f / 6.0f, 0.01f);

    // Shown only while playing or cooling down.
    kind->State()->changeState(StateAbility::Cooldown);
    EXPECT_TRUE(btn.fillCooldown->sceneObject().activeSelf());
    kind->State()->changeState(StateAbility::None);
    EXPECT_FALSE(btn.fillCooldown->sceneObject().activeSelf());
}

TEST_F(AbilityButtonActiveTest, BindingComparesTheResourceWithTheCostAndLaterChangesOnlyUpdateTheFlag) {
    Character& fighter = spawn(*goblin);
    AbilityItem& shot = ability("Shot");
    shot.abilityType->costValue = RPGValue(5.0);
    AbilityController& a = *fighter.AbilityController()->AddAbility(&shot, std::make_shared<SlotInventory>(), 1);
    auto& mana = assets().create<engine::SharedVariable<float>>("Mana");
    mana.value(4);
    // Created inactive so that the resource is in place before the button is switched on.
    engine::SceneObject& object = engine::SceneObject::create("Button", false);
    auto& btn = object.addComponent<AbilityButtonActive>();
    btn.currentMana = &mana;
    object.setActive(true);
    int enough = 0, notEnough = 0;
    btn.enoughMana.add([&] { ++enough; });
    btn.notEnoughMana.add([&] { ++notEnough; });

    btn.setData(entry(&a));
    // Binding compares 4 with a cost of 5, clears the flag and raises the event once.
    EXPECT_FALSE(btn.isEnoughMana);
    EXPECT_EQ(notEnough, 1);
    // Having exactly the cost is enough. This change turns the flag but raises no event, so the
    // count of enough stays 0.
    mana.value(5);
    EXPECT_TRUE(btn.isEnoughMana);
    EXPECT_EQ(enough, 0);
}

// A button template from content wires what its cost events change, here the icon's tint.
TEST_F(AbilityButtonActiveTest, ContentWritesWhatTheCostEventsChange) {
    auto& mana = assets().create<engine::SharedVariable<float>>("Mana");
    mana.value(4);
    // Both events set the icon's tint. The second call of notEnoughMana names a member that does
    // not exist, to show that it is skipped with a log entry and does not stop the rest.
    assets().loadText(R"([{"$type": "ObjectTemplate", "$name": "SkillButton", "root": {
        "components": [{"$type": "AbilityButtonActive", "iconAbility": {"$object": "Icon"}, "currentMana": "Mana",
            "enoughMana": {"calls": [{"binding": {"target": {"$object": "Icon", "$component": "Image"}, "member": "color"},
                                      "value": "#FFFFFF"}]},
            "notEnoughMana": {"calls": [{"binding": {"target": {"$object": "Icon", "$component": "Image"}, "member": "color"},
                                         "value": "#808080"},
                                        {"binding": {"target": {"$object": "Icon", "$component": "Image"}, "member": "nothing"},
                                         "value": "1"}]}}],
        "children": [{"name": "Icon", "components": [{"$type": "Image"}]}]}}])",
                      "button.json");
    engine::SceneObject& object = assets().find<engine::ObjectTemplate>("SkillButton")->instantiate();
    auto* btn = object.getComponent<AbilityButtonActive>();
    ASSERT_NE(btn, nullptr);
    ASSERT_EQ(btn->notEnoughMana.calls.size(), 2u);
    engine::Image* icon = btn->iconAbility.get();
    ASSERT_NE(icon, nullptr);
    // The template's reference must be redirected to the icon of the instance; otherwise the tint
    // would change on the template.
    EXPECT_EQ(btn->notEnoughMana.calls[0].binding.target.get(), icon) << "the copy's own icon";
    int heard = 0;
    btn->notEnoughMana.add([&] { ++heard; });

    Character& fighter = spawn(*goblin);
    AbilityItem& shot = ability("Shot");
    shot.abilityType->costValue = RPGValue(5.0);
    AbilityController& a = *fighter.AbilityController()->AddAbility(&shot, std::make_shared<SlotInventory>(), 1);
    btn->setData(entry(&a));
    EXPECT_EQ(icon->color(), engine::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    EXPECT_EQ(heard, 1) << "code's handlers run after the written calls";
    EXPECT_TRUE(log().containsSubstring("a call to \"nothing\" is skipped"));

    mana.value(5);
    // Bound a second time on purpose: a change of the resource alone only updates the flag, while
    // binding raises the event that sets the tint back.
    btn->setData(entry(&a));
    EXPECT_EQ(icon->color(), engine::Color::white());
}

TEST_F(AbilityButtonActiveTest, AnOnOffClickTriggersInNoneOrReadyAndStopsAPlayingAbility) {
    Character& fighter = spawn(*goblin);
    AbilityItem& shot = controlled("Shot", std::make_shared<TurnOnOffControlAbilityController>(), ControlType::TURN_ON_OFF);
    AbilityController& a = *fighter.AbilityController()->AddAbility(&shot, std::make_shared<SlotInventory>(), 1);
    AbilityButtonActive& btn = button();
    btn.setData(entry(&a));
    // The fill lies over the button, and a touch that hits a child is ignored, so the fill must
    // not catch touches.
    EXPECT_FALSE(btn.fillCooldown->raycastTarget);
    auto click = pointerOn(btn.sceneObject());

    btn.onPointerClick(click);
    EXPECT_EQ(kindOf(&a)->triggers, 1);
    // Long enough for the ability to get through preparing, so that the next click meets it in
    // Playing.
    stepSeconds(0.2f);
    ASSERT_EQ(kindOf(&a)->State()->CurrentState, StateAbility::Playing);
    // In Playing a click stops the ability and does not trigger it again, so the trigger count
    // stays at 1.
    btn.onPointerClick(click);
    EXPECT_EQ(kindOf(&a)->State()->CurrentState, StateAbility::None);
    EXPECT_EQ(kindOf(&a)->triggers, 1);
}

}  // namespace
}  // namespace ability_test
