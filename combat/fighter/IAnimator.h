#pragma once
// The animator of a fighter's model as the combat code sees it: named (or hashed) parameters,
// trigger reset, playing a state, and moving to another animator. Hashes are the platform
// animator's ids of parameter names (engine::Animator::stringToHash).

#include <string_view>

namespace engine {
class SceneObject;
}

class IAnimator {
public:
    virtual ~IAnimator() = default;

    virtual bool HasParameter(std::string_view name) const = 0;
    virtual void ClearTrigger() = 0;
    virtual void SetTrigger(std::string_view name) = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    virtual void SetBool(std::string_view name, bool value) = 0;
    virtual float GetFloat(std::string_view name) const = 0;
    virtual int GetInteger(std::string_view name) const = 0;
    virtual void SetInteger(std::string_view name, int value) = 0;
    virtual bool GetBool(std::string_view name) const = 0;
    virtual void SetTrigger(int hash) = 0;
    virtual void SetFloat(int hash, float value) = 0;
    virtual void SetBool(int hash, bool value) = 0;
    virtual float GetFloat(int hash) const = 0;
    virtual bool GetBool(int hash) const = 0;
    virtual void PlayAnim(std::string_view name, float normalizedTime) = 0;
    virtual void SetNewAnimator(engine::SceneObject& object) = 0;
    virtual void Init() = 0;
};
