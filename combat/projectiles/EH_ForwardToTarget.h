#pragma once
// Launches each new particle along the direction its projectile was given (the forward
// travel writes the target point as a direction). A particle whose projectile was never
// aimed keeps the velocity it was emitted with.

#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class FieldList;
}

class EH_ForwardToTarget : public engine::Component {
public:
    engine::Vector3 offset;

    void Birth(const engine::ParticleEventInfo& info);

    // Registers Birth with the dispatcher on this object.
    void onCreate() override;

    static void describe(engine::FieldList<EH_ForwardToTarget>& f);
};
