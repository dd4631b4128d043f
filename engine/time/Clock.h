#pragma once
// Clocks the game reads besides frame time: the device's local date and time, and a
// monotonic wall clock for real-time delays. Tests install the manual ones and drive them.

#include <chrono>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine {

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual DateTime now() const = 0;          // local time
    virtual TimeSpan utcOffset() const = 0;    // local minus UTC
    DateTime utcNow() const { return now().toUtc(utcOffset()); }
};

class SystemDeviceClock final : public DeviceClock {
public:
    DateTime now() const override;
    TimeSpan utcOffset() const override;
};

class ManualDeviceClock final : public DeviceClock {
public:
    explicit ManualDeviceClock(DateTime start = DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local),
                               TimeSpan offset = TimeSpan::zero())
        : now_(start), offset_(offset) {}
    DateTime now() const override { return now_; }
    TimeSpan utcOffset() const override { return offset_; }
    void set(DateTime value) { now_ = value; }
    void advance(TimeSpan by) { now_ = now_.add(by); }
    void setUtcOffset(TimeSpan offset) { offset_ = offset; }

private:
    DateTime now_;
    TimeSpan offset_;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::chrono::nanoseconds now() const = 0;  // monotonic, arbitrary origin
};

class SteadyWallClock final : public WallClock {
public:
    std::chrono::nanoseconds now() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }
};

class ManualWallClock final : public WallClock {
public:
    std::chrono::nanoseconds now() const override { return now_; }
    void advance(std::chrono::nanoseconds by) { now_ += by; }

private:
    std::chrono::nanoseconds now_{0};
};

}  // namespace engine
