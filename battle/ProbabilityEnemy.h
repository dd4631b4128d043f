#pragma once
// The weighted table a spawn loop picks its enemies from.

#include <string>

#include "battle/EnemySelector.h"
#include "engine/data/Fields.h"
#include "framework/Probability.h"

namespace Trovek {

struct ProbabilityEnemyElement : ProbabilityElement<EnemySelector> {
    using ProbabilityElement<EnemySelector>::ProbabilityElement;

    static void describe(engine::FieldList<ProbabilityEnemyElement>& f);
};

class ProbabilityEnemy : public Probability<ProbabilityEnemyElement, EnemySelector> {
public:
    ProbabilityEnemy() = default;
    // A table of one enemy, weight 1.
    ProbabilityEnemy(std::string characterID, int level);

    static void describe(engine::FieldList<ProbabilityEnemy>& f);
};

}  // namespace Trovek
