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
        subscribed_ = variable;
        if (SharedVariable<T>* v = subscribed_.get())
            connection_ = v->changed.add([this] {
                if (SharedVariable<T>* current = subscribed_.get()) response.invoke(current->value());
            });
    }
    void onDisable() override {
        if (SharedVariable<T>* v = subscribed_.get()) v->changed.remove(connection_);
        subscribed_ = nullptr;
        connection_ = {};
    }

    static void describe(FieldList<SharedVariableListener>& f) { f.field("variable", &SharedVariableListener::variable); }

private:
    Ref<SharedVariable<T>> subscribed_;
    Connection connection_;
};

}  // namespace engine
