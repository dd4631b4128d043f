#pragma once
// What attribute change listeners receive: the values before and after, and who caused it.

#include "data/ObjectKey.h"
#include "engine/scene/SceneObject.h"

class AttributeItem;

struct ChangeValueAttributeEvent {
    AttributeItem* attribute = nullptr;
    double previousValue = 0;
    double currentValue = 0;
    ObjectKey sourceOwner;
    engine::SceneObject* sourceObject = nullptr;
};
