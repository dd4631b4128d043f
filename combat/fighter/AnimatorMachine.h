#pragma once
// The one animator abstraction of fighter models: forwards to the platform animator of the
// model. Every operation is safe without an animator (or once it is gone): setters do
// nothing, getters read false or 0, HasParameter is false.
//
// SetNewAnimator carries the bool parameters over to the new animator by name: a bool of the
// new animator takes the value of the old parameter of that name (false when that one was not
// a bool); bools the old animator did not have keep their defaults.

#include <string_view>

#include "combat/fighter/IAnimator.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"

class AnimatorMachine : public IAnimator {
public:
    engine::Ref<engine::Animator> _animator;

    AnimatorMachine() = default;
    explicit AnimatorMachine(engine::Animator* animator) : _animator(animator) {}

    // False without a controller; otherwise whether any parameter has exactly that name.
    bool HasParameter(std::string_view name) const override;
    // Resets every trigger parameter.
    void ClearTrigger() override;
    void SetTrigger(std::string_view name) override;
    void SetFloat(std::string_view name, float value) override;
    void SetBool(std::string_view name, bool value) override;
    float GetFloat(std::string_view name) const override;
    int GetInteger(std::string_view name) const override;
    void SetInteger(std::string_view name, int value) override;
    bool GetBool(std::string_view name) const override;
    void SetTrigger(int hash) override;
    void SetFloat(int hash, float value) override;
    void SetBool(int hash, bool value) override;
    float GetFloat(int hash) const override;
    bool GetBool(int hash) const override;
    // Plays the state at once on the first layer that has it.
    void PlayAnim(std::string_view name, float normalizedTime) override;
    void SetNewAnimator(engine::SceneObject& object) override;
    void Init() override {}
};
