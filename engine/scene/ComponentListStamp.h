#pragma once
// Remembers an object's component list as last seen, so that lookups cached on it (handlers,
// typed components) are renewed only when it changed. Components are only ever appended, so
// any change shows in the count or in the last component.

#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class ComponentListStamp {
public:
    // True, and the stamp taken anew, when the list differs from the one seen last.
    bool changed(const SceneObject& object) {
        const size_t n = object.componentCount();
        Component* last = n ? &object.componentAt(n - 1) : nullptr;
        if (seen_ && n == count_ && last_.get() == last) return false;
        seen_ = true;
        count_ = n;
        last_ = Ref<Component>(last);
        return true;
    }

private:
    bool seen_ = false;
    size_t count_ = 0;
    Ref<Component> last_;
};

}  // namespace engine
