// The screen's size belongs to its world: a new world starts at the default size whatever the
// last one was set to.

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class ScreenTest : public testing_support::WorldTest {};

TEST_F(ScreenTest, TheSizeIsTheWorldsOwnAndANewWorldStartsAtTheDefault) {
    EXPECT_EQ(Screen::width(), Screen::DefaultWidth);
    Screen::setResolution(800, 1200);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 1200);
    Screen::setResolution(0, -5);  // clamped to one pixel
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    for (int round = 0; round < 3; ++round) {
        resetWorld();
        EXPECT_EQ(Screen::width(), Screen::DefaultWidth) << round;
        EXPECT_EQ(Screen::height(), Screen::DefaultHeight) << round;
        Screen::setResolution(640 + round, 480);
        EXPECT_EQ(Screen::width(), 640 + round);
    }
}

}  // namespace
