#pragma once
// A lookup of named objects (an ability item's blackboard, a weapon's). Implementers give
// the names in their order and the object of the first element with a name; GetObjet<T>
// then answers null when that object is not a T (later elements of the same name are not
// tried).

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

class IBlackBoard {
public:
    virtual ~IBlackBoard() = default;

    virtual std::vector<std::string> AllElement() const = 0;
    // The value of the first element named `name`; null when there is none.
    virtual engine::Object* GetObjetValue(std::string_view name) const = 0;

    template <class T>
    T* GetObjet(std::string_view name) const {
        return dynamic_cast<T*>(GetObjetValue(name));
    }
};
