/*
 * Pins down what the ArrayExtension helpers give for ordinary, empty, duplicate and out-of-range
 * input. Searches and removals return their result and leave the input alone, while AddTo, Shuffle
 * and addFromList change the list they are given. Shuffle draws from engine::Random, whose script
 * is state shared beyond one test, so its test clears the script at both ends and feeds exact
 * draws in between.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/ArrayExtension.h"

namespace {

// Equality is by value, so two separate items can be equal; the identity test needs this to tell
// comparing pointers from comparing contents.
struct Item {
    int value = 0;
    bool operator==(const Item&) const = default;
};

TEST(ArrayExtension, SearchesSkipEmptyElementsAndNeverHandThemToThePredicate) {
    Item a{1}, b{2}, c{3};
    const std::vector<Item*> array{nullptr, &a, nullptr, &b, &c};
    // The expectation reports an empty element, and the check in the return keeps such a failure
    // from also dereferencing null.
    auto odd = [](Item* i) {
        EXPECT_NE(i, nullptr);
        return i && i->value % 2 == 1;
    };
    EXPECT_EQ(ArrayExtension::Find(array, odd), &a);
    EXPECT_EQ(ArrayExtension::Find(array, [](Item*) { return false; }), nullptr);
    EXPECT_EQ(ArrayExtension::FindAll(array, odd), (std::vector<Item*>{&a, &c}));
    EXPECT_TRUE(ArrayExtension::FindAll(std::vector<Item*>{}, odd).empty());

    const std::vector<int> numbers{5, 0, 7};  // 0 is a value, not an empty element
    EXPECT_EQ(ArrayExtension::Find(numbers, [](int v) { return v < 5; }), 0);
}

TEST(ArrayExtension, RangedSearches) {
    const std::vector<int> list{1, 2, 3, 4, 9, 5, 6};
    auto even = [](int v) { return v % 2 == 0; };
    auto big = [](int v) { return v > 8; };
    // From index 1 the search takes 2 and 4 and stops at 9, so the later 6 is not reached.
    // Starting at 5, past the 9, it finds 6. A negative start counts as 0, and a start past the
    // end finds nothing.
    EXPECT_EQ(ArrayExtension::FindAllUntil(list, 1, even, big), (std::vector<int>{2, 4}));
    EXPECT_EQ(ArrayExtension::FindAllUntil(list, 5, even, big), (std::vector<int>{6}));
    EXPECT_EQ(ArrayExtension::FindAllUntil(list, -3, even, big), (std::vector<int>{2, 4}));
    EXPECT_TRUE(ArrayExtension::FindAllUntil(list, 100, even, big).empty());

    // A positive quantity keeps the first matches in list order; zero or less means no limit.
    EXPECT_EQ(ArrayExtension::FindQuantity(list, 2, even), (std::vector<int>{2, 4}));
    EXPECT_EQ(ArrayExtension::FindQuantity(list, 0, even), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(ArrayExtension::FindQuantity(list, -1, even), (std::vector<int>{2, 4, 6}));
}

TEST(ArrayExtension, CopiesWithAndWithoutAnElement) {
    std::vector<int> array{1, 2, 3, 2};
    ArrayExtension::AddTo(4, array);
    EXPECT_EQ(array, (std::vector<int>{1, 2, 3, 2, 4}));
    // Both removals return a copy, so the array still has five elements for the checks that
    // follow. Remove takes out only the first 2, at index 1, and therefore gives the same result
    // as RemoveAt with 1.
    EXPECT_EQ(ArrayExtension::RemoveAt(array, 1), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(ArrayExtension::Remove(array, 2), (std::vector<int>{1, 3, 2, 4}));
    // Bad indexes and absent elements give an unchanged copy.
    for (int bad : {-1, 5, 99}) EXPECT_EQ(ArrayExtension::RemoveAt(array, bad), array) << bad;
    EXPECT_EQ(ArrayExtension::Remove(array, 42), array);
    EXPECT_EQ(ArrayExtension::Remove(std::vector<int>{}, 1), std::vector<int>{});
}

TEST(ArrayExtension, ShuffleSwapsEachDrawWithTheShrinkingEnd) {
    engine::Random::clearScript();
    std::vector<std::string> list{"a", "b", "c", "d"};
    // Each draw of 0 swaps the first element with the current end: a b c d becomes d b c a, then c
    // b d a, then b c d a.
    engine::Random::scriptInts({0, 0, 0});
    ArrayExtension::Shuffle(list);
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);  // n - 1 draws

    engine::Random::scriptInts({3, 2, 1});  // every draw picks the end itself: no change
    ArrayExtension::Shuffle(list);
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "d", "a"}));

    std::vector<int> one{7};
    ArrayExtension::Shuffle(one);  // nothing to draw
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
    engine::Random::clearScript();
}

TEST(ArrayExtension, AddFromListSkipsPresentElementsWhenAskedAndReportsEachAddition) {
    std::vector<int> list{1, 2};
    std::vector<int> seen;
    // The 2 is already present. The first 3 is added and reported, and the second is skipped
    // because the check also sees elements added during this call.
    ArrayExtension::addFromList<int>(list, {2, 3, 3}, [&](const int& e) { seen.push_back(e); }, true);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seen, (std::vector<int>{3}));

    ArrayExtension::addFromList<int>(list, {2}, nullptr, false);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 2}));
    // The list has four elements before the call and eight after it; reading up to an end that
    // moves with each addition would never finish.
    ArrayExtension::addFromList(list, list, {}, false);  // from itself: one copy of what was there
    EXPECT_EQ(list.size(), 8u);
}

TEST(ArrayExtension, IdentityLookupsAndTheTextIndexThatDefaultsToZero) {
    Item a{1}, twin{1};
    const std::vector<Item*> items{&a};
    EXPECT_TRUE(ArrayExtension::checkExist(items, &a));
    EXPECT_FALSE(ArrayExtension::checkExist(items, &twin));  // equal value, another object
    EXPECT_EQ(ArrayExtension::findIndex(items, &a), 0);
    EXPECT_EQ(ArrayExtension::findIndex(items, &twin), -1);

    const std::vector<std::string> names{"x", "y"};
    EXPECT_EQ(ArrayExtension::findIndex(names, "y"), 1);
    // An absent text gives 0, the same index as a match on "x", so a caller must use checkExist to
    // tell the two apart.
    EXPECT_EQ(ArrayExtension::findIndex(names, std::string("z")), 0);
    // Texts are there or not, like any other element.
    EXPECT_TRUE(ArrayExtension::checkExist(names, std::string("y")));
    EXPECT_FALSE(ArrayExtension::checkExist(names, std::string("z")));
    EXPECT_FALSE(ArrayExtension::checkExist(std::vector<std::string>{}, std::string("x")));
}

TEST(ArrayExtension, ClosestTo) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case {
        std::vector<int> values;
        int target;
        int expected;
    };
    // On a tie the earlier value wins: 3 and 7 are both 2 away from 5. An empty list gives Max.
    // The last two cases have distances too large for an int: Min is 2^31 away from 0 but Max only
    // 2^31 - 1, so Max is closer.
    const Case cases[] = {
        {{3, 7}, 5, 3}, {{7, 3}, 5, 7}, {{1, 9, 6}, 5, 6}, {{}, 5, Max}, {{Min}, Max, Min}, {{Min, Max}, 0, Max},
    };
    for (const Case& c : cases) EXPECT_EQ(ArrayExtension::ClosestTo(c.values, c.target), c.expected) << c.target;
}

}  // namespace
