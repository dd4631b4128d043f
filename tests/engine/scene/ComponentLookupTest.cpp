/*
 * Compares the component lookups of a scene object, which keep their answers for later calls, with
 * a plain dynamic_cast walk over its component list. The scan helpers are that walk, and
 * expectAsScan puts the single, list and span forms against it, twice each so that kept answers
 * are tested too. The tests first ask, then change the list by adding, attaching or destroying,
 * and ask again. A destroyed component stays listed until its frame ends, so stepping is part of
 * several cases. The component types differ in bases and layout because an interface pointer may
 * need a different offset in each class.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace lookup_test {

// With Armor derived from it, a lookup for Part has to find both, while one for Armor must pass
// over a plain Part.
class Part : public Component {};
class Armor : public Part {
public:
    // Empty because Armor has no fields of its own for a copy to carry over.
    static void describe(FieldList<Armor>&) {}
};
// Not an engine object: reached only through a cast with a pointer adjustment.
class Damageable {
public:
    virtual ~Damageable() = default;
    // Raised through the interface pointer and read through the component, so a badly adjusted
    // pointer shows up as a wrong count.
    int hits = 0;
};
// Damageable is the second base and sits behind the Component part, so a pointer to it has another
// address than the Hull itself.
class Hull : public Component, public Damageable {};

// Looks itself up from its hooks and its destructor, as parts finding their siblings do.
class Prober : public Component {
public:
    // Empty probes are skipped, so a Prober without them acts as an ordinary component.
    std::function<void(Prober&)> onEnableProbe, onDestroyProbe;
    std::function<void(SceneObject&)> destructorProbe;
    void onEnable() override {
        if (onEnableProbe) onEnableProbe(*this);
    }
    void onDestroy() override {
        if (onDestroyProbe) onDestroyProbe(*this);
    }
    ~Prober() override {
        // The body of the destructor runs before the Component base is torn down, so the owner can
        // still be reached here.
        if (destructorProbe) destructorProbe(sceneObject());
    }
};

template <int N>
class Numbered : public Component {};

// Each its own layout: the interface sits further in as N grows.
template <int N>
class Padded : public Component {
    // One byte for N = 0, nine for N = 1 and 793 for N = 99, so a base placed behind it moves
    // further in with each N.
    char pad_[8 * N + 1] = {};
};
template <int N>
class Wounded : public Padded<N>, public Damageable {};
// Two routes to the interface: a cast to it is ambiguous and finds nothing.
class WoundA : public Damageable {};
class WoundB : public Damageable {};
class Twice : public Component, public WoundA, public WoundB {};

}  // namespace lookup_test

// Registers Armor under a name of its own; the template test copies an object that carries one.
ENGINE_KIND_NAMED(lookup_test::Armor, "LookupTest.Armor");

using namespace lookup_test;

namespace {

// What a lookup must answer: the first match in component order, found afresh.
template <class T>
T* scan(const SceneObject& o) {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* t = dynamic_cast<T*>(&o.componentAt(i))) return t;
    return nullptr;
}

template <class T>
std::vector<T*> scanAll(const SceneObject& o) {
    std::vector<T*> out;
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* t = dynamic_cast<T*>(&o.componentAt(i))) out.push_back(t);
    return out;
}

// Reads the span out entry by entry through its size and index, which gives a vector that can be
// compared with the scan.
template <class T>
std::vector<T*> spanned(const SceneObject& o) {
    const ComponentSpan<T> span = o.componentSpan<T>();
    std::vector<T*> out;
    for (size_t i = 0; i < span.size(); ++i) out.push_back(span[i]);
    return out;
}

// Asks twice (the second answer comes from what the first kept) and against a fresh scan,
// in the single, the list and the span form.
void expectAsScan(const SceneObject& o) {
    // The pointer argument is null and is never followed; it only carries the type to ask for,
    // which the lambda recovers from its declared type.
    auto one = [&](auto* typed, const char* name) {
        using T = std::remove_pointer_t<decltype(typed)>;
        SCOPED_TRACE(name);
        T* expected = scan<T>(o);
        EXPECT_EQ(o.getComponent<T>(), expected);
        EXPECT_EQ(o.getComponent<T>(), expected);
        const std::vector<T*> all = scanAll<T>(o);
        EXPECT_EQ(o.getComponents<T>(), all);
        EXPECT_EQ(o.getComponents<T>(), all);
        EXPECT_EQ(spanned<T>(o), all);
        EXPECT_EQ(spanned<T>(o), all);
    };
    // The widest question: it matches the whole list, so any change at all must show in it.
    one(static_cast<Component*>(nullptr), "Component");
    one(static_cast<Part*>(nullptr), "Part");
    one(static_cast<Armor*>(nullptr), "Armor");
    one(static_cast<Damageable*>(nullptr), "Damageable");
    one(static_cast<Hull*>(nullptr), "Hull");
    one(static_cast<Prober*>(nullptr), "Prober");
}

class ComponentLookupTest : public testing_support::WorldTest {
public:
    // The case lambdas get the test as an argument and need a public way to let a frame pass.
    void frame() { step(); }
};

struct StaleCase {
    const char* name;
    // Changes the object's component list after its lookups were kept; may step frames.
    std::function<void(SceneObject&, ComponentLookupTest&)> change;
};

TEST_F(ComponentLookupTest, KeptAnswersFollowEveryChangeOfTheComponentList) {
    const std::vector<StaleCase> cases = {
        {"misses for a type and its base, then the type is added",
         [](SceneObject& o, auto&) { o.addComponent<Armor>(); }},
        {"a miss for an interface, then an implementer is added",
         [](SceneObject& o, auto&) { o.addComponent<Hull>(); }},
        {"a second match is added after the first",
         [](SceneObject& o, auto&) {
             o.addComponent<Part>();
             // Asking here makes the object keep an answer with a single match, which the next add
             // has to extend.
             expectAsScan(o);
             o.addComponent<Armor>();
         }},
        {"the first of two matches is destroyed: still listed this frame",
         [](SceneObject& o, auto&) {
             Part& first = o.addComponent<Part>();
             o.addComponent<Armor>();
             expectAsScan(o);
             Object::destroy(&first);
         }},
        {"the first of two matches is destroyed: gone after the frame",
         [](SceneObject& o, ComponentLookupTest& t) {
             Part& first = o.addComponent<Part>();
             o.addComponent<Armor>();
             expectAsScan(o);
             Object::destroy(&first);
             // The end of the frame removes the Part, so the answer for Part has to move on to the
             // Armor behind it.
             t.frame();
         }},
        {"the only match is destroyed, then another is added at the same count",
         [](SceneObject& o, ComponentLookupTest& t) {
             Hull& hull = o.addComponent<Hull>();
             expectAsScan(o);
             Object::destroy(&hull);
             t.frame();
             // The list is now as long as it was with the Hull. An answer checked by count alone
             // would still hand out the destroyed component.
             o.addComponent<Armor>();
         }},
        {"a component is attached as a template copy attaches it",
         [](SceneObject& o, auto&) {
             // Asked directly before the attach, so the misses are kept on this path as well.
             expectAsScan(o);
             // This way in takes a finished component and its hook mask and does not pass through
             // addComponent, yet kept answers must follow it too.
             o.attach(std::make_unique<Armor>(), Component::hookMaskOf<Armor>());
         }},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = SceneObject::create("Subject");
        // On an object that is still bare this keeps misses for all the types but Component. The
        // same call after the change has to find each of them renewed.
        expectAsScan(o);
        c.change(o, *this);
        expectAsScan(o);
        Object::destroy(&o);
        frame();
    }
}

TEST_F(ComponentLookupTest, InterfaceAnswersKeepTheirPointerAdjustment) {
    SceneObject& o = SceneObject::create("Subject");
    Hull& hull = o.addComponent<Hull>();
    // The first pass does the cast and the second uses what was kept; both must return the
    // adjusted address, so both increments reach the same Hull.
    for (int i = 0; i < 2; ++i) {
        Damageable* d = o.getComponent<Damageable>();
        ASSERT_EQ(d, static_cast<Damageable*>(&hull));
        ++d->hits;
    }
    EXPECT_EQ(hull.hits, 2);
    // Asking for the const type finds the same component.
    EXPECT_EQ(o.getComponent<const Hull>(), &hull);
}

TEST_F(ComponentLookupTest, HooksAndDestructorSeeTheListAsItIsThen) {
    SceneObject& o = SceneObject::create("Subject");
    EXPECT_EQ(o.getComponent<Prober>(), nullptr);  // a kept miss
    Prober* seenAtEnable = nullptr;
    Prober* seenAtDestroy = nullptr;
    Prober* seenInDestructor = nullptr;
    auto made = std::make_unique<Prober>();
    // Must be set before the component is attached, because its enable hook runs during that call.
    made->onEnableProbe = [&](Prober& self) { seenAtEnable = self.getComponent<Prober>(); };
    // Ownership moves to the object here. The reference that comes back is of the base type and is
    // cast down so that the other probes can be set.
    auto& first = static_cast<Prober&>(o.attach(std::move(made), Component::hookMaskOf<Prober>()));
    EXPECT_EQ(seenAtEnable, &first);  // its enable runs inside the attach
    Prober& second = o.addComponent<Prober>();
    std::vector<Prober*> listedAtDestroy, listedInDestructor;
    // These probes write to locals of the test, which is fine because they run inside the frame()
    // call below, while the locals still exist.
    first.onDestroyProbe = [&](Prober& self) {
        seenAtDestroy = self.getComponent<Prober>();
        listedAtDestroy = self.sceneObject().getComponents<Prober>();
    };
    first.destructorProbe = [&](SceneObject& owner) {
        seenInDestructor = owner.getComponent<Prober>();
        listedInDestructor = owner.getComponents<Prober>();
    };
    EXPECT_EQ(o.getComponents<Prober>(), (std::vector<Prober*>{&first, &second}));
    Object::destroy(&first);
    EXPECT_EQ(o.getComponent<Prober>(), &first);  // pending until the end of the frame
    frame();
    EXPECT_EQ(seenAtDestroy, &first);         // still listed while its destruction runs
    EXPECT_EQ(seenInDestructor, &second);     // taken off the list before it is freed
    EXPECT_EQ(listedAtDestroy, (std::vector<Prober*>{&first, &second}));
    EXPECT_EQ(listedInDestructor, std::vector<Prober*>{&second});
    EXPECT_EQ(o.getComponent<Prober>(), &second);
    EXPECT_EQ(o.getComponents<Prober>(), std::vector<Prober*>{&second});
}

template <int K>
void expectNumbered(const SceneObject& o) {
    // Names the type number in a failure, since the expectations read the same for each.
    SCOPED_TRACE(K);
    // Even numbers were added and odd ones were not, so hits and misses take turns. The scan then
    // confirms which component was found.
    EXPECT_EQ(o.getComponent<Numbered<K>>() != nullptr, K % 2 == 0);
    EXPECT_EQ(o.getComponent<Numbered<K>>(), scan<Numbered<K>>(o));
    EXPECT_EQ(o.getComponents<Numbered<K>>(), scanAll<Numbered<K>>(o));
}

template <int... K>
void addEvenAndAskAll(SceneObject& o, std::integer_sequence<int, K...>) {
    ((K % 2 == 0 ? (void)o.addComponent<Numbered<K>>() : (void)0), ...);
    // When a round comes back to the first type, 39 others have been asked about since. An answer
    // that was pushed out must then be found again, not mistaken for that of another type.
    for (int round = 0; round < 3; ++round) (expectNumbered<K>(o), ...);
}

TEST_F(ComponentLookupTest, AnObjectAskedAboutMoreTypesThanItKeepsStaysRight) {
    SceneObject& o = SceneObject::create("Subject");
    addEvenAndAskAll(o, std::make_integer_sequence<int, 40>());
    EXPECT_EQ(o.getComponent<Transform>(), &o.transform());
}

template <int... K>
void expectWoundedAsScan(std::integer_sequence<int, K...>) {
    // Two objects of each class: the second is answered from what the first one's cast found.
    auto one = [](auto* typed) {
        using W = std::remove_pointer_t<decltype(typed)>;
        for (int copy = 0; copy < 2; ++copy) {
            SceneObject& o = SceneObject::create("Wounded");
            // The Part ahead lacks the interface and the Twice behind has it twice, so the
            // Damageable list must hold the Wounded alone.
            o.addComponent<Part>();
            W& w = o.addComponent<W>();
            o.addComponent<Twice>();
            EXPECT_EQ(o.getComponents<Damageable>(), std::vector<Damageable*>{static_cast<Damageable*>(&w)});
            EXPECT_EQ(o.getComponents<Part>(), scanAll<Part>(o));
            EXPECT_EQ(o.getComponents<Component>(), scanAll<Component>(o));
            // Single lookups go through the same offsets; the ambiguous one ahead is passed over.
            SceneObject& q = SceneObject::create("Twice first");
            q.addComponent<Twice>();
            W& v = q.addComponent<W>();
            EXPECT_EQ(q.getComponent<Damageable>(), static_cast<Damageable*>(&v));
            // Padded<0> is a base of Wounded<0> only, so this is a hit for the first class and a
            // miss for the other 99.
            EXPECT_EQ(q.getComponent<Padded<0>>(), scan<Padded<0>>(q));
        }
    };
    (one(static_cast<Wounded<K>*>(nullptr)), ...);
}

TEST_F(ComponentLookupTest, ListsOfManyClassesKeepEachClassesPointerAdjustment) {
    // The same interface sits at a different offset in each of the hundred classes. One offset
    // kept for the interface as a whole would go wrong at the second class.
    expectWoundedAsScan(std::make_integer_sequence<int, 100>());
}

TEST_F(ComponentLookupTest, HierarchyListsFollowChangesBelow) {
    SceneObject& root = SceneObject::create("Root");
    Part& rootPart = root.addComponent<Part>();
    SceneObject& child = SceneObject::create("Child", root.transform());
    Armor& childArmor = child.addComponent<Armor>();
    SceneObject& grandchild = SceneObject::create("Grandchild", child.transform());
    // The search below starts with the object itself and goes down; the search above also starts
    // with the object and goes up. The grandchild has no match yet, so it now keeps an empty list.
    EXPECT_EQ(root.getComponentsInChildren<Part>(), (std::vector<Part*>{&rootPart, &childArmor}));
    EXPECT_EQ(grandchild.getComponentsInParent<Part>(), (std::vector<Part*>{&childArmor, &rootPart}));
    // Each object's kept list is renewed when its own list changes, whoever asked before.
    Part& late = grandchild.addComponent<Part>();
    // Added after the grandchild's part but listed before it: the order follows the hierarchy, not
    // the time of adding.
    Part& second = child.addComponent<Part>();
    EXPECT_EQ(root.getComponentsInChildren<Part>(),
              (std::vector<Part*>{&rootPart, &childArmor, &second, &late}));
    EXPECT_EQ(grandchild.getComponentsInParent<Part>(),
              (std::vector<Part*>{&late, &childArmor, &second, &rootPart}));
    // Inactive objects stay out unless asked for; the kept lists do not change that.
    child.setActive(false);
    // The grandchild is still switched on itself, but it lies under the inactive child and drops
    // out with it.
    EXPECT_EQ(root.getComponentsInChildren<Part>(), std::vector<Part*>{&rootPart});
    EXPECT_EQ(root.getComponentsInChildren<Part>(true),
              (std::vector<Part*>{&rootPart, &childArmor, &second, &late}));
    Object::destroy(&childArmor);
    frame();
    // The child is still inactive, so its remaining part shows up only because inactive objects
    // are asked for.
    EXPECT_EQ(root.getComponentsInChildren<Part>(true), (std::vector<Part*>{&rootPart, &second, &late}));
}

TEST_F(ComponentLookupTest, TemplateCopiesAnswerWithTheirOwnComponents) {
    SceneObject& original = SceneObject::create("Original");
    Armor& own = original.addComponent<Armor>();
    auto t = ObjectTemplate::capture(original);
    // Makes the original keep an answer before the copy exists; the copy must not take that
    // pointer over.
    EXPECT_EQ(original.getComponent<Part>(), &own);
    SceneObject& copy = t->instantiate();
    Part* copied = copy.getComponent<Part>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &own);
    EXPECT_EQ(copied, scan<Part>(copy));
    EXPECT_EQ(original.getComponent<Part>(), &own);
    // A copy whose object is later given another match still answers with its first.
    copy.addComponent<Part>();
    EXPECT_EQ(copy.getComponent<Part>(), copied);
    expectAsScan(copy);
}

}  // namespace
