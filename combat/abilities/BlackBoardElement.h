#pragma once
// One named object of an ability item's blackboard: a template held here, else an asset loaded
// on demand.

#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/Object.h"

namespace engine {
template <class T>
class FieldList;
}

class BlackBoardElement {
public:
    std::string name;
    engine::AssetReference value;
    engine::Ref<engine::ObjectTemplate> valueLocal;

    // valueLocal when set, else the asset behind value, loaded now; null when neither gives one.
    engine::Object* Value();

    static void describe(engine::FieldList<BlackBoardElement>& f);
};
