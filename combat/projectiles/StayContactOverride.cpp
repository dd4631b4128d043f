/*
 * Swaps a node's collision settings pointer for a wrapper and back, leaving the shared settings
 * themselves unwritten.
 */
#include "combat/projectiles/StayContactOverride.h"

#include "combat/nodes/ImpactBehavior.h"

void StayContactOverride::Apply(ImpactBehavior& node) {
    // Wrapping twice would take two Remove calls to undo.
    if (dynamic_cast<StayContactOverride*>(node.collisionConfigure.get())) return;
    node.collisionConfigure = std::make_shared<StayContactOverride>(node.collisionConfigure);
}

void StayContactOverride::Remove(ImpactBehavior& node) {
    if (auto* own = dynamic_cast<StayContactOverride*>(node.collisionConfigure.get()))
        node.collisionConfigure = own->Shared();
}
