#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/FramePacer.h"

using namespace engine;

namespace {

TEST(FramePacerTest, SleepsWhatIsLeftOfEachFrameAndNeverRushesAfterALateOne) {
    std::vector<double> slept;
    FramePacer pacer(50.0, [&](double s) { slept.push_back(s); });  // 20 ms frames
    struct Step {
        double now;    // when the frame's work ended
        double sleep;  // what the pacer sleeps
    } steps[] = {
        {1.000, 0.000},  // the first frame starts the beat
        {1.005, 0.015},  // quick frame: sleeps to 1.020
        {1.030, 0.010},  // overslept a little: the beat holds (ends at 1.040)
        {1.100, 0.000},  // late: no sleep, and the next frame gets a whole frame
        {1.110, 0.010},
    };
    for (const Step& s : steps) EXPECT_NEAR(pacer.endFrame(s.now), s.sleep, 1e-9) << s.now;
    EXPECT_EQ(slept.size(), 3u);

    pacer.framesPerSecond(0);  // unpaced
    EXPECT_EQ(pacer.endFrame(2.0), 0.0);
    EXPECT_EQ(pacer.endFrame(2.001), 0.0);
    EXPECT_EQ(slept.size(), 3u);
}

}  // namespace
