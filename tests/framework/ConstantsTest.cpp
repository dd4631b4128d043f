/*
 * Checks that CheckInternet follows the replaceable reachability function, counts carrier and
 * local networks alike as online, and answers false when no function is set.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/Constants.h"

namespace {

TEST(Constants, InternetIsWhatTheDeviceReportsAndNoneHeadless) {
    using R = Constants::NetworkReachability;
    Constants::reachability = nullptr;
    EXPECT_FALSE(Constants::CheckInternet());
    for (R r : {R::ReachableViaCarrierDataNetwork, R::ReachableViaLocalAreaNetwork}) {
        Constants::reachability = [r] { return r; };
        EXPECT_TRUE(Constants::CheckInternet());
    }
    Constants::reachability = [] { return R::NotReachable; };
    EXPECT_FALSE(Constants::CheckInternet());
    // The function is shared state, so it is cleared for whatever test runs next.
    Constants::reachability = nullptr;
}

}  // namespace
