/*
 * Measures a particle's path by adding up speed times frame time in a record made at its birth.
 * InitParticle() has to run first, since EvaluateTrigger() never fires for a particle without a
 * record.
 */
#include "combat/projectiles/CT_TravelDistance.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

ENGINE_KIND(CT_TravelDistance);

void CT_TravelDistance::InitParticle(const engine::ParticleEventInfo& birth) {
    workParticleData = std::make_shared<ParticleData>();
    workParticleData->key = this;
    birth.dispatcher->setClientData(birth.particleId, sceneObject().name(), workParticleData);
}

void CT_TravelDistance::EvaluateTrigger(engine::ParticleTriggerInfo& info) {
    info.doTrigger = false;
    auto* record = info.dispatcher->clientDataAt<ParticleData>(info.index, sceneObject().name());
    // Records are filed by scene object name, which two conditions could share; the key keeps one
    // from advancing the other's distance.
    if (!record || record->key != this) return;
    record->distance += engine::Time::deltaTime() * info.particle.speed();
    // The distance must exceed the limit: with a limit of 5, exactly 5 does not fire yet.
    if (record->distance > distanceCheck && (!singleTrigger || !record->trigger)) {
        record->trigger = true;
        info.doTrigger = true;
    }
}

void CT_TravelDistance::describe(engine::FieldList<CT_TravelDistance>& f) {
    f.field("singleTrigger", &CT_TravelDistance::singleTrigger);
    f.field("distanceCheck", &CT_TravelDistance::distanceCheck);
}
