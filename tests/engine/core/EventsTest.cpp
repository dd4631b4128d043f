/*
 * Checks how the event bus, signals and observable lists deliver notifications, above all when the
 * set of receivers changes during delivery or a receiver has been destroyed. Receivers append
 * short strings to one shared list, and tests compare that list to see who was called and in which
 * order. The bus calls the newest subscriber first, while a signal calls its handlers in the order
 * they were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventBus.h"
#include "engine/core/ObservableList.h"
#include "engine/core/Signal.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

struct Ping {
    int value = 0;
};

// Shared by all listeners and lambdas here; SetUp empties it so that no test sees the calls of
// another.
std::vector<std::string> calls;

// Writes its tag and the value for a bus event, such as "b1", and puts an h between them when
// called through a signal, such as "ah1".
class Listener : public Component, public IBusListener<Ping> {
public:
    std::string tag;
    std::function<void()> during;
    void OnBusEvent(const Ping& p) override {
        calls.push_back(tag + std::to_string(p.value));
        // Runs inside the delivery, so a test can change subscriptions in the middle of a raise.
        // The check is needed because calling an empty std::function throws.
        if (during) during();
    }
    void handler(int v) { calls.push_back(tag + "h" + std::to_string(v)); }
};

class EventsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
    }
    Listener& make(const char* tag) {
        auto& l = SceneObject::create(tag).addComponent<Listener>();
        l.tag = tag;
        return l;
    }
};

TEST_F(EventsTest, BusCallsMostRecentFirstOnASnapshot) {
    Listener& a = make("a");
    Listener& b = make("b");
    Listener& c = make("c");
    EventBus::Subscribe<Ping>(&a);
    EventBus::Subscribe<Ping>(&b);
    EventBus::Subscribe<Ping>(&b);  // no second subscription
    // b subscribed last and is called first, so its changes take effect before a's turn comes.
    b.during = [&] {
        EventBus::Unsubscribe<Ping>(&a);  // a is no longer called in this raise
        EventBus::Subscribe<Ping>(&c);    // c only from the next raise
    };
    EventBus::Raise(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"b1"}));
    // Without this the second raise would change the subscriptions again.
    b.during = nullptr;
    calls.clear();
    EventBus::Raise(Ping{2});
    // c is now the newest subscriber and comes before b.
    EXPECT_EQ(calls, (std::vector<std::string>{"c2", "b2"}));
}

TEST_F(EventsTest, BusSkipsDeadSubscribersAndRaisesWithoutAnyone) {
    EventBus::Raise(Ping{0});
    Listener& a = make("a");
    EventBus::Subscribe<Ping>(&a);
    Object::destroy(&a.sceneObject());
    // Destruction is given a step to complete before the raise.
    step();
    EventBus::Raise(Ping{3});
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventsTest, ASubscriptionPurgesDeadEntries) {
    // A dead entry left in the list would make a listener later made at its address look
    // subscribed already; the allocator's reuse cannot be forced here, the purge can be seen.
    Listener& a = make("a");
    EventBus::Subscribe<Ping>(&a);
    Object::destroy(&a.sceneObject());
    step();
    Listener& b = make("b");
    EventBus::Subscribe<Ping>(&b);
    // The count would be 2 if the entry of the destroyed listener were still in the list.
    EXPECT_EQ(EventBus::SubscriberCount<Ping>(), 1u);
    EventBus::Raise(Ping{4});
    EXPECT_EQ(calls, (std::vector<std::string>{"b4"}));
}

TEST_F(EventsTest, BusListsBelongToTheirWorld) {
    // A raise keeps its type's list between calls: a new world starts with none, and a
    // listener subscribed after a raise that found nobody is reached by the next one.
    EventBus::Raise(Ping{0});
    Listener& a = make("a");
    EventBus::Subscribe<Ping>(&a);
    EventBus::Raise(Ping{1});
    resetWorld();
    // Nobody hears this one: a was subscribed in the world that has just been replaced.
    EventBus::Raise(Ping{2});
    EXPECT_EQ(EventBus::SubscriberCount<Ping>(), 0u);
    Listener& b = make("b");
    EventBus::Subscribe<Ping>(&b);
    EventBus::Raise(Ping{3});
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b3"}));
}

TEST_F(EventsTest, SignalRemovesHandlersByIdentity) {
    Listener& a = make("a");
    Listener& b = make("b");
    Signal<int> s;
    s.add(&a, &Listener::handler);
    s.add(&b, &Listener::handler);
    s.add(&a, &Listener::handler);
    Connection lambda = s.add([](int v) { calls.push_back("l" + std::to_string(v)); });
    // a is in the list twice. Taking out the later entry leaves a, b, lambda; removing the earlier
    // one would give b, a, lambda and fail the order check below.
    EXPECT_TRUE(s.remove(&a, &Listener::handler));  // the most recently added match
    s.invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"ah1", "bh1", "l1"}));

    calls.clear();
    s.remove(lambda);
    Object::destroy(&b.sceneObject());
    step();
    s.invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"ah2"}));
    // b was destroyed without being removed, yet its handler is no longer counted.
    EXPECT_EQ(s.count(), 1u);
}

TEST_F(EventsTest, SignalHandlerRemovedDuringInvokeIsSkipped) {
    Signal<> s;
    Connection second;
    // Captures by reference because second gets its value only after this handler is added. The
    // handler added during the call has to wait for a later invoke.
    s.add([&] {
        calls.push_back("first");
        s.remove(second);
        s.add([] { calls.push_back("added"); });
    });
    second = s.add([] { calls.push_back("second"); });
    s.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventsTest, ObservableListNotifiesEveryChange) {
    ObservableList<int> list;
    std::vector<std::pair<ListChange, int>> seen;
    list.changed.add([&](ListChange c, int i) { seen.emplace_back(c, i); });
    // The list goes through [5], [4, 5], [4, 6], [6] and empty. remove takes a value and reports
    // the index where it was found, here 0, and clear reports -1 since no single index applies.
    list.add(5);
    list.insert(0, 4);
    list.set(1, 6);
    list.remove(4);
    list.clear();
    EXPECT_EQ(seen, (std::vector<std::pair<ListChange, int>>{
                        {ListChange::Add, 0}, {ListChange::Add, 0}, {ListChange::Replace, 1}, {ListChange::Remove, 0},
                        {ListChange::Clear, -1}}));
    EXPECT_THROW(list.removeAt(0), IndexOutOfRange);
}

}  // namespace
