/*
 * Gives a container its instance of an attribute: an existing one is reused, otherwise one is
 * created, and either way it is set to its initial value.
 */
#include "data/stats/AttributeItem.h"

#include <memory>

#include "data/stats/AttributeInstance.h"
#include "data/stats/IStatContainer.h"

AttributeInstance* AttributeItem::Init(IStatContainer* statContainer) {
    if (!statContainer) return nullptr;
    auto& attributes = statContainer->Attributes();
    AttributeInstance* instance = nullptr;
    // Walks from the back, so the last of several instances with the same id is taken.
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it)
        if (*it && (*it)->AttributeID() == ID) {
            instance = it->get();
            break;
        }
    if (!instance) {
        // The list owns the instance through a unique pointer, so the returned address survives
        // growth of the list.
        attributes.push_back(std::make_unique<AttributeInstance>(this));
        instance = attributes.back().get();
    }
    // A reused instance loses its current value but keeps the value copies it was created with.
    instance->Init(statContainer, false);
    return instance;
}

void AttributeItem::describe(engine::FieldList<AttributeItem>& f) {
    f.base<BaseAbstractItem>();
    f.field("minValue", &AttributeItem::minValue);
    f.field("maxValue", &AttributeItem::maxValue);
    f.field("initValue", &AttributeItem::initValue);
}

ENGINE_KIND(AttributeItem);
