#pragma once
// Draws the particles of the emitter on its object to a target and reports each arrival:
// the fly-in of rewards to their counters.
//
// Every frame, in its per-frame step (before the emitter's own step in the particle phase):
// each live particle whose age after this frame's emitter step reaches `delay` is pulled.
// A pulled particle loses its velocity and moves towards the target so that, at the pace
// of the emitter's clock (its time base and simulation speed), it arrives `duration`
// seconds after its pull began; the target is aimed at where it stands now, so a moving
// target is followed. On arrival the particle is put on the target and ended (it dies in
// this frame's particle step, with its death event), and onAttracted is raised once for it.
// A particle whose lifetime ends before delay + duration never arrives and is not reported.
//
// With a UIParticle renderer on the object, the position it draws (scaled around the
// emitter) is what reaches the target; a renderer scale of 0 draws nothing that could
// arrive, so nothing is pulled. Nothing is pulled without a target, without an enabled
// emitter, or while the emitter's clock stands still (time scale 0 on game time).
// Gravity still acts on a pulled particle within a step; the next step corrects it.

#include <vector>

#include "engine/core/Signal.h"
#include "engine/particles/Particle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

template <class T>
class FieldList;

// Configured: target, delay, duration (kind "UIParticleAttractor").
class UIParticleAttractor : public Component {
public:
    Ref<Transform> target;
    float delay = 0.0f;     // seconds of a particle's age before its pull starts
    float duration = 0.5f;  // seconds from the start of a pull to the arrival
    // Once per arriving particle, after the frame's pull has been written back.
    Signal<> onAttracted;

    // Arrivals since the component was made.
    int attractedCount() const { return attracted_; }

    void onUpdate() override;

    static void describe(FieldList<UIParticleAttractor>& f);

private:
    std::vector<Particle> buffer_;
    int attracted_ = 0;
};

}  // namespace engine
