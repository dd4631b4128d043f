/*
 * Checks how a stat holder computes, caches and changes its stats. A stat item supplies a
 * controller that the holder keeps in its list. The controller layers modifiers over a base value,
 * may filter the result, and is combined with the controller of a parent holder if one is linked.
 * Adding or removing modifiers refreshes the components on the holder's object, and additions are
 * also announced to listeners. Further tests cover stats that act per frame, such as regeneration,
 * and lookups by name, which must stay right while the lists and names change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/DataTest.h"
#include "data/AddictiveLevel.h"
#include "data/stats/BindingStatProperty.h"
#include "data/stats/CapMaxStats.h"
#include "data/stats/CommonStat.h"
#include "data/stats/IUpdateData.h"
#include "data/stats/RegenHealthStat.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatHolder.h"
#include "engine/data/MemberBinding.h"

namespace data_test {

// Counts refreshes and holds a number a binding writes to.
class Mover : public engine::Component, public IUpdateData {
public:
    float speed = 0;
    // The binding test reads the container through this member, so clearing it cuts the binding
    // off from its stats.
    engine::Ref<StatHolder> stats;
    int refreshes = 0;
    void UpdateData() override { ++refreshes; }
    // Names the members, so that a binding made with the text "speed" or "stats" can find them.
    static void describe(engine::FieldList<Mover>& f) {
        f.field("speed", &Mover::speed);
        f.field("stats", &Mover::stats);
    }
};

}  // namespace data_test

ENGINE_KIND_NAMED(data_test::Mover, "DataTest.Mover");

namespace data_test {
namespace {

using M = StatModType;

class StatHolderTest : public DataTest {};

// The order decides where a modifier is applied; the place in the test's list does not.
struct Mod {
    StatModType type;
    double amount;
    int order;
};

TEST_F(StatHolderTest, FinalValueLayersModifiersByOrderAndKeepsFourDecimalsHalfToEven) {
    struct Case {
        const char* name;
        double base;
        std::vector<Mod> mods;
        double expected;
    };
    // (100 + 10) × 1.42 = 156.2, but 100 × 1.42 + 10 = 152. Neighbouring percent adds are summed
    // first, 100 × 1.3 = 130, while a flat between them, even of 0, splits the run: 110 × 1.2 =
    // 132. Percent mults compound: 100 × 1.5 × 1.5 = 225. The ties are multiples of 1/32, which a
    // double holds exactly: 1.03125 lies halfway between 1.0312 and 1.0313 and goes to the even
    // 1.0312, and 1.09375 goes up to 1.0938.
    const std::vector<Case> cases = {
        {"flat then percent", 100, {{M::Flat, 10, 0}, {M::PercentAdd, 0.42, 1}}, 156.2},
        {"percent then flat", 100, {{M::Flat, 10, 2}, {M::PercentAdd, 0.42, 1}}, 152},
        {"percent adds sum up", 100, {{M::PercentAdd, 0.1, 0}, {M::PercentAdd, 0.2, 1}}, 130},
        {"a flat closes the run", 100, {{M::PercentAdd, 0.1, 0}, {M::Flat, 0, 1}, {M::PercentAdd, 0.2, 2}}, 132},
        {"percent mults multiply", 100, {{M::PercentMult, 0.5, 0}, {M::PercentMult, 0.5, 1}}, 225},
        {"mult before flat", 100, {{M::PercentMult, 1, 0}, {M::Flat, 10, 1}}, 210},
        {"flat before mult", 100, {{M::PercentMult, 1, 1}, {M::Flat, 10, 0}}, 220},
        {"a modifier without a kind is ignored", 100, {{static_cast<M>(0), 50, 0}}, 100},
        {"tie goes down to even", 1.03125, {}, 1.0312},
        {"tie goes up to even", 1.09375, {}, 1.0938},
        {"negative tie", -1.03125, {}, -1.0312},
        {"tie made by a modifier", 1, {{M::Flat, 0.03125, 0}}, 1.0312},
        {"no tie", 1000000.3, {}, 1000000.3},
    };
    StatItem& attack = stat("Attack");
    for (const Case& c : cases) {
        // A new holder for each case, since modifiers would otherwise pile up from one case to the
        // next.
        StatHolder& h = holder(c.name);
        configure(h, attack, c.base);
        for (const Mod& m : c.mods) h.AddStatModifer("Attack", modifier(m.type, m.amount, m.order));
        EXPECT_DOUBLE_EQ(h.GetStatValue("Attack"), c.expected) << c.name;
    }
}

TEST_F(StatHolderTest, ACapFiltersTheFinalValueInSinglePrecision) {
    StatItem& dodge = stat("Dodge");
    auto cap = std::make_unique<CapMaxStats>();
    cap->valueMax = 0.5f;
    // The filter is set on the item's controller before configure runs, so that the holder's own
    // controller has it. The reference cast throws if the item has another kind of controller.
    dynamic_cast<CommonStat&>(*dodge.statController).modifyStatsValue = std::move(cap);
    StatHolder& h = holder();
    configure(h, dodge, 0.75);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Dodge"), 0.5);

    StatItem& gold = stat("Gold");
    auto wide = std::make_unique<CapMaxStats>();
    // The cap is far above the value, so what changes the number is the trip through float and not
    // the cap. Near a million, floats lie 0.0625 apart, and 1000000.3 moves to 1000000.3125.
    wide->valueMax = 2000000;
    dynamic_cast<CommonStat&>(*gold.statController).modifyStatsValue = std::move(wide);
    configure(h, gold, 1000000.3);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Gold"), 1000000.3125);  // the float nearest 1000000.3
    EXPECT_DOUBLE_EQ(CapMaxStats{}.Modify(std::nan("")), 0);
}

TEST_F(StatHolderTest, AModifierReadsItsAmountAtItsLevelTimesItsFactor) {
    StatItem& attack = stat("Attack");
    StatHolder& h = holder();
    configure(h, attack, 10);
    auto amount = std::make_shared<ProgressValue>(1.0, std::make_shared<AddictiveLevel>());
    auto m = std::make_shared<StatModifer>(amount, M::Flat, nullptr);
    m->Level = 3;  // 1 + 2
    m->Factor = 1.5f;
    // The amount at level 3 is 3, times the factor 1.5 gives 4.5. Level and factor are set before
    // adding, so the first read already includes them.
    h.AddStatModifer("Attack", m);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Attack"), 10 + 4.5);
    // The value is the first argument, 2, and a is the second, 1. Flat gives 1 + 2 = 3 and percent
    // add gives 1 × 2 + 2 = 4. The modifier's own 4.5 plays no part here.
    EXPECT_DOUBLE_EQ(m->GetValueModified(2.0f, 1), 3);        // flat: a + value
    m->statModType = M::PercentAdd;
    EXPECT_DOUBLE_EQ(m->GetValueModified(2.0f, 1), 4);        // a × value + value
    m->statModType = M::PercentMult;
    // The expected number is multiplied in float and then widened; a product in double would
    // differ in its last digits.
    EXPECT_DOUBLE_EQ(m->GetValueModified(0.1f, 2), static_cast<double>(2.0f * 0.1f));
}

TEST_F(StatHolderTest, ModifiersAreRemovedBySourceAcrossStats) {
    StatItem& attack = stat("Attack");
    StatItem& maxHP = stat("MaxHP");
    StatHolder& h = holder();
    auto& mover = h.sceneObject().addComponent<Mover>();
    configure(h, attack, 100);
    configure(h, maxHP, 100);
    int callbacks = 0;
    h.OnChangeStatCallBack().add([&](const ChangeStatEvent&) { ++callbacks; });

    // Only the addresses of these count, as the identities of two sources.
    int sword = 0, ring = 0;
    h.AddStatModifer("Attack", modifier(M::Flat, 10, 0, &sword));
    h.AddStatModifer("MaxHP", modifier(M::PercentAdd, 0.5, 0, &sword));
    h.AddStatModifer("Attack", modifier(M::Flat, 1, 0, &ring));
    // The container itself as a source, once as the component and once as its interface.
    h.AddStatModifer("MaxHP", modifier(M::Flat, 7, 0, &h));
    EXPECT_EQ(h.GetAllStatModifierWithSource(&sword).size(), 2u);
    EXPECT_EQ(h.GetStat("Attack")->GetStatModifer(&ring)->Value(), 1);
    const int refreshesBefore = mover.refreshes;

    // One call clears the sword from both stats. Attack keeps 100 + 1 from the ring, and MaxHP
    // keeps 100 + 7 from the holder itself.
    h.RemoveAllStatModifierFromSource(&sword);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Attack"), 101);
    EXPECT_DOUBLE_EQ(h.GetStatValue("MaxHP"), 107);
    h.RemoveAllStatModifierFromSource(static_cast<IStatContainer*>(&h));
    EXPECT_DOUBLE_EQ(h.GetStatValue("MaxHP"), 100);
    EXPECT_EQ(callbacks, 4);  // additions only
    // Each removal call refreshes the components once, even the first one, which touched two
    // stats.
    EXPECT_EQ(mover.refreshes, refreshesBefore + 2);
    EXPECT_TRUE(h.GetAllStatModifierWithSource(&sword).empty());
}

TEST_F(StatHolderTest, ASourceMadeWhereADeadOneWasIsAnotherSource) {
    // Components come from slabs, so an effect made after one that died holding a modifier
    // may sit at the very same address; it must not take the dead one's modifier away.
    struct Source : engine::Object {};
    StatItem& attack = stat("Attack");
    StatHolder& h = holder();
    configure(h, attack, 100);
    // A fixed buffer makes sure the second source gets the address of the first, instead of
    // leaving that to the allocator.
    alignas(Source) unsigned char place[sizeof(Source)];
    Source* dead = new (place) Source;
    h.AddStatModifer("Attack", modifier(M::Flat, 10, 0, dead));
    // Objects built in place have to be destroyed by hand. The modifier outlives its source, since
    // nothing removes it here.
    dead->~Source();
    Source* next = new (place) Source;
    ASSERT_EQ(static_cast<void*>(dead), static_cast<void*>(next));
    h.AddStatModifer("Attack", modifier(M::Flat, 1, 0, next));
    // Takes away the 1 and leaves the dead source's 10, so 110 remains. Were sources told apart by
    // address alone, both would go and 100 would be left.
    h.RemoveAllStatModifierFromSource(next);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Attack"), 110);
    EXPECT_TRUE(h.GetAllStatModifierWithSource(next).empty());
    next->~Source();
}

TEST_F(StatHolderTest, TheSameModifierTwiceIsHeldOnceButAnnouncedTwice) {
    StatItem& attack = stat("Attack");
    StatHolder& h = holder();
    configure(h, attack, 100);
    std::vector<ChangeStatEvent> events;
    h.OnChangeStatCallBack().add([&](const ChangeStatEvent& e) { events.push_back(e); });
    auto m = modifier(M::Flat, 5);
    h.AddStatModifer("Attack", m);
    // The stat stays at 105 instead of going to 110, yet a second event goes out, with the same
    // value before and after.
    h.AddStatModifer("Attack", m);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Attack"), 105);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].statID, "Attack");
    EXPECT_DOUBLE_EQ(events[0].previousValue, 100);
    EXPECT_DOUBLE_EQ(events[0].currentValue, 105);
    EXPECT_DOUBLE_EQ(events[1].previousValue, events[1].currentValue);
}

TEST_F(StatHolderTest, AChildContainerAddsToOrMultipliesItsParent) {
    StatItem& attack = stat("Attack");
    StatItem& range = stat("Range");
    StatHolder& fighter = holder("fighter");
    configure(fighter, attack, 40);
    StatHolder& ability = holder("ability");
    // From here on the ability's reads take in the fighter's stats.
    ability.ParentLinked(&fighter);

    EXPECT_DOUBLE_EQ(ability.GetStatValue("Attack"), 40);  // no own controller: the parent's
    EXPECT_EQ(ability.GetStat("Attack"), nullptr);         // nothing created on this path
    configure(ability, attack, 1.5);
    // By default the two are added: 40 + 1.5 = 41.5.
    EXPECT_DOUBLE_EQ(ability.GetStatValue("Attack"), 41.5);
    // The flag sits on the child's controller and turns its value into a factor: 40 × 1.5 = 60.
    ability.GetStat("Attack")->PercentIfSubStat(true);
    EXPECT_DOUBLE_EQ(ability.GetStatValue("Attack"), 60);
    configure(ability, range, 3);
    EXPECT_DOUBLE_EQ(ability.GetStatValue("Range"), 3);  // the parent reads the item's default 0

    // A dependent holder reads its own value alone, although the link is still there.
    ability.IsDependent(true);
    EXPECT_DOUBLE_EQ(ability.GetStatValue("Attack"), 1.5);

    // A link back to itself would never end; it is refused.
    fighter.ParentLinked(&ability);
    EXPECT_EQ(fighter.ParentLinked(), nullptr);
    EXPECT_TRUE(log().containsSubstring("a parent link that leads back to itself is refused"));
    // A refused link leaves the present one in place.
    ability.ParentLinked(&ability);
    EXPECT_EQ(ability.ParentLinked(), &fighter);

    // A destroyed parent reads as none.
    engine::Object::destroy(&fighter.sceneObject());
    step();
    EXPECT_EQ(ability.ParentLinked(), nullptr);
}

TEST_F(StatHolderTest, StatsAreMadeOnFirstReadOrFirstModifier) {
    // The default is 5, and the flag makes the stat multiply instead of add when it sits in a
    // child holder.
    stat("Speed", 5, true);
    stat("Slot", 3);
    StatHolder& h = holder();
    EXPECT_DOUBLE_EQ(h.GetStatValue("Speed"), 5);
    ASSERT_NE(h.GetStat("Speed"), nullptr);
    EXPECT_TRUE(h.GetStat("Speed")->PercentIfSubStat());
    EXPECT_EQ(h.GetStat("Speed")->dataStatInstance().levelStat, 1);

    // First touched by a modifier: a base of 0, combining by addition.
    h.AddStatModifer("Slot", modifier(M::Flat, 1));
    EXPECT_DOUBLE_EQ(h.GetStatValue("Slot"), 1);
    EXPECT_FALSE(h.GetStat("Slot")->PercentIfSubStat());

    // An unknown name reads 0 and makes no controller, so the list holds just Speed and Slot.
    EXPECT_DOUBLE_EQ(h.GetStatValue("Nothing"), 0);
    EXPECT_EQ(h.GetStat("Nothing"), nullptr);
    EXPECT_EQ(h.statsInstance.size(), 2u);
}

TEST_F(StatHolderTest, AModifierForAStatOutsideCategoryStatIsDroppedWithAWarning) {
    // A stat item filed under another category can be read but not modified.
    CategoryItem& misc = category("Misc");
    auto& luck = item<StatItem>("Luck", &misc);
    luck.defaultValue = 2;
    stat("Attack");
    StatHolder& h = holder();
    auto& mover = h.sceneObject().addComponent<Mover>();
    int callbacks = 0;
    h.OnChangeStatCallBack().add([&](const ChangeStatEvent&) { ++callbacks; });

    // Neither modifier is applied or announced. Luck exists under another category, and the first
    // warning says so; Ghost exists nowhere. Luck still reads its default of 2.
    h.AddStatModifer("Luck", modifier(M::Flat, 10));
    h.AddStatModifer("Ghost", modifier(M::Flat, 10));
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(mover.refreshes, 2);  // the container still refreshes
    EXPECT_DOUBLE_EQ(h.GetStatValue("Luck"), 2);
    EXPECT_TRUE(log().containsSubstring(
        "no stat \"Luck\" in category \"Stat\" (a stat item of that id is filed under another category)"));
    EXPECT_TRUE(log().containsSubstring("no stat \"Ghost\" in category \"Stat\"; its modifiers are dropped"));
}

TEST_F(StatHolderTest, RegenerationHealsOncePerAccumulatedSecondAndDropsTheExcess) {
    StatItem& regen = stat("Regen");
    // Replaced before configure runs, because the holder's controller is made from the item's.
    regen.statController = std::make_unique<RegenHealthStat>();
    StatItem& maxHP = stat("MaxHP");
    AttributeItem& health = attribute("Health", 50.0, 0.0, bound(maxHP));
    StatHolder& fighter = holder("fighter");
    configure(fighter, maxHP, 100);
    configure(fighter, regen, 2);
    health.Init(&fighter);
    std::vector<ChangeValueAttributeEvent> changes;
    fighter.GetAttribute("Health")->OnChangeValueCallBack.add(
        [&](const ChangeValueAttributeEvent& e) { changes.push_back(e); });

    step(0.5f);
    EXPECT_DOUBLE_EQ(fighter.GetAttributeCurrentValue("Health"), 50);
    step(0.5f);
    EXPECT_DOUBLE_EQ(fighter.GetAttributeCurrentValue("Health"), 52);
    // Two half seconds made one full second and healed 50 to 52. This step of 1.5 heals once, to
    // 54, and starts again from 0. Had the spare 0.5 been kept, the next step of 0.6 would reach
    // 1.1 and heal; instead it takes 0.6 + 0.4 to reach 56.
    step(1.5f);  // heals once; the half second over is lost
    EXPECT_DOUBLE_EQ(fighter.GetAttributeCurrentValue("Health"), 54);
    step(0.6f);
    EXPECT_DOUBLE_EQ(fighter.GetAttributeCurrentValue("Health"), 54);
    step(0.4f);
    EXPECT_DOUBLE_EQ(fighter.GetAttributeCurrentValue("Health"), 56);
    ASSERT_EQ(changes.size(), 3u);
    // A heal names the regeneration controller as its owner and no scene object, so listeners can
    // tell it from a hit.
    EXPECT_EQ(changes[0].sourceOwner, ObjectKey(fighter.GetStat("Regen")));
    EXPECT_EQ(changes[0].sourceObject, nullptr);

    // Its own value, not the parent link's sum.
    StatHolder& parent = holder("parent");
    configure(parent, regen, 100);
    // Read through the link, Regen would be 100 + 2 = 102. The heal still adds 2, taking 56 to 58.
    fighter.ParentLinked(&parent);
    step(1.0f);
    EXPECT_DOUBLE_EQ(fighter.GetAttributeCurrentValue("Health"), 58);
}

// A holder whose stats have no per-frame step leaves the frame; a stat with one, added or put
// in place any way, brings its step back, so it still regenerates from the next frame on.
TEST_F(StatHolderTest, AStatAddedAnyWayToAnIdleHolderStillUpdates) {
    StatItem& regen = stat("Regen", 2);
    regen.statController = std::make_unique<RegenHealthStat>();
    stat("Armor", 1);
    AttributeItem& health = attribute("Health", 50.0, 0.0, 100.0);
    // Builds a controller outside the holder, bound to h at level 1 with a base of 2, ready to be
    // put into the list by hand. The holder passed in must be the one that receives it.
    const auto made = [&](StatHolder& h) {
        auto c = regen.CloneController();
        c->InitData(&h, StatInstance{"Regen", 1}, std::make_shared<StatConfig>("Regen", std::make_shared<ProgressValue>(2, nullptr)));
        return c;
    };
    using List = std::vector<std::unique_ptr<IStatController>>;
    struct Case {
        const char* way;
        std::function<void(StatHolder&)> add;
    };
    // Each way leaves a Regen of 2 in the list, so a single check of 50 + 2 = 52 serves them all.
    // With the first modifier, that 2 comes from the modifier on a base of 0.
    const Case cases[] = {
        {"first read", [&](StatHolder& h) { h.GetStatValue("Regen"); }},
        {"first modifier", [&](StatHolder& h) { h.AddStatModifer("Regen", modifier(M::Flat, 2)); }},
        {"item init", [&](StatHolder& h) { configure(h, regen, 2); }},
        {"push_back", [&](StatHolder& h) { h.statsInstance.push_back(made(h)); }},
        {"emplace_back", [&](StatHolder& h) { h.statsInstance.emplace_back(made(h)); }},
        {"insert", [&](StatHolder& h) { h.statsInstance.insert(h.statsInstance.begin(), made(h)); }},
        {"replaced by index", [&](StatHolder& h) { h.statsInstance[0] = made(h); }},
        {"replaced through an iterator", [&](StatHolder& h) {
             for (auto& c : h.statsInstance) c = made(h);
         }},
        {"list assigned", [&](StatHolder& h) {
             List v;
             v.push_back(made(h));
             h.statsInstance = std::move(v);
         }},
        {"accessor push_back", [&](StatHolder& h) { h.StatInstances().push_back(made(h)); }},
        {"accessor set", [&](StatHolder& h) {
             List v;
             v.push_back(made(h));
             h.StatInstances(std::move(v));
         }},
        {"through the interface", [&](StatHolder& h) {
             IStatContainer& c = h;
             c.StatInstances().back() = made(h);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        StatHolder& h = holder(c.way);
        health.Init(&h);
        // Also puts one controller in the list, which the cases that replace an entry by index,
        // iterator or back() need.
        EXPECT_DOUBLE_EQ(h.GetStatValue("Armor"), 1);  // a common stat: nothing to step
        // Lets the holder find it has nothing to step and pause its update. Without this the cases
        // would begin with a holder that was still running.
        step(0.1f);
        EXPECT_NE(h.pausedHooks() & engine::hooks::Update, 0u);
        c.add(h);
        // Checked before another frame runs: the change itself must wake the holder, since a
        // paused one gets no update in which to notice it.
        EXPECT_EQ(h.pausedHooks(), 0u);
        step(1.0f);
        EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue("Health"), 52);
        // Reads leave an idle holder paused; a stepping one stays in the frame.
        step(0.1f);
        EXPECT_EQ(h.pausedHooks(), 0u);
    }
    StatHolder& idle = holder("idle");
    EXPECT_DOUBLE_EQ(idle.GetStatValue("Armor"), 1);
    step(0.1f);
    // Looking at the list through a const reference cannot change it, so the holder stays paused
    // after these reads.
    const StatHolder& read = idle;
    EXPECT_EQ(read.statsInstance.size(), 1u);
    EXPECT_NE(read.statsInstance[0], nullptr);
    EXPECT_EQ(read.GetStat("Armor"), read.statsInstance.front().get());
    EXPECT_NE(idle.pausedHooks() & engine::hooks::Update, 0u);
}

TEST_F(StatHolderTest, BindingsWriteStatValuesIntoMembersOnRefresh) {
    StatItem& speed = stat("Speed");
    StatHolder& h = holder();
    configure(h, speed, 3);
    auto& mover = h.sceneObject().addComponent<Mover>();
    mover.stats = &h;
    auto& binding = h.sceneObject().addComponent<BindingStatProperty>();
    BindingStatPropertyElement element;
    element.stat = &speed;
    // The members are named by text and resolved on the mover. One receives the number, the other
    // says which container to read.
    element.valueFloat = engine::MemberBinding(&mover, "speed");
    element.owner = engine::MemberBinding(&mover, "stats");
    element.factor = 2;
    binding.bindingElement.push_back(element);
    // With neither a target nor an owner, this element must be passed over without stopping the
    // one before it.
    BindingStatPropertyElement unassigned;  // skipped
    unassigned.stat = &speed;
    binding.bindingElement.push_back(unassigned);

    // 3 × 1.5 = 4.5, times the factor 2 gives 9. Adding the modifier refreshes the holder, and
    // that runs the binding.
    h.AddStatModifer("Speed", modifier(M::PercentAdd, 0.5));
    EXPECT_FLOAT_EQ(mover.speed, 9);
    // The owner is looked up again at each refresh, so clearing the member takes effect at once,
    // and the speed stays at 0.
    mover.stats = nullptr;  // an owner yielding no container is skipped
    mover.speed = 0;
    h.RefreshData();
    EXPECT_FLOAT_EQ(mover.speed, 0);
    EXPECT_TRUE(BindingStatPropertyElement::FilterItem(&speed));
    EXPECT_FALSE(BindingStatPropertyElement::FilterItem(&category("Stat")));
}

TEST_F(StatHolderTest, InitialisingAStatReusesItsControllerAndKeepsItsModifiers) {
    StatItem& attack = stat("Attack");
    StatHolder& h = holder();
    configure(h, attack, 10);
    h.AddStatModifer("Attack", modifier(M::Flat, 1, 0, &h));
    auto config = std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(0, std::make_shared<AddictiveLevel>()));
    // The new base at level 4 is 0 + 3 = 3 and replaces the 10. The modifier of 1 is kept, so the
    // base reads 3 and the final value 4, with still one controller in the list.
    attack.InitData(&h, StatInstance{"Attack", 4}, config);  // a pooled fighter built again
    EXPECT_EQ(h.statsInstance.size(), 1u);
    EXPECT_DOUBLE_EQ(h.GetStat("Attack")->CurrentStatValue(), 3);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Attack"), 4);
    EXPECT_EQ(config->statItem(), &attack);
    // Drops the modifiers and leaves the base, so the value falls from 4 to 3.
    h.Reset();
    EXPECT_DOUBLE_EQ(h.GetStatValue("Attack"), 3);
}

// A read by name remembers where it found the stat; it must still answer as a scan of the
// list would after the list or the name's characters change.
TEST_F(StatHolderTest, ReadsByNameFollowChangesOfTheListAndOfTheName) {
    StatItem& attack = stat("Attack");
    StatItem& shield = stat("Shield");
    StatItem& range = stat("Range");
    StatHolder& h = holder();
    configure(h, attack, 10);
    // Both names have six characters, so assigning the other one changes the characters but not
    // the length. A lookup that remembered only where the name lies and how long it is would go on
    // answering Shield.
    std::string id = "Shield";  // one buffer for two names of one length
    EXPECT_EQ(h.GetStat(id), nullptr);
    // The miss just before must not be remembered as an answer once the stat exists.
    configure(h, shield, 20);  // added after a miss
    ASSERT_NE(h.GetStat(id), nullptr);
    EXPECT_DOUBLE_EQ(h.GetStatValue(id), 20);
    id = "Attack";
    EXPECT_EQ(h.GetStat(id)->StatID(), "Attack");
    EXPECT_DOUBLE_EQ(h.GetStatValue(id), 10);

    // A controller of that name put ahead of the one found answers first.
    std::unique_ptr<IStatController> ahead = attack.CloneController();
    ahead->InitData(&h, StatInstance{"Attack", 1}, std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(7, nullptr)));
    IStatController* first = ahead.get();
    // The list now holds two controllers named Attack, 7 ahead of 10, and the first one has to
    // answer.
    h.statsInstance.insert(h.statsInstance.begin(), std::move(ahead));
    EXPECT_EQ(h.GetStat(id), first);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Attack"), 7);

    // One taken away or replaced in place is not answered any more.
    h.statsInstance.erase(h.statsInstance.begin());
    EXPECT_DOUBLE_EQ(h.GetStatValue(id), 10);
    std::unique_ptr<IStatController> other = range.CloneController();
    other->InitData(&h, StatInstance{"Range", 1}, std::make_shared<StatConfig>("Range", std::make_shared<ProgressValue>(3, nullptr)));
    // Index 0 is the original Attack again, and Range takes its place without a change in the
    // list's length. A remembered position must therefore be checked against the name found there.
    h.statsInstance[0] = std::move(other);
    EXPECT_EQ(h.GetStat(id), nullptr);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Range"), 3);
    EXPECT_DOUBLE_EQ(h.GetStatValue("Shield"), 20);
}

TEST_F(StatHolderTest, AttributeReadsByNameFollowTheListAndTheItemsIds) {
    AttributeItem& health = attribute("Health", 50.0, 0.0, 100.0);
    AttributeItem& shield = attribute("Shield", 5.0, 0.0, 100.0);
    StatHolder& h = holder();
    // Makes an instance without Init and writes its stored value directly, past the clamp and the
    // listeners. A null item gives an instance that belongs to no attribute.
    const auto make = [](AttributeItem* item, double value) {
        auto a = item ? std::make_unique<AttributeInstance>(item) : std::make_unique<AttributeInstance>();
        a->currentValue = value;
        return a;
    };
    EXPECT_EQ(h.GetAttribute("Health"), nullptr);
    EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue("Health"), 0);

    h.attributes.push_back(make(&shield, 5));
    h.attributes.push_back(make(&health, 50));  // added after a miss
    // Stays valid through the inserts and erases below, which move the owning pointers and not the
    // instance.
    AttributeInstance* found = h.attributes.back().get();
    EXPECT_EQ(h.GetAttribute("Health"), found);
    EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue("Health"), 50);
    EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue("Shield"), 5);
    // Near names: one byte off at either end, a prefix, a longer name.
    for (const char* near : {"Healtx", "xealth", "Healt", "Health2", "health"})
        EXPECT_EQ(h.GetAttribute(near), nullptr) << near;
    // No instance lacks an item yet, so the empty name finds nothing.
    EXPECT_EQ(h.GetAttribute(""), nullptr);

    // An empty slot is passed over; an instance without an item is the one named "".
    h.attributes.insert(h.attributes.begin(), nullptr);
    // The list is now an empty slot, the instance without an item, Shield and Health. A lookup has
    // to step over the null slot before it can reach the others.
    h.attributes.insert(h.attributes.begin() + 1, make(nullptr, 9));
    EXPECT_EQ(h.GetAttribute(""), h.attributes[1].get());
    EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue(""), 9);
    EXPECT_EQ(h.GetAttribute("Health"), found);

    // The first of one name answers, and a value set in place is read at once.
    h.attributes.insert(h.attributes.begin() + 2, make(&health, 20));
    EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue("Health"), 20);
    h.attributes[2]->currentValue = 30;
    EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue("Health"), 30);
    h.attributes.erase(h.attributes.begin() + 2);
    EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue("Health"), 50);

    // An item renamed in place answers to its new name only, whatever its length; a byte off
    // in the middle or at the end is another name.
    health.ID = "Vigour";
    EXPECT_EQ(h.GetAttribute("Health"), nullptr);
    EXPECT_EQ(h.GetAttribute("Vigour"), found);
    EXPECT_DOUBLE_EQ(h.GetAttributeCurrentValue("Vigour"), 50);
    // The lengths run from 2 to 21 characters, so short and long names are both compared right to
    // the end.
    for (const std::string name : {"Hp", "Pow", "Mana", "Regenerate", "HealthPoints", "HealthPointsMax!", "ANameLongerThanTwenty"}) {
        health.ID = name;
        EXPECT_EQ(h.GetAttribute(name), found) << name;
        std::string last = name;
        // Flips the lowest bit of one character, which keeps the length and changes a single byte:
        // "Pow" becomes "Pov" here and "Pnw" with the middle one. For "Hp" both changes hit the
        // same character.
        last.back() ^= 1;
        std::string middle = name;
        middle[name.size() / 2] ^= 1;
        EXPECT_EQ(h.GetAttribute(last), nullptr) << last;
        EXPECT_EQ(h.GetAttribute(middle), nullptr) << middle;
    }
}

}  // namespace
}  // namespace data_test
