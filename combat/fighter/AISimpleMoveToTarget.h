#pragma once
// Set-up step kept for authored enemy kinds: its settings are carried and its set-up does
// nothing.

#include "combat/fighter/CharacterBaseComponent.h"
#include "data/stats/RPGValue.h"

class AISimpleMoveToTarget : public CharacterBaseComponent {
public:
    bool attack = false;
    RPGValue cooldown;
    RPGValue distanceCheck;
    bool stayOnDistance = false;

    void SetUp(engine::SceneObject&) override {}

    static void describe(engine::FieldList<AISimpleMoveToTarget>& f);
};
