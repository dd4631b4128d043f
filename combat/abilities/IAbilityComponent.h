#pragma once
// An extra part of an ability item, set up on every ability object built from it (find
// targets, rotate toward them, create a sub-ability...).

class AbilityController;

class IAbilityComponent {
public:
    virtual ~IAbilityComponent() = default;
    virtual void SetUp(AbilityController* ability) = 0;
};
