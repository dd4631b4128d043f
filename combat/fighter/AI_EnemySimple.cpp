/*
 * Copies authored settings into the brain component that runs the enemy, so the step itself has no
 * part in the frame-by-frame behaviour.
 */
#include "combat/fighter/AI_EnemySimple.h"

#include "combat/fighter/AIEnemySimple.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void AI_EnemySimple::SetUp(engine::SceneObject& object) {
    AIEnemySimple* brain = object.getComponent<AIEnemySimple>();
    // An object that already has a brain keeps it, so repeating the set-up reconfigures it instead
    // of adding a second one.
    if (!brain) brain = &object.addComponent<AIEnemySimple>();
    brain->stopDistance = stopDistance;
    brain->attackCoolDown = attackCoolDown;
    brain->damage = damage;
    // Cleared first because Add appends, and indexes from an earlier set-up would still fire.
    brain->skillTrigger.Clear();
    for (int index : skillTrigger) brain->skillTrigger.Add(index);
}

void AI_EnemySimple::describe(engine::FieldList<AI_EnemySimple>& f) {
    f.base<CharacterBaseComponent>();
    f.field("stopDistance", &AI_EnemySimple::stopDistance);
    f.field("attackCoolDown", &AI_EnemySimple::attackCoolDown);
    f.field("damage", &AI_EnemySimple::damage);
    f.field("skillTrigger", &AI_EnemySimple::skillTrigger);
}

ENGINE_KIND(AI_EnemySimple);
