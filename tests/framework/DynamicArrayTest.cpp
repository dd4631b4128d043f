/*
 * Pins down an array of fixed capacity that keeps its used elements packed at the front of items
 * and their number in Count(). Add fills the next free slot or refuses, and RemoveAt closes the
 * hole with the last element, so removal does not keep the order. Removal by value, by predicate
 * and in bulk is held to the same rules, as is AddRange. The helpers filled and used convert from
 * and to plain vectors, which lets the tests compare whole contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/DynamicArray.h"
#include "support/WorldTest.h"

using engine::Ref;
using engine::SceneObject;

namespace {

class DynamicArrayTest : public testing_support::WorldTest {};

// Reads through the indexer up to Count(), which keeps the free slots that items also holds out of
// the comparison.
std::vector<std::string> used(const DynamicArray<std::string>& a) {
    std::vector<std::string> out;
    for (int i = 0; i < a.Count(); ++i) out.push_back(a[i]);
    return out;
}

// The result of Add is ignored, so capacity must be at least the number of values or the surplus
// is lost silently here.
DynamicArray<std::string> filled(std::vector<std::string> values, int capacity) {
    DynamicArray<std::string> a(capacity);
    for (auto& v : values) a.Add(v);
    return a;
}

using V = std::vector<std::string>;

TEST_F(DynamicArrayTest, AddingToAFullArrayDropsTheItemReportsFalseAndLogsOnce) {
    DynamicArray<std::string> a(3);
    EXPECT_TRUE(a.Add("a"));
    EXPECT_TRUE(a.Add("b"));
    EXPECT_TRUE(a.Add("c"));
    EXPECT_FALSE(a.Add("d"));
    EXPECT_FALSE(a.Add("e"));
    EXPECT_EQ(used(a), (V{"a", "b", "c"}));
    EXPECT_EQ(a.items.size(), 3u);  // never grows
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 1u);

    // Zero is a valid capacity and gives an array that is full from the start; a negative one is
    // refused by the constructor.
    DynamicArray<int> none(0);
    EXPECT_FALSE(none.Add(1));
    EXPECT_THROW(DynamicArray<int>(-1), engine::ArgumentError);
}

TEST_F(DynamicArrayTest, RemoveAtMovesTheLastElementIntoTheHoleAndClearsTheFreedSlot) {
    struct Case {
        int index;
        V expected;
    };
    // Removing index 1 from a, b, c, d moves d into slot 1. Index 3 is the last element itself, so
    // nothing moves. In all three cases slot 3 is the one that falls free and must go back to the
    // empty string.
    for (const Case& c : {Case{1, {"a", "d", "c"}}, Case{0, {"d", "b", "c"}}, Case{3, {"a", "b", "c"}}}) {
        auto a = filled({"a", "b", "c", "d"}, 5);
        a.RemoveAt(c.index);
        EXPECT_EQ(used(a), c.expected) << "index " << c.index;
        EXPECT_EQ(a.items[3], "") << "index " << c.index;
    }
}

TEST_F(DynamicArrayTest, BadIndexesAreLenientForRemoveAtAndStrictForTheIndexer) {
    auto a = filled({"a", "b"}, 4);
    // With two elements in four slots, 2 and 3 lie inside the storage but past Count(), and 100
    // lies past both. The limit that matters is Count().
    for (int bad : {-1, 2, 3, 100}) {
        // Cleared in each round so that every bad index has to produce its own message.
        log().clear();
        a.RemoveAt(bad);
        EXPECT_TRUE(log().contains("Chỉ số không hợp lệ.")) << bad;
        EXPECT_EQ(used(a), (V{"a", "b"}));

        EXPECT_THROW((void)a[bad], engine::IndexOutOfRange) << bad;
        // Written as try and catch, because the message is compared too and EXPECT_THROW checks
        // just the type.
        try {
            a[bad] = "x";
            ADD_FAILURE() << "write at " << bad << " did not throw";
        } catch (const engine::IndexOutOfRange& e) {
            EXPECT_STREQ(e.what(), "Chỉ số không hợp lệ.");
        }
        EXPECT_EQ(a.items[2], "");  // the storage slot beyond Count is untouched
    }
    a[1] = "z";
    EXPECT_EQ(used(a), (V{"a", "z"}));
}

TEST_F(DynamicArrayTest, SearchAndRemovalByValue) {
    auto a = filled({"a", "b", "a", "c"}, 4);
    EXPECT_EQ(a.IndexOf("a"), 0);
    EXPECT_EQ(a.IndexOf("c"), 3);
    EXPECT_EQ(a.IndexOf("x"), -1);
    EXPECT_TRUE(a.Contains("b"));
    EXPECT_FALSE(a.Contains(""));  // free slots hold the default value but are not searched

    a.Remove("a");  // only the lower index; the last element fills its slot
    EXPECT_EQ(used(a), (V{"c", "b", "a"}));
    a.Remove("x");
    EXPECT_EQ(used(a), (V{"c", "b", "a"}));
    // Searching for or removing an absent value is an ordinary outcome and is not logged, unlike a
    // bad index given to RemoveAt.
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(DynamicArrayTest, RemoveAllTestsEveryElementOnceAndRemovesEveryMatch) {
    DynamicArray<int> a(8);
    for (int v : {1, 2, 3, 4, 5, 6}) a.Add(v);
    // Counts the predicate's calls, because removal by swapping makes it easy to skip an element.
    // In a walk from the front, removing 2 brings 6 into its slot, and that slot must be tested
    // again before moving on.
    int calls = 0;
    a.RemoveAll([&](int v) {
        ++calls;
        return v % 2 == 0;
    });
    EXPECT_EQ(calls, 6);
    ASSERT_EQ(a.Count(), 3);
    // The order after the swaps is not promised, so the test looks at parity and membership
    // instead of a fixed sequence.
    for (int i = 0; i < a.Count(); ++i) EXPECT_EQ(a[i] % 2, 1);
    for (int v : {1, 3, 5}) EXPECT_TRUE(a.Contains(v));

    a.RemoveAll([](int) { return true; });
    EXPECT_EQ(a.Count(), 0);
    // Walks the storage, not the used part, to show that all eight slots are back at the default.
    for (int v : a.items) EXPECT_EQ(v, 0);
}

TEST_F(DynamicArrayTest, ClearResetsUsedSlotsAndAddingStartsAgainAtSlotZero) {
    DynamicArray<std::string> empty(2);
    empty.Clear();
    EXPECT_EQ(empty.Count(), 0);

    auto a = filled({"a", "b"}, 2);
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.items, (V{"", ""}));
    EXPECT_TRUE(a.Add("c"));
    EXPECT_EQ(a.items[0], "c");
    EXPECT_EQ(a.items.size(), 2u);
}

TEST_F(DynamicArrayTest, AddRangeKeepsIndexOrderAndDropsWhatDoesNotFit) {
    auto a = filled({"x", "y", "z"}, 5);
    const V five{"1", "2", "3", "4", "5"};
    a.AddRange(five);
    EXPECT_EQ(used(a), (V{"x", "y", "z", "1", "2"}));

    auto b = filled({"p"}, 3);
    // Of q, r and s only the first two fit beside p; the rest is dropped as with a refused Add.
    b.AddRange(filled({"q", "r", "s"}, 3));
    EXPECT_EQ(used(b), (V{"p", "q", "r"}));

    auto self = filled({"a", "b"}, 5);
    // Source and target are the same object, so its count grows during the copy. A loop that read
    // the growing count would go on to put a fifth element into the last free slot.
    self.AddRange(self);  // doubles what was there, no runaway copying
    EXPECT_EQ(used(self), (V{"a", "b", "a", "b"}));
}

// The defaulted comparison is what lets IndexOf find a record by value; it covers the handle and
// both numbers.
struct PlanDamageInfo {
    Ref<SceneObject> target;
    float damage = 0;
    float removeTime = 0;
    bool operator==(const PlanDamageInfo&) const = default;
};

TEST_F(DynamicArrayTest, ValueRecordsCompareFieldByField) {
    SceneObject& enemy = SceneObject::create("enemy");
    DynamicArray<PlanDamageInfo> plans(10);
    plans.Add({&enemy, 10, 1.5f});
    plans.Add({&enemy, 12, 1.5f});
    // Both stored records share target and time and differ in damage, so the match must get past
    // slot 0. Changing the time alone is enough to find nothing.
    EXPECT_EQ(plans.IndexOf({&enemy, 12, 1.5f}), 1);
    EXPECT_EQ(plans.IndexOf({&enemy, 12, 2.0f}), -1);
}

TEST_F(DynamicArrayTest, AnEmptyHandleNeverMatchesADestroyedStoredHandle) {
    SceneObject& a = SceneObject::create("a");
    SceneObject& b = SceneObject::create("b");
    DynamicArray<Ref<SceneObject>> enemies(4);
    enemies.Add(&a);
    enemies.Add(&b);
    engine::Object::destroy(&a);
    step();

    EXPECT_EQ(enemies[0], nullptr);  // reads as absent...
    EXPECT_EQ(enemies.IndexOf(Ref<SceneObject>()), -1);  // ...but is not an empty handle
    enemies.Remove(Ref<SceneObject>());
    // Destroying an object does not take its handle out of the array. Loops over Count() must
    // expect entries that compare equal to nullptr.
    EXPECT_EQ(enemies.Count(), 2);
    EXPECT_EQ(enemies.IndexOf(&b), 1);
}

}  // namespace
