#pragma once
// Drives every running tween of the world: game-time and real-time tweens in the per-frame
// phase (after the per-frame steps), late tweens in the late phase. Finished and killed
// tweens are dropped. Kill and complete by target or id reach every tween (and every
// sequence holding a tween) of that target; tweens are filed by the objects they belong to,
// so that costs only the target's own tweens.

#include <memory>
#include <unordered_map>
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
        ref.system_ = this;
        ref.serial_ = ++serial_;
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
    uint32_t framePhases() const override { return phaseBit(FramePhase::Update) | phaseBit(FramePhase::LateUpdate); }

    TweenSystem() = default;
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

private:
    friend class Tween;
    static uint64_t keyOf(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
    void file(Tween& tween, ObjectId key);
    void unfile(Tween& tween);
    template <class F> int each(F&& match, bool completeFirst, bool killAfter);
    template <class F> int eachOf(ObjectId key, F&& match, bool completeFirst, bool killAfter);
    template <class F> int visit(std::vector<std::shared_ptr<Tween>>& found, F&& match, bool completeFirst, bool killAfter);
    void tick(TweenUpdate phase);
    void compact();
    std::vector<std::shared_ptr<Tween>> tweens_;
    // Tweens of the list by the objects they are filed under (Tween::keys_).
    std::unordered_map<uint64_t, std::vector<Tween*>> byKey_;
    uint64_t serial_ = 0;
    int iterating_ = 0;
};

}  // namespace engine
