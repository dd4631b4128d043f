#pragma once
// Finds the combat node and the projectile on its own object once and keeps them.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CombatNode;
class Projectile;

class ImpactNodeComponent : public engine::Component {
public:
    engine::Ref<::Projectile> _projectile;
    engine::Ref<::CombatNode> _impact;

    // Null when the object has none.
    ::CombatNode* ImpactNode();
    ::Projectile* projectile();

    static void describe(engine::FieldList<ImpactNodeComponent>& f);
};
