#pragma once
// An attribute's definition (category "Attribute"), such as "Health": its initial value and
// bounds as bound values, evaluated on the container of each fighter that has it.

#include "data/BaseAbstractItem.h"
#include "data/stats/RPGValue.h"

class AttributeInstance;
class IStatContainer;

class AttributeItem : public BaseAbstractItem {
public:
    RPGValue minValue;
    RPGValue maxValue;
    RPGValue initValue;

    // The container's last instance of this attribute, else a new one (taking fresh copies of
    // the three values) appended to it; then set to its initial value without a callback.
    AttributeInstance* Init(IStatContainer* statContainer);

    static void describe(engine::FieldList<AttributeItem>& f);
};
