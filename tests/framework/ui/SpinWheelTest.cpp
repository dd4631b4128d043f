// The spin wheel: slices drawn in proportion to their chances from the seeded generator, a
// spin started by its button that ends on the slice drawn and reports it once.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ui/SpinWheel.h"
#include "support/WorldTest.h"

namespace {

std::vector<SpinWheelSlice> slices(std::vector<int> chances) {
    std::vector<SpinWheelSlice> out;
    for (int c : chances) out.push_back(SpinWheelSlice{c});
    return out;
}

class SpinWheelTest : public testing_support::WorldTest {};

TEST_F(SpinWheelTest, SlicesAreDrawnInProportionToTheirChances) {
    // Draws in [0, total) walk the slices in order; a slice without chance is never hit.
    const auto table = slices({1, 3, 0, 6, -2});
    const struct {
        int draw, slice;
    } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 3}, {9, 3}};
    for (const auto& c : cases) {
        engine::Random::scriptInts({c.draw});
        EXPECT_EQ(SpinWheel::Draw(table), c.slice) << c.draw;
    }
    EXPECT_FALSE(SpinWheel::Draw(slices({0, -1})));
    EXPECT_FALSE(SpinWheel::Draw({}));

    engine::Random::seed(11);
    std::vector<int> counts(5, 0);
    constexpr int Spins = 20000;
    for (int i = 0; i < Spins; ++i) ++counts[static_cast<size_t>(*SpinWheel::Draw(table))];
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[4], 0);
    const double expected[] = {0.1, 0.3, 0, 0.6};
    for (int i : {0, 1, 3}) {
        const double share = static_cast<double>(counts[static_cast<size_t>(i)]) / Spins;
        // Five standard deviations of the share.
        const double spread = 5 * std::sqrt(expected[i] * (1 - expected[i]) / Spins);
        EXPECT_NEAR(share, expected[i], spread) << "slice " << i;
    }
}

TEST_F(SpinWheelTest, TheButtonSpinsOnceAndTheFinishReportsTheSliceDrawn) {
    engine::SceneObject& object = engine::SceneObject::create("Wheel");
    auto& button = engine::SceneObject::create("Start").addComponent<engine::Button>();
    object.setActive(false);  // configured first, as a content copy is
    auto& wheel = object.addComponent<SpinWheel>();
    wheel.startButton = &button;
    wheel.wheel = &object;
    wheel.spinDuration = 2;
    object.setActive(true);
    for (int chance : {5, 5, 5, 5}) wheel.AddSlice(chance);
    std::vector<int> finished;
    wheel.onFinish.add([&](int index) { finished.push_back(index); });
    step();

    engine::Random::scriptInts({12});  // slice 2
    button.press();
    ASSERT_TRUE(wheel.Spinning());
    EXPECT_EQ(wheel.Target(), 2);
    button.press();  // ignored while turning
    log().clear();
    stepSeconds(1.0f);
    EXPECT_TRUE(finished.empty()) << "the spin takes its time";
    stepSeconds(1.1f);
    ASSERT_EQ(finished, std::vector<int>{2});
    EXPECT_FALSE(wheel.Spinning());
    const float angle = std::fmod(object.transform().localEulerAngles().z + 720.0f, 360.0f);
    EXPECT_NEAR(angle, std::fmod(SpinWheel::StopAngle(2, 4) + 720.0f, 360.0f), 0.5f) << "the slice under the pointer";

    // Nothing to draw: no spin.
    wheel.ClearSlices();
    wheel.AddSlice(0);
    EXPECT_FALSE(wheel.StartSpin());
    log().clear();
    stepSeconds(3.0f);
    EXPECT_EQ(finished.size(), 1u);
}

}  // namespace
