/*
 * Keeps an attribute's current value within its bounds and reports changes. ModifyValue records
 * who caused the change and goes through the CurrentValue setter, which clamps, stores and then
 * calls the listeners. Init must have bound the three values to a container before bounds that
 * follow its stats can be evaluated.
 */
#include "data/stats/AttributeInstance.h"

#include <cmath>

#include "data/DataLog.h"

AttributeInstance::AttributeInstance(AttributeItem* item) : attribute(item) {
    if (!item) return;
    // Each instance needs its own copies because Init binds them to one container; the item's
    // definition is shared by all its instances.
    initValue = RPGValue::Copy(item->initValue);
    minValue = RPGValue::Copy(item->minValue);
    maxValue = RPGValue::Copy(item->maxValue);
}

const std::string& AttributeInstance::AttributeID() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    const AttributeItem* item = attribute.get();
    return item ? item->ID : none;
}

void AttributeInstance::Init(IStatContainer* statContainer, bool revive) {
    initValue.Init(statContainer);
    minValue.Init(statContainer);
    maxValue.Init(statContainer);
    // Read only after the binding above, as the initial value may depend on the container's stats.
    const double v = initValue.GetValue();
    if (revive) CurrentValue(v);
    else currentValue = v;
}

void AttributeInstance::CurrentValue(double value) {
    // Comparisons with not-a-number are false, so it would slip through both clamps below.
    if (std::isnan(value)) {
        DataLog::warnOnce("attribute \"" + AttributeID() + "\": a new value that is not a number is ignored");
        return;
    }
    // With bounds 0 and 100, 130 becomes 100. With a minimum of 20 above a maximum of 10, 15 first
    // drops to 10 and then rises to 20.
    const double max = maxValue.GetValue();
    if (max < value) value = max;
    const double min = minValue.GetValue();
    if (value < min) value = min;
    const double previous = currentValue;
    // Stored before the listeners run, so one that reads the current value sees the new one.
    currentValue = value;
    // A call over no live handler does nothing: counting them first would walk the list twice.
    if (std::abs(previous - value) > 1.401298464324817e-45)
        OnChangeValueCallBack.invoke(ChangeValueAttributeEvent{attribute.get(), previous, value, _sourceOwner,
                                                               _lastSourceObject.get()});
}

void AttributeInstance::ModifyValue(double value, ObjectKey sourceOwner, engine::SceneObject* sourceObject) {
    // The source must be set before the setter runs, because the event carries it. It also stays
    // for later direct calls of the setter, which report this same source.
    _lastSourceObject.reset(sourceObject);
    _sourceOwner = sourceOwner;
    CurrentValue(currentValue + value);
}
