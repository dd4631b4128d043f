#pragma once
// Set-up step of most enemy kinds: gives the enemy its simple brain (AIEnemySimple) with
// these settings. `skillTrigger` lists the indexes of the abilities to fire, empty for all;
// the brain keeps at most 10.

#include <vector>

#include "combat/fighter/CharacterBaseComponent.h"
#include "data/stats/RPGValue.h"

class AI_EnemySimple : public CharacterBaseComponent {
public:
    RPGValue stopDistance;
    RPGValue attackCoolDown;
    RPGValue damage;
    std::vector<int> skillTrigger;

    // Gets or adds the brain, copies the three values and replaces its indexes by these.
    void SetUp(engine::SceneObject& object) override;

    static void describe(engine::FieldList<AI_EnemySimple>& f);
};
