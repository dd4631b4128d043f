#pragma once
// A stat container: the stat controllers, attributes and parent link of a fighter, an
// ability or a weapon node. Implemented by components (StatHolder); everything else in the
// game talks to the container only.

#include <memory>
#include <string_view>
#include <vector>

#include "data/ObjectKey.h"
#include "data/stats/ChangeStatEvent.h"
#include "engine/core/Signal.h"
#include "engine/scene/SceneObject.h"

class AttributeInstance;
class IStatController;
class StatModifer;

class IStatContainer {
public:
    virtual ~IStatContainer() = default;

    // The parent container whose values this one adds to (or multiplies); null for none.
    virtual IStatContainer* ParentLinked() const = 0;
    virtual void ParentLinked(IStatContainer* value) = 0;
    virtual std::vector<std::unique_ptr<AttributeInstance>>& Attributes() = 0;
    virtual void Attributes(std::vector<std::unique_ptr<AttributeInstance>> value) = 0;
    virtual std::vector<std::unique_ptr<IStatController>>& StatInstances() = 0;
    virtual void StatInstances(std::vector<std::unique_ptr<IStatController>> value) = 0;

    virtual IStatController* GetStat(std::string_view statID) const = 0;
    virtual double GetStatValue(std::string_view statID) = 0;
    virtual void AddStatModifer(std::string_view statID, std::shared_ptr<StatModifer> modifer) = 0;
    virtual void RemoveAllStatModifierFromSource(ObjectKey source) = 0;

    // The scene object the container sits on.
    virtual engine::SceneObject& sceneObject() const = 0;

    virtual void ModifyAttribute(std::string_view attributeID, double valueChange, ObjectKey source,
                                 engine::SceneObject* sourceObject) = 0;
    virtual AttributeInstance* GetAttribute(std::string_view attributeID) const = 0;
    virtual void RefreshData() = 0;
    virtual engine::Signal<const ChangeStatEvent&>& OnChangeStatCallBack() = 0;
};
