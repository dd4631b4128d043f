#pragma once
// Steps every enabled emitter of the world in the particle phase, in creation order, and
// hands out particle ids (unique within the world, never reused, counting from 1).

#include <cstdint>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class ParticleSystem;

class ParticleWorld final : public WorldSystem {
public:
    static ParticleWorld& instance() { return World::current().system<ParticleWorld>(); }

    void onPhase(FramePhase phase) override;
    // Steps every enabled emitter once by the frame's time.
    void step();

    int nextParticleId() { return ++lastId_; }
    size_t emitterCount() const { return systems_.size(); }
    // The enabled emitters, by creation order.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);

private:
    std::vector<ParticleSystem*> systems_;  // by creation order
    std::vector<Ref<ParticleSystem>> scratch_;  // the step's handles, kept for the next frame
    int lastId_ = 0;
};

}  // namespace engine
