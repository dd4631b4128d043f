/*
 * Copies the configured threshold onto the fighter at set-up, adding a Character component first
 * when the object has none.
 */
#include "combat/nodes/BlockEffect.h"

#include "combat/fighter/Character.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void BlockEffect::SetUp(engine::SceneObject& object) { object.getOrAddComponent<Character>().BockEffect = blockEffect; }

void BlockEffect::describe(engine::FieldList<BlockEffect>& f) {
    f.base<CharacterBaseComponent>();
    f.field("blockEffect", &BlockEffect::blockEffect);
}

ENGINE_KIND(BlockEffect);
