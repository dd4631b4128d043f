/*
 * Registers the enemy kind, whose fields are all CharacterItem's.
 */
#include "battle/EnemyItem.h"

#include "engine/data/Kinds.h"

namespace Trovek {

void EnemyItem::describe(engine::FieldList<EnemyItem>& f) { f.base<CharacterItem>(); }

}  // namespace Trovek

ENGINE_KIND(Trovek::EnemyItem);
