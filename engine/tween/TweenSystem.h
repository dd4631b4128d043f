#pragma once
// Drives every running tween of the world: game-time and real-time tweens in the per-frame
// phase (after the per-frame steps), late tweens in the late phase. Finished and killed
// tweens are dropped. Kill and complete by target or id reach every tween (and every
// sequence holding a tween) of that target.

#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem final : public WorldSystem {
public:
    static TweenSystem& get() { return World::current().system<TweenSystem>(); }

    template <class T, class... Args>
    T& make(Args&&... args) {
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *t;
        tweens_.push_back(std::move(t));
        return ref;
    }

    // Number of tweens not yet finished or killed (those inside sequences not counted).
    int activeCount() const;
    int kill(ObjectId targetOrId, bool complete = false);
    int kill(const TweenId& id, bool complete = false);
    int complete(ObjectId targetOrId);
    int complete(const TweenId& id);
    void killAll(bool complete = false);
    bool isTweening(ObjectId targetOrId) const;

    void onPhase(FramePhase phase) override;

private:
    template <class F> int each(F&& match, bool completeFirst, bool killAfter);
    void tick(TweenUpdate phase);
    void compact();
    std::vector<std::shared_ptr<Tween>> tweens_;
    int iterating_ = 0;
};

}  // namespace engine
