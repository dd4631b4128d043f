#pragma once
// A filter of a stat's final value, configured in the stat's prototype controller.

#include <memory>

class IModifyStatsValue {
public:
    virtual ~IModifyStatsValue() = default;
    virtual double Modify(double finalValue) const = 0;
    virtual std::unique_ptr<IModifyStatsValue> Clone() const = 0;
};
