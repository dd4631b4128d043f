#pragma once
// Delayed calls of a component by name, on game time, real time or the wall clock. A call
// runs in a frame after the one that scheduled it, once its clock reached the due time;
// calls of a destroyed component are dropped.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class DelayedCalls {
public:
    void schedule(Component& owner, std::string name, float delay, std::function<void()> call, TimeBase base);
    void cancel(ObjectId owner, std::string_view name);
    void cancelAll(ObjectId owner);
    bool pending(ObjectId owner, std::string_view name) const;
    size_t count() const;

    void runDue();  // frame phase

private:
    struct Call {
        ObjectId owner;
        std::string name;
        TimeBase base;
        double due;
        int frame;
        uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };
    static double clockNow(TimeBase base);
    std::vector<Call> calls_;
    std::vector<Call> running_;  // the due batch while it runs, so it can still be cancelled
    uint64_t order_ = 0;
};

}  // namespace engine
