/*
 * Takes an instance from a pool, places and scales it, then rebuilds its start colour and speeds
 * from the template and restarts it. The template is the reference because the instance may still
 * carry values from an earlier play: multiplying its own speeds would compound from one spawn to
 * the next. Placement goes parent first, then world position, then local offset, and each step
 * relies on the one before.
 */
#include "combat/actions/InstantiateParticlePool.h"

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "data/stats/StatHolder.h"
#include "engine/data/JsonCodec.h"
#include "engine/data/Kinds.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/PoolExtension.h"

namespace {

// The main module configured on the template's root particle system; defaults without one.
engine::MainModule TemplateMain(const engine::ObjectTemplate& prefab) {
    engine::MainModule main;
    const engine::KindInfo* kind = engine::Kinds::of<engine::ParticleSystem>();
    // Reads the fields stored in the template and not a live component, so no earlier spawn can
    // have altered them. Only the root's components are searched; a particle system on a child is
    // not found.
    for (const engine::TemplateComponent& component : prefab.root().components)
        if (component.kind == kind && component.fields.contains("main")) {
            engine::DecodeContext context;
            context.quiet = true;
            engine::fromJson(component.fields.at("main"), main, context);
            break;
        }
    return main;
}

}  // namespace

void InstantiateParticlePool::CustomPlayFeedback(const engine::Vector3& position, float) {
    const engine::ObjectTemplate* prefab = particleTemplate.GetObjet(BlackBoard());
    if (!prefab) return;
    engine::SceneObject* p = PoolExtension::SpawnFromPool(
        prefab, RPG::Scripts::Core::RPGUltis::Constant::GetPoolNameFromEnum(poolSpawn), 1, nullptr);
    if (!p) return;

    engine::FeedbackPlayer* player = Owner();
    engine::Transform* parent = nullptr;
    // LOCAL is the player's transform here and OWNER the fighter, whereas in
    // InstantAndTriggerAbility LOCAL is the node and OWNER the player. A missing player or fighter
    // leaves parent null, which means the scene root.
    switch (parentSpace) {
        case CombatSpace::WORLD: break;
        case CombatSpace::LOCAL: parent = player ? &player->transform() : nullptr; break;
        case CombatSpace::OWNER: {
            Character* owner = OwnerCharacter();
            parent = owner ? &owner->transform() : nullptr;
            break;
        }
        case CombatSpace::TARGET: {
            Character* target = Target();
            parent = target ? &target->transform() : nullptr;
            break;
        }
    }
    engine::Transform& placed = p->transform();
    placed.setParent(parent, true);
    placed.position(position);
    // The offset is in the parent's space: under an unrotated parent scaled by 2, an offset of 1
    // on x moves the effect 2 world units.
    placed.localPosition(placed.localPosition() + offset);

    const engine::Vector3 base = player ? player->transform().localScale() : engine::Vector3::one();
    // Without a node the factor stays 1 and `scale` is not evaluated; with a node but no owner it
    // is evaluated without stats.
    float factor = 1;
    if (::CombatNode* node = CombatNode()) {
        Character* owner = node->CharacterOwner();
        factor = static_cast<float>(scale.GetValue(owner ? owner->StatHolder() : nullptr));
    }
    // Assigned, not multiplied into the old scale, so reuse cannot build it up: a player scale of
    // 2 with a factor of 1.5 gives 3 on every spawn.
    placed.localScale(base * factor);
    if (syncRotation && player) placed.rotation(player->transform().rotation());

    engine::ParticleSystem* particles = p->getComponent<engine::ParticleSystem>();
    if (!particles) return;
    // Stopped before the main module changes and played again afterwards, so the new run begins
    // with the new colour and speeds.
    particles->stop();
    const engine::MainModule original = TemplateMain(*prefab);
    if (randomColor) {
        particles->main.startColor.mode = engine::MinMaxGradientMode::RandomColor;
        particles->main.startColor.gradient = gradientRandom;
    } else {
        // Assigned whole, which undoes both the mode and the gradient that a random-colour play
        // left on the instance.
        particles->main.startColor = original.startColor;
    }
    engine::MinMaxCurve& startSpeed = particles->main.startSpeed;
    // All three numbers are scaled, whichever of them the curve uses: a template range of 2 to 4
    // with speed 1.5 becomes 3 to 6.
    startSpeed.constant = original.startSpeed.constant * speed;
    startSpeed.constantMin = original.startSpeed.constantMin * speed;
    startSpeed.constantMax = original.startSpeed.constantMax * speed;
    particles->play();
}

// Copies the same members that describe() lists; a new setting left out here would not reach a
// clone through this copy.
void InstantiateParticlePool::DeepCopy(InstantiateParticlePool& instance) {
    instance.poolSpawn = poolSpawn;
    instance.particleTemplate = particleTemplate;
    instance.scale = scale;
    instance.parentSpace = parentSpace;
    instance.offset = offset;
    instance.syncRotation = syncRotation;
    instance.randomColor = randomColor;
    instance.gradientRandom = gradientRandom;
    instance.speed = speed;
}

void InstantiateParticlePool::describe(engine::FieldList<InstantiateParticlePool>& f) {
    f.base<GameAction>();
    f.field("poolSpawn", &InstantiateParticlePool::poolSpawn);
    f.field("particleTemplate", &InstantiateParticlePool::particleTemplate);
    f.field("scale", &InstantiateParticlePool::scale);
    f.field("parentSpace", &InstantiateParticlePool::parentSpace);
    f.field("offset", &InstantiateParticlePool::offset);
    f.field("syncRotation", &InstantiateParticlePool::syncRotation);
    f.field("randomColor", &InstantiateParticlePool::randomColor);
    f.field("gradientRandom", &InstantiateParticlePool::gradientRandom);
    f.field("speed", &InstantiateParticlePool::speed);
}

ENGINE_KIND(InstantiateParticlePool);
