#pragma once
// A custom trigger condition of dispatcher events: fires once a particle has travelled
// `distanceCheck` units since its birth; with `singleTrigger` only the first time, without
// it on every evaluation afterwards. Its two operations are bound in emitter templates.
// The per-particle record is kept under the name of this component's scene object.

#include <memory>

#include "engine/particles/ParticleClientData.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class FieldList;
}

class CT_TravelDistance : public engine::Component {
public:
    struct ParticleData final : engine::ParticleClientData {
        const CT_TravelDistance* key = nullptr;  // the condition that made the record
        float distance = 0;
        bool trigger = false;
    };

    std::shared_ptr<ParticleData> workParticleData;
    bool singleTrigger = false;
    float distanceCheck = 0;

    void InitParticle(const engine::ParticleEventInfo& birth);
    void EvaluateTrigger(engine::ParticleTriggerInfo& info);

    static void describe(engine::FieldList<CT_TravelDistance>& f);
};
