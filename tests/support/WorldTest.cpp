/*
 * Runs each test on time that moves only when the test steps it. Every step advances the wall
 * clock first and then the world, so code in the frame sees the new time.
 */
#include "support/WorldTest.h"

#include <cmath>

namespace testing_support {

void WorldTest::SetUp() {
    log_ = std::make_unique<engine::LogCapture>();
    resetWorld();
    engine::Random::seed(12345);
    engine::Random::clearScript();
}

void WorldTest::resetWorld() {
    engine::World::reset();
    auto device = std::make_unique<engine::ManualDeviceClock>();
    auto wall = std::make_unique<engine::ManualWallClock>();
    // The world takes ownership of both clocks, so the plain pointers are kept before the move.
    // They are valid only until the world is replaced or shut down.
    deviceClock_ = device.get();
    wallClock_ = wall.get();
    world().setDeviceClock(std::move(device));
    world().setWallClock(std::move(wall));
}

void WorldTest::TearDown() {
    engine::World::shutdown();
    engine::Random::clearScript();
    log_.reset();
}

void WorldTest::step(float realDelta) {
    wallClock_->advance(std::chrono::nanoseconds(static_cast<long long>(std::llround(double(realDelta) * 1e9))));
    world().step(realDelta);
}

void WorldTest::stepFrames(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i) step(realDelta);
}

void WorldTest::stepSeconds(float seconds, float realDelta) {
    const double end = world().time().unscaledTime + seconds - 1e-6;
    while (world().time().unscaledTime < end) step(realDelta);
}

}  // namespace testing_support
