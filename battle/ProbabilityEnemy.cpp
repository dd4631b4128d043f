/*
 * Lists the serialized fields of the weighted enemy table and builds the table that holds a single
 * enemy.
 */
#include "battle/ProbabilityEnemy.h"

namespace Trovek {

void EnemySelector::describe(engine::FieldList<EnemySelector>& f) {
    f.field("characterID", &EnemySelector::characterID);
    f.field("level", &EnemySelector::level);
}

void ProbabilityEnemyElement::describe(engine::FieldList<ProbabilityEnemyElement>& f) {
    f.field("value", &ProbabilityEnemyElement::value);
    f.field("weight", &ProbabilityEnemyElement::weight);
}

// With one element of weight 1 there is nothing else to pick, so a spawn loop can use a fixed
// enemy through the same table type.
ProbabilityEnemy::ProbabilityEnemy(std::string characterID, int level) {
    elements.emplace_back(EnemySelector{std::move(characterID), level}, 1);
}

void ProbabilityEnemy::describe(engine::FieldList<ProbabilityEnemy>& f) { f.field("elements", &ProbabilityEnemy::elements); }

}  // namespace Trovek
