// Multicast value hooks: every handler sees the first value, the handler added last decides,
// and removals during a call disturb nobody.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ValueHook.h"

namespace {

TEST(ValueHookTest, EveryHandlerSeesTheFirstValueAndTheLastAddedDecides) {
    engine::ValueHook<double, double> hook;
    EXPECT_FALSE(hook.invoke(5.0).has_value());
    EXPECT_DOUBLE_EQ(hook.valueOr(7.0, 5.0), 7.0);
    std::vector<double> seen;
    hook.add([&](double v) {
        seen.push_back(v);
        return v * 1.5;
    });
    hook.add([&](double v) {
        seen.push_back(v);
        return v * 2;
    });
    EXPECT_DOUBLE_EQ(*hook.invoke(10.0), 20.0);  // not 30: values do not chain
    EXPECT_EQ(seen, (std::vector<double>{10.0, 10.0}));
}

TEST(ValueHookTest, AHandlerRemovingItselfDuringACallLeavesTheOthersRunning) {
    engine::ValueHook<int, int> hook;
    std::vector<int> calls;
    engine::Connection first;
    first = hook.add([&](int v) {
        calls.push_back(1);
        hook.remove(first);
        return v + 1;
    });
    hook.add([&](int v) {
        calls.push_back(2);
        hook.add([](int) { return -1; });
        return v + 2;
    });
    EXPECT_EQ(*hook.invoke(0), 2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The removed one is gone; the one added during the call now runs last and decides.
    calls.clear();
    EXPECT_EQ(*hook.invoke(0), -1);
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(ValueHookTest, RemovingByOwnerAndAssigningReplaceOnlyWhatTheySay) {
    engine::ValueHook<int, int> hook;
    int a = 0, b = 0;
    hook.add([](int v) { return v + 1; }, &a);
    hook.add([](int v) { return v + 2; }, &b);
    hook.removeAll(&b);
    EXPECT_EQ(*hook.invoke(0), 1);
    hook = [](int v) { return v * 10; };
    EXPECT_EQ(hook.count(), 1u);
    EXPECT_EQ(*hook.invoke(3), 30);
    hook = nullptr;
    EXPECT_FALSE(hook);
}

}  // namespace
