#pragma once
// A timeline of tweens and callbacks played as one tween. append puts a tween after
// everything so far; join runs it together with the last appended one (same start);
// insert places it at a time; intervals add waiting time; callbacks run when the timeline
// passes their time (a callback at time 0 runs at the first step). Nested tweens follow the
// sequence's clock and phase, not their own, and cannot be driven on their own any more.
// A sequence loops by restarting: every nested tween goes back to its start value and every
// callback runs again. The ease of a sequence bends its whole timeline (default linear).

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence();

    Sequence& append(Tween& tween);
    Sequence& join(Tween& tween);
    Sequence& insert(float at, Tween& tween);
    Sequence& appendInterval(float seconds);
    // Moves everything already in the sequence later by `seconds`.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float at, std::function<void()> callback);

    bool hasTarget(ObjectId object) const override;

protected:
    void apply(float t, int loop) override;
    bool lost() const override;
    void rewind() override;

private:
    struct Entry {
        double at = 0.0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void add(Entry entry);
    Tween& adopt(Tween& tween);

    std::vector<Entry> entries_;
    double end_ = 0.0;
    double lastStart_ = 0.0;
};

}  // namespace engine
