/*
 * Turns each element into one write: the owner binding is resolved to a container, the stat is
 * read there and scaled, and the result goes out through the value binding.
 */
#include "data/stats/BindingStatProperty.h"

#include "data/stats/StatHolder.h"
#include "data/stats/StatItem.h"

StatHolder* BindingStatPropertyElement::Container() const {
    const engine::FieldInfo* member = owner.field();
    if (!member) return nullptr;
    // Types are compared exactly, so a member declared as a pointer to a base or derived class
    // yields null.
    if (member->type() == typeid(engine::Ref<StatHolder>)) return owner.get<engine::Ref<StatHolder>>().get();
    if (member->type() == typeid(StatHolder*)) return owner.get<StatHolder*>();
    return nullptr;
}

// A null item is refused too.
bool BindingStatPropertyElement::FilterItem(const BaseAbstractItem* item) {
    return dynamic_cast<const StatItem*>(item) != nullptr;
}

void BindingStatPropertyElement::describe(engine::FieldList<BindingStatPropertyElement>& f) {
    f.field("stat", &BindingStatPropertyElement::stat);
    f.field("valueFloat", &BindingStatPropertyElement::valueFloat);
    f.field("owner", &BindingStatPropertyElement::owner);
    f.field("factor", &BindingStatPropertyElement::factor);
}

void BindingStatProperty::UpdateData() {
    for (const auto& element : bindingElement) {
        if (!element.owner.valid() || !element.valueFloat.valid() || !element.valueFloat.targetExists()) continue;
        StatHolder* container = element.Container();
        if (!container) continue;
        const BaseAbstractItem* stat = element.stat.get();
        // GetStatValue may add a controller to a container that lacks the stat, so this is not a
        // pure read. A stat of 50 with factor 0.5 writes 25.
        const double value = container->GetStatValue(stat ? stat->ID : std::string()) * element.factor;
        element.valueFloat.setNumber(value);
    }
}

void BindingStatProperty::describe(engine::FieldList<BindingStatProperty>& f) {
    f.field("bindingElement", &BindingStatProperty::bindingElement);
}

ENGINE_KIND(BindingStatProperty);
