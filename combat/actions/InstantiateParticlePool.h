#pragma once
// Action step: spawns a pooled particle effect (from the shared pool), parents it by
// parentSpace keeping its world placement, puts it at the play position moved by `offset`,
// scales it by the player's local scale times `scale` (evaluated on the node owner's stats),
// optionally takes the player's rotation, then restarts it with the template's start colour
// (or a random colour over gradientRandom) and the template's start speeds times `speed`, so
// a reused instance never keeps what an earlier spawn did to it. Without a template nothing
// spawns.

#include "combat/actions/ActionEnums.h"
#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"
#include "combat/nodes/RPGUltis.h"
#include "data/stats/RPGValue.h"
#include "engine/math/Gradient.h"
#include "framework/RPG_AssetSelector.h"

class InstantiateParticlePool : public GameActionOf<InstantiateParticlePool> {
public:
    using PoolEnum = RPG::Scripts::Core::RPGUltis::Constant::PoolEnum;

    PoolEnum poolSpawn = PoolEnum::POOL_VFX;
    RPG_AssetSelector particleTemplate;
    RPGValue scale{1};
    CombatSpace parentSpace = CombatSpace::WORLD;
    engine::Vector3 offset{};
    bool syncRotation = false;
    bool randomColor = false;
    engine::Gradient gradientRandom;
    float speed = 1;

    void Initialization(engine::FeedbackPlayer& owner, int index) override { GameAction::Initialization(owner, index); }
    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(InstantiateParticlePool& instance) override;

    static void describe(engine::FieldList<InstantiateParticlePool>& f);
};
