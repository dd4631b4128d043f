#pragma once
// One stat of one container: the stat's base value at a level and the modifiers applied to
// it. A stat item holds a prototype controller; every container clones its own.

#include <memory>
#include <string>
#include <vector>

#include "data/ObjectKey.h"
#include "data/stats/StatInstance.h"

class IStatContainer;
class StatConfig;
class StatModifer;

class IStatController {
public:
    virtual ~IStatController() = default;

    virtual const std::string& StatID() const = 0;
    // The base value only.
    virtual double CurrentStatValue() const = 0;
    // The base passed through the modifiers and the cap, kept to 4 decimals.
    virtual double GetFinalValueStat() const = 0;
    // Combine with a parent container by multiplication instead of addition.
    virtual bool PercentIfSubStat() const = 0;
    virtual void PercentIfSubStat(bool value) = 0;

    virtual void AddStatModifer(std::shared_ptr<StatModifer> modifer) = 0;
    virtual std::shared_ptr<StatModifer> GetStatModifer(ObjectKey source) const = 0;
    virtual std::vector<std::shared_ptr<StatModifer>> GetStatsModifer(ObjectKey source) const = 0;
    virtual void RemoveStatModifierFromSource(ObjectKey source) = 0;

    virtual void OnRefreshData() = 0;
    // Removes every modifier.
    virtual void Reset() = 0;
    // The per-frame step, run by the container.
    virtual void OnUpdate() = 0;

    virtual IStatContainer* StatContainer() const = 0;
    virtual void StatContainer(IStatContainer* value) = 0;
    virtual const StatInstance& dataStatInstance() const = 0;
    virtual void dataStatInstance(StatInstance value) = 0;
    // May be absent: the base is then 0.
    virtual const std::shared_ptr<StatConfig>& statConfig() const = 0;
    virtual void statConfig(std::shared_ptr<StatConfig> value) = 0;

    virtual void InitData(IStatContainer* controller, StatInstance dataInstance, std::shared_ptr<StatConfig> config) = 0;
    // A new controller of the same kind with only the prototype's final-value filter copied.
    virtual std::unique_ptr<IStatController> Clone() const = 0;
};
