#pragma once
// What the animation steps act on, found from the step's node and player.

#include "engine/animation/Animator.h"

class CombatNode;
class GameAction;
class IAnimator;

class ActionTargets {
public:
    // The weapon model's animator: the first active animator on or under the parent of the
    // attachment point (NodeObject) on or above the node's original root.
    static engine::Animator* WeaponAnimator(CombatNode* node);
    // The first active animator on or under the graphic of the ability on the node's original
    // root.
    static engine::Animator* GraphicAnimator(CombatNode* node);
    // The owner fighter's animator; null without one.
    static IAnimator* OwnerAnimator(GameAction& step);
};
