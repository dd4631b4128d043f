#pragma once
// Common controller behaviour, generic over the concrete controller (`class CommonStat :
// public BaseStatController<CommonStat>`).
//
// Final value: the base at the instance's level, then the modifiers in list order (ascending
// order; equal orders keep the order they were added in):
//   PercentMult  base × (1 + v)
//   PercentAdd   added up with the PercentAdd modifiers right after it, then base × (1 + sum);
//                a modifier of another kind closes the run
//   Flat         base + v
// then the final-value filter, then 4 decimals with ties to the even digit. Nothing is
// cached: every read computes it again.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/stats/IModifyStatsValue.h"
#include "data/stats/IStatContainer.h"
#include "data/stats/IStatController.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatModifer.h"
#include "engine/data/Fields.h"

// x kept to 4 decimals: x × 10000 to the nearest integer (a tie to the even one), / 10000.
double roundStatValue(double x);

template <class TController>
class BaseStatController : public IStatController {
public:
    // Final-value filter, configured in the prototype.
    std::unique_ptr<IModifyStatsValue> modifyStatsValue;
    // Applied modifiers, kept sorted by order.
    std::vector<std::shared_ptr<StatModifer>> BoosterStats;

    const std::string& StatID() const override { return dataStatInstance_.StatID; }

    double CurrentStatValue() const override {
        return statConfig_ ? statConfig_->GetValueAtLevel(dataStatInstance_.levelStat) : 0.0;
    }

    double GetFinalValueStat() const override { return CalculateFinalValue(); }

    bool PercentIfSubStat() const override { return percentIfSubStat_; }
    void PercentIfSubStat(bool value) override { percentIfSubStat_ = value; }

    void AddStatModifer(std::shared_ptr<StatModifer> modifer) override {
        if (!modifer || std::find(BoosterStats.begin(), BoosterStats.end(), modifer) != BoosterStats.end()) return;
        BoosterStats.push_back(std::move(modifer));
        std::stable_sort(BoosterStats.begin(), BoosterStats.end(),
                         [](const auto& a, const auto& b) { return a->order < b->order; });
    }

    std::shared_ptr<StatModifer> GetStatModifer(ObjectKey source) const override {
        for (const auto& m : BoosterStats)
            if (m->source == source) return m;
        return nullptr;
    }

    std::vector<std::shared_ptr<StatModifer>> GetStatsModifer(ObjectKey source) const override {
        std::vector<std::shared_ptr<StatModifer>> out;
        for (const auto& m : BoosterStats)
            if (m->source == source) out.push_back(m);
        return out;
    }

    void RemoveStatModifierFromSource(ObjectKey source) override {
        std::erase_if(BoosterStats, [&](const auto& m) { return m->source == source; });
    }

    void OnRefreshData() override {}
    void Reset() override { BoosterStats.clear(); }
    void OnUpdate() override {}

    IStatContainer* StatContainer() const override { return statContainer_.get(); }
    void StatContainer(IStatContainer* value) override { statContainer_.reset(value); }
    const StatInstance& dataStatInstance() const override { return dataStatInstance_; }
    void dataStatInstance(StatInstance value) override { dataStatInstance_ = std::move(value); }
    const std::shared_ptr<StatConfig>& statConfig() const override { return statConfig_; }
    void statConfig(std::shared_ptr<StatConfig> value) override { statConfig_ = std::move(value); }

    void InitData(IStatContainer* controller, StatInstance dataInstance, std::shared_ptr<StatConfig> config) override {
        StatContainer(controller);
        dataStatInstance(std::move(dataInstance));
        statConfig(std::move(config));
        OnRefreshData();
    }

    std::unique_ptr<IStatController> Clone() const override {
        auto copy = std::make_unique<TController>();
        if (modifyStatsValue) copy->modifyStatsValue = modifyStatsValue->Clone();
        return copy;
    }

    static void describe(engine::FieldList<BaseStatController>& f) {
        f.template base<IStatController>();
        f.field("modifyStatsValue", &BaseStatController::modifyStatsValue);
    }

protected:
    virtual double CalculateFinalValue() const {
        double value = CurrentStatValue();
        double percentSum = 0;
        for (size_t i = 0; i < BoosterStats.size(); ++i) {
            const StatModifer& m = *BoosterStats[i];
            const double v = m.Value();
            switch (m.statModType) {
                case StatModType::PercentMult: value *= 1 + v; break;
                case StatModType::PercentAdd:
                    percentSum += v;
                    if (i + 1 == BoosterStats.size() || BoosterStats[i + 1]->statModType != StatModType::PercentAdd) {
                        value *= 1 + percentSum;
                        percentSum = 0;
                    }
                    break;
                case StatModType::Flat: value += v; break;
                default: break;
            }
        }
        if (modifyStatsValue) value = modifyStatsValue->Modify(value);
        return roundStatValue(value);
    }

private:
    engine::Ref<IStatContainer> statContainer_;
    StatInstance dataStatInstance_;
    std::shared_ptr<StatConfig> statConfig_;
    bool percentIfSubStat_ = false;
};
