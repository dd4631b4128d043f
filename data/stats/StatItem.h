#pragma once
// A stat's definition (category "Stat"): the prototype controller every container clones,
// the base a controller created on first read starts from, and how it is shown.

#include <memory>

#include "data/BaseAbstractItem.h"
#include "data/stats/IStatController.h"
#include "data/stats/StatInstance.h"
#include "engine/math/Color.h"

class IStatContainer;
class StatConfig;

class StatItem : public BaseAbstractItem {
public:
    StatItem();
    ~StatItem() override;

    // Another stat whose icon this one shows.
    engine::Ref<StatItem> boosterStat;
    engine::Color colorStat{1, 1, 1, 1};
    // Base of a controller created on first read.
    float defaultValue = 0;
    // Prototype controller, cloned per container.
    std::unique_ptr<IStatController> statController;
    // Shown ×100; as a sub-container stat it multiplies the parent's value.
    bool percent = false;

    // The icon of boosterStat when set (followed along a chain of boosters), else its own.
    engine::Sprite* Icon() const override;

    // Initialises this stat's controller in the container: the first one of the prototype's
    // kind serving this id, else a new clone appended to the container. PercentIfSubStat is
    // left as it is.
    void InitData(IStatContainer* controller, StatInstance dataInstance, std::shared_ptr<StatConfig> config);

    // A clone of the prototype (a plain controller when content left it empty).
    std::unique_ptr<IStatController> CloneController() const;

    static void describe(engine::FieldList<StatItem>& f);
};
