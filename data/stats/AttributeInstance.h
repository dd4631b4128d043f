#pragma once
// One attribute on one container: a current value kept between a minimum and a maximum that
// may follow the container's stats, the source of the last change, and change listeners.
//
// Setting the value clamps it (the maximum first, then the minimum, so a minimum above the
// maximum wins) and tells the listeners when it really changed. A new value that is not a
// number is refused with a warning: a "Health" of not-a-number would never reach 0.

#include <string>

#include "data/ObjectKey.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/ChangeValueAttributeEvent.h"
#include "data/stats/RPGValue.h"
#include "engine/core/Signal.h"
#include "engine/scene/SceneObject.h"

class IStatContainer;

class AttributeInstance {
public:
    AttributeInstance() = default;
    // An instance of that attribute with fresh copies of its initial value and bounds.
    explicit AttributeInstance(AttributeItem* item);
    AttributeInstance(const AttributeInstance&) = delete;
    AttributeInstance& operator=(const AttributeInstance&) = delete;

    engine::Ref<AttributeItem> attribute;
    double currentValue = 0;
    RPGValue initValue;
    RPGValue minValue;
    RPGValue maxValue;
    engine::Signal<const ChangeValueAttributeEvent&> OnChangeValueCallBack;
    engine::Ref<engine::SceneObject> _lastSourceObject;
    ObjectKey _sourceOwner;

    // The attribute's id; "" without one.
    const std::string& AttributeID() const;

    // Binds the three values to the container and goes to the initial value: through the
    // clamping setter (callbacks fire) with revive, directly (no clamp, no callback) without.
    void Init(IStatContainer* statContainer, bool revive);

    double CurrentValue() const { return currentValue; }
    void CurrentValue(double value);

    // Records the source, then sets currentValue + value through the clamping setter.
    void ModifyValue(double value, ObjectKey sourceOwner, engine::SceneObject* sourceObject);
};
