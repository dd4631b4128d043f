#pragma once
// The database item of an enemy kind: a fighter kind with nothing of its own.

#include "combat/fighter/CharacterItem.h"

namespace Trovek {

class EnemyItem : public CharacterItem {
public:
    static void describe(engine::FieldList<EnemyItem>& f);
};

}  // namespace Trovek
