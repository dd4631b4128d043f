#pragma once
// A component that calls a scene-wired callback list with the new value whenever a shared
// variable changes; subscribed while enabled.

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"

namespace engine {

template <class T>
class SharedVariableListener : public Component {
public:
    Ref<SharedVariable<T>> variable;
    WiredEvent<const T&> response;  // wired by the scene, not saved

    void onEnable() override {
        if (SharedVariable<T>* v = variable.get())
            connection_ = v->changed.add([this] {
                if (SharedVariable<T>* current = variable.get()) response.invoke(current->value());
            });
    }
    void onDisable() override {
        if (SharedVariable<T>* v = variable.get()) v->changed.remove(connection_);
        connection_ = {};
    }

    static void describe(FieldList<SharedVariableListener>& f) { f.field("variable", &SharedVariableListener::variable); }

private:
    Connection connection_;
};

}  // namespace engine
