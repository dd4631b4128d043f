#pragma once
// The fly-in effect: an interface emitter (`ps`, drawn by a UIParticle, pulled by a
// UIParticleAttractor on the same object) whose particles home to `target`, an object of the
// effect that Play moves onto the destination.
//
//   Play(object, cb) / Play(position, cb)  target to the object's world position (or to the
//                     world position), play the emitter, keep cb as onHomingAction
//   SetIcon(sprite)   the sprite into slot 0 of the emitter's texture sheet
//   OnReachTarget()   runs onHomingAction; the attractor calls it once per arriving particle
// The effect wires itself to the attractor when created. When its object is switched off or
// destroyed (its lifetime ended) after a Play whose particles never arrived, onMissedAction
// runs once, so whoever waited for an arrival is released.

#include <functional>

#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class AttractorParticle : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::ParticleSystem> ps;
    std::function<void()> onHomingAction;
    std::function<void()> onMissedAction;

    void Play(engine::SceneObject& destination, std::function<void()> callback);
    void Play(const engine::Vector3& position, std::function<void()> callback);
    void SetIcon(engine::Sprite* sprite);
    void OnReachTarget();

    // Arrivals since the last Play.
    int reached() const { return reached_; }

    void onCreate() override;
    void onDisable() override;

    static void describe(engine::FieldList<AttractorParticle>& f);

private:
    void missed();

    bool playing_ = false;
    int reached_ = 0;
};
