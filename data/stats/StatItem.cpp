/*
 * Finds a stat's icon and gives containers their controllers for it. InitData first looks in the
 * container for a controller that already serves this id, and clones the prototype only when there
 * is none. Both cloning and matching fall back to CommonStat when the prototype is empty.
 */
#include "data/stats/StatItem.h"

#include <typeinfo>

#include "data/DataLog.h"
#include "data/stats/CommonStat.h"
#include "data/stats/IStatContainer.h"
#include "data/stats/StatConfig.h"

StatItem::StatItem() : statController(std::make_unique<CommonStat>()) {}

StatItem::~StatItem() = default;

engine::Sprite* StatItem::Icon() const {
    // A chain of boosters is followed a few links at most, so a loop in the data ends.
    const StatItem* shown = this;
    for (int hops = 0; hops < 8 && shown->boosterStat; ++hops) shown = shown->boosterStat.get();
    // The qualified call skips this override; a virtual call would walk the chain again from the
    // item reached.
    return shown->BaseAbstractItem::Icon();
}

std::unique_ptr<IStatController> StatItem::CloneController() const {
    if (statController) return statController->Clone();
    DataLog::warnOnce("StatItem \"" + ID + "\" has no controller; a plain one is used");
    return std::make_unique<CommonStat>();
}

void StatItem::InitData(IStatContainer* controller, StatInstance dataInstance, std::shared_ptr<StatConfig> config) {
    if (!controller) return;
    // typeid compares the exact dynamic type, so a controller of a derived class does not count as
    // a match.
    const std::type_info& kind = statController ? typeid(*statController) : typeid(CommonStat);
    IStatController* stat = nullptr;
    for (const auto& c : controller->StatInstances())
        if (typeid(*c) == kind && c->StatID() == ID) {
            stat = c.get();
            break;
        }
    if (!stat) {
        controller->StatInstances().push_back(CloneController());
        // Points at the controller itself, not its slot in the list, so it stays valid if the list
        // grows during InitData.
        stat = controller->StatInstances().back().get();
    }
    stat->InitData(controller, std::move(dataInstance), std::move(config));
}

void StatItem::describe(engine::FieldList<StatItem>& f) {
    f.base<BaseAbstractItem>();
    f.field("boosterStat", &StatItem::boosterStat);
    f.field("colorStat", &StatItem::colorStat);
    f.field("defaultValue", &StatItem::defaultValue);
    f.field("statController", &StatItem::statController);
    f.field("percent", &StatItem::percent);
}

ENGINE_KIND(StatItem);
