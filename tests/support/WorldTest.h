#pragma once
// Base fixture: every test gets a fresh world with manual clocks, a seeded and empty
// random script and a log capture. Frames are stepped with explicit real deltas; the
// manual wall clock advances with them.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& world() { return engine::World::current(); }
    // A new world, as a new process starts one: fresh manual clocks, the same log capture.
    void resetWorld();

    // One frame of `realDelta` seconds (scaled by the time scale for game time).
    void step(float realDelta = 1.0f / 60.0f);
    void stepFrames(int frames, float realDelta = 1.0f / 60.0f);
    // Frames of `realDelta` until `seconds` of real time have passed.
    void stepSeconds(float seconds, float realDelta = 1.0f / 60.0f);

    engine::ManualDeviceClock& deviceClock() { return *deviceClock_; }
    engine::ManualWallClock& wallClock() { return *wallClock_; }
    // Moves the wall clock without running a frame.
    void advanceWall(std::chrono::nanoseconds by) { wallClock_->advance(by); }

    engine::LogCapture& log() { return *log_; }

private:
    engine::ManualDeviceClock* deviceClock_ = nullptr;
    engine::ManualWallClock* wallClock_ = nullptr;
    std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace testing_support
