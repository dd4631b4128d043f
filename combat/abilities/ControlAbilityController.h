#pragma once
// The on-screen control of an ability: hands a button's touches to the ability. Prototypes
// sit in the ability's set-up; every button binding clones its own. While bound, an adapter
// listens to the ability's state holder; Release takes that listener back (and whatever the
// adapter made), so a rebound or destroyed button leaves no callback into a freed adapter.

#include <memory>

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/scene/Object.h"

class AbilityButtonActive;
class AbilityController;

class ControlAbilityController {
public:
    virtual ~ControlAbilityController() = default;

    engine::Ref<AbilityController> _controller;
    engine::Ref<AbilityButtonActive> _buttonActive;

    // Listens to the ability's state changes and remembers the ability and the button.
    virtual void Init(AbilityController* controller, AbilityButtonActive* btn);
    virtual void OnPressButton() {}
    virtual void OnHoldButton() {}
    virtual void OnUnPressButton() {}
    virtual void OnClickButton() {}
    virtual void OnChangeStatAbility() {}
    virtual std::shared_ptr<ControlAbilityController> Clone() = 0;
    // Stops listening to the ability; adapters that made objects destroy them too.
    virtual void Release();

    static void describe(engine::FieldList<ControlAbilityController>&) {}
};

// The base of every concrete adapter: T is the adapter itself.
template <class T>
class BaseControlAbilityController : public ControlAbilityController {
public:
    std::shared_ptr<ControlAbilityController> Clone() override {
        auto instance = std::make_shared<T>();
        DeepCopy(*instance);
        return instance;
    }
    // Copies this prototype's settings into the new adapter.
    virtual void DeepCopy(T& newInstance) = 0;
};
