/*
 * Exercises shared values, events and lists that live as assets, and the components that pass
 * their notifications on. Content text is loaded into the asset database, which builds objects by
 * their registered type names and hands them back by name. Variables and lists keep the configured
 * data apart from the running data, so changes made in play leave the initial values alone.
 * Listener components subscribe to an event or variable on being enabled and drop the subscription
 * on being disabled, so their source has to be set before the enable that should pick it up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedEventListener.h"
#include "engine/state/SharedList.h"
#include "engine/state/SharedVariable.h"
#include "engine/state/SharedVariableListener.h"
#include "support/WorldTest.h"

using namespace engine;

namespace state_test {

struct Hero {
    std::string characterID;
    int levelCharacter = 0;
    std::unique_ptr<int> scratch;  // makes the record move-only, like records holding owned data
    // Ties each content key to the member it fills. The scratch pointer is not listed, so content
    // has no key for it.
    static void describe(FieldList<Hero>& f) {
        f.field("characterID", &Hero::characterID);
        f.field("levelCharacter", &Hero::levelCharacter);
    }
};

// Holds Hero records, which cannot be copied, so a second Save is made with deepCopy and not with
// the copy constructor.
struct Save {
    int BestZone = 0;
    std::vector<Hero> heroes;
    static void describe(FieldList<Save>& f) {
        f.field("BestZone", &Save::BestZone);
        f.field("heroes", &Save::heroes);
    }
};

class SaveVariable : public SharedVariable<Save> {};
class HeroList : public SharedList<Hero> {};

// Receives notifications through an object and method pair, the form that can be removed again by
// naming the same pair.
class Counter {
public:
    int calls = 0;
    void OnChange() { ++calls; }
};

}  // namespace state_test

// The quoted names are what content gives as "$type", so changing one here means changing the JSON
// in the tests below.
ENGINE_KIND_NAMED(state_test::SaveVariable, "StateTest.SaveVariable");
ENGINE_KIND_NAMED(state_test::HeroList, "StateTest.HeroList");
ENGINE_KIND_NAMED(engine::SharedEvent<int>, "StateTest.IntEvent");
ENGINE_KIND_NAMED(engine::SharedEventListener<int>, "StateTest.IntEventListener");

using namespace state_test;

namespace {

class SharedStateTest : public testing_support::WorldTest {
protected:
    // Asks for the current database on each call, so no reference to one is held in the fixture.
    AssetDatabase& db() { return AssetDatabase::current(); }
};

TEST_F(SharedStateTest, AVariableStartsAsACopyOfItsConfiguredValue) {
    db().loadText(R"([
        {"$type": "SharedInt", "$name": "currentWave", "value": 3},
        {"$type": "StateTest.SaveVariable", "$name": "gameDataVariable",
         "value": {"BestZone": 2, "heroes": [{"characterID": "Knight", "levelCharacter": 1}]}}
    ])", "content/vars.json");
    // The content says SharedInt, and the asset is found here through the type
    // SharedVariable<int>.
    auto* wave = db().find<SharedVariable<int>>("currentWave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->value(), 3);

    auto* save = db().find<SaveVariable>("gameDataVariable");
    ASSERT_NE(save, nullptr);
    save->value().heroes[0].levelCharacter = 9;  // in place, as the game changes its record
    // Still 1 after the running record was set to 9: the two values share no hero, which takes a
    // deep copy at load.
    EXPECT_EQ(save->initialValue().heroes[0].levelCharacter, 1);
    Save fresh = deepCopy(save->initialValue());
    EXPECT_EQ(fresh.BestZone, 2);
    EXPECT_EQ(fresh.heroes[0].characterID, "Knight");
}

TEST_F(SharedStateTest, SettersNotifyOrStayQuietAsAsked) {
    SharedVariable<int> v(1);
    Counter counter;
    v.changed.add(&counter, &Counter::OnChange);

    v.value(2);
    EXPECT_EQ(counter.calls, 1);
    v.value(2);  // an equal value still notifies
    EXPECT_EQ(counter.calls, 2);
    v.setValueWithoutNotify(5);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(v.rawValue(), 5);
    // rawValue gives a reference, so this turns 5 into 6 without telling anyone; the count goes
    // from 2 to 3 through RaiseChanged on the next line.
    v.rawValue() += 1;
    v.RaiseChanged();
    EXPECT_EQ(counter.calls, 3);
    EXPECT_EQ(v.value(), 6);

    // Removal finds the handler by the same object and method it was added with and returns true
    // when there was one. The count then stays at 3 for the next set.
    EXPECT_TRUE(v.changed.remove(&counter, &Counter::OnChange));
    v.value(7);
    EXPECT_EQ(counter.calls, 3);
}

TEST_F(SharedStateTest, EventsWithAndWithoutAPayload) {
    SharedEvent<> showRate;
    int shown = 0;
    Connection c = showRate.raised.add([&] { ++shown; });
    showRate.raise();
    // The handler is a lambda with nothing to name it by, so the Connection returned by add is
    // what identifies it for removal.
    showRate.raised.remove(c);
    showRate.raise();
    EXPECT_EQ(shown, 1);

    SharedEvent<std::string> showWeapon;
    std::vector<std::string> seen;
    showWeapon.raised.add([&](const std::string& w) { seen.push_back(w); });
    showWeapon.raise("Bow");
    EXPECT_EQ(seen, (std::vector<std::string>{"Bow"}));
    EXPECT_EQ(showWeapon.listenerCount(), 1u);
}

TEST_F(SharedStateTest, ListsNotifyEveryChangeAndHoldMoveOnlyRecords) {
    db().loadText(R"({"$type": "StateTest.HeroList", "items": [{"characterID": "Knight"}, {"characterID": "Archer"}]})",
                  "content/heroes.json");
    // The content gives no "$name", so the asset goes by its file's name: content/heroes.json is
    // found as "heroes".
    auto* heroes = db().find<HeroList>("heroes");
    ASSERT_NE(heroes, nullptr);
    ASSERT_EQ(heroes->count(), 2);
    EXPECT_EQ((*heroes)[1].characterID, "Archer");

    std::vector<std::pair<ListChange, int>> changes;
    heroes->changed.add([&](ListChange what, int at) { changes.emplace_back(what, at); });
    Hero mage;
    mage.characterID = "Mage";
    heroes->add(std::move(mage));
    heroes->removeAt(0);
    heroes->clear();
    // Add reports the index the item landed on, 2 after the two loaded heroes. Remove reports the
    // index taken out, and Clear, which concerns no single item, reports -1.
    EXPECT_EQ(changes, (std::vector<std::pair<ListChange, int>>{
                           {ListChange::Add, 2}, {ListChange::Remove, 0}, {ListChange::Clear, -1}}));
    // The configured two heroes outlast the clear, while the running list is empty and even index
    // 0 is out of range.
    EXPECT_EQ(heroes->initialItems().size(), 2u);
    EXPECT_THROW((*heroes)[0], IndexOutOfRange);
}

TEST_F(SharedStateTest, ListenerComponentsSubscribeWhileEnabled) {
    db().loadText(R"({"$type": "StateTest.IntEvent", "$name": "damage"})", "content/damage.json");
    auto* damage = db().find<SharedEvent<int>>("damage");
    SceneObject& o = SceneObject::create("Listener");
    auto& listener = o.addComponent<SharedEventListener<int>>();
    listener.responses.resize(1);
    listener.responses[0].event = damage;
    std::vector<int> got;
    listener.responses[0].response.add([&](const int& v) { got.push_back(v); });

    // Added while enabled: nothing subscribed until the next enable.
    listener.enabled(false);
    listener.enabled(true);
    listener.enabled(false);
    listener.enabled(true);
    damage->raise(5);
    EXPECT_EQ(got, (std::vector<int>{5}));  // enabled, disabled, enabled: one subscription
    // Deactivating the object ends the subscription just as disabling the component does: the
    // raise of 6 is not heard and the event has no listeners left.
    o.setActive(false);
    damage->raise(6);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(damage->listenerCount(), 0u);

    SharedVariable<float> mana(1.0f);
    SceneObject& bar = SceneObject::create("Bar");
    auto& watch = bar.addComponent<SharedVariableListener<float>>();
    std::vector<float> values;
    watch.response.add([&](const float& v) { values.push_back(v); });
    watch.variable = &mana;
    // The component was enabled when added, before it had a variable, so it is switched off and on
    // to subscribe to mana. The later 0.25 comes after the disable and is not recorded.
    watch.enabled(false);
    watch.enabled(true);
    mana.value(0.5f);
    watch.enabled(false);
    mana.value(0.25f);
    EXPECT_EQ(values, (std::vector<float>{0.5f}));
}

TEST_F(SharedStateTest, ListenerComponentsComeFromTemplateContent) {
    db().loadText(R"([
        {"$type": "StateTest.IntEvent", "$name": "hit"},
        {"$type": "ObjectTemplate", "$name": "Panel",
         "root": {"components": [{"$type": "StateTest.IntEventListener", "responses": [{"event": "hit"}]}]}}
    ])", "content/panel.json");
    // Here the event reference is part of the content, so the listener is subscribed after
    // instantiation without being switched off and on.
    SceneObject& panel = db().find<ObjectTemplate>("Panel")->instantiate();
    auto* listener = panel.getComponent<SharedEventListener<int>>();
    ASSERT_NE(listener, nullptr);
    // The string "hit" in the content was resolved to the asset of that name, the very same object
    // the database returns.
    EXPECT_EQ(listener->responses[0].event.get(), db().find("hit"));
    int calls = 0;
    // A handler added after the subscription is still reached, so responses can be filled in on a
    // listener that is already enabled.
    listener->responses[0].response.add([&](const int&) { ++calls; });
    db().find<SharedEvent<int>>("hit")->raise(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
