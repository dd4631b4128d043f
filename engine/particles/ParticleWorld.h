#pragma once
// Steps every enabled emitter of the world in the particle phase, in creation order, and
// hands out particle ids (unique within the world, never reused, counting from 1).
//
// A stopped, empty emitter with nothing for its dispatcher to do (ParticleSystem::restsIdle)
// leaves the list of stepped emitters until it is given work: played, asked to emit, stepped
// by hand, or any dispatcher changed (listeners, triggers, attachments, one coming or going).
// Woken during a step, it is stepped at its turn if that is yet to come, as if it had stayed.

#include <cstdint>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class ParticleSystem;

class ParticleWorld final : public WorldSystem {
public:
    static ParticleWorld& instance() { return World::current().system<ParticleWorld>(); }

    void onPhase(FramePhase phase) override;
    uint32_t framePhases() const override { return phaseBit(FramePhase::Particles); }
    // Steps every enabled emitter once by the frame's time.
    void step();

    int nextParticleId() { return ++lastId_; }
    size_t emitterCount() const { return systems_.size(); }
    // The enabled emitters stepped at each frame (the resting ones hold no particles), by
    // creation order.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    // Back to the stepped emitters (the emitter is resting).
    void wake(ParticleSystem& system);

private:
    struct Turn {
        Ref<ParticleSystem> system;
        uint64_t order = 0;
    };
    void rest(ParticleSystem& system);
    void wakeIfDispatchersChanged();
    void wakeResting();

    std::vector<ParticleSystem*> systems_;  // by creation order
    std::vector<ParticleSystem*> resting_;
    std::vector<Turn> scratch_;  // the step's handles, kept for the next frame
    // The running step's turns and the one being taken (a step run from a handler has its own).
    std::vector<Turn>* turns_ = nullptr;
    size_t turn_ = 0;
    uint64_t dispatcherChangesSeen_ = 0;
    int lastId_ = 0;
};

}  // namespace engine
