/*
 * Turns rank booster configs into list lines for an item stack, and starts the tween of each
 * rank-up line after a delay that grows with its index. The first list gathers its line records
 * and hands them to the base box in one go; the second hooks into the base box's binding of a
 * single line.
 */
#include "heroes/DisplayBoosterBox.h"

#include <string>

#include "engine/data/Kinds.h"
#include "engine/tween/TweenPlayer.h"

void DisplayBoosterBox::ShowData(const std::vector<RankBoosterConfig>& configs,
                                 const std::shared_ptr<SlotInventory>& mainSlot) {
    std::vector<std::shared_ptr<BoosterInfo>> lines;
    // Without a stack, or with one that has no extended data, the boosters are read at level 1.
    const int level = mainSlot && mainSlot->dataExtend ? mainSlot->dataExtend->Level() : 1;
    for (const RankBoosterConfig& config : configs) {
        auto info = std::make_shared<BoosterInfo>();
        info->config = config.boosters;
        info->level = level;
        info->baseModifier = config.baseModifier;
        info->baseEquipmentBooster = config.baseEquipmentBooster;
        info->rank = config.rank;
        info->controller = config.controller;
        info->typeBooster = config.typeBoost;
        info->rankLevel = config.levelRank;
        info->mainSlot = mainSlot;
        lines.push_back(info);
    }
    DataSource(lines);
}

void DisplayBoosterStatUpRank::setDataItem(std::shared_ptr<BoosterUpRankInfo> datum, ItemDisplayBoosterUpRank* view) {
    // The datum is moved into the base call and must not be used after it.
    BaseBox::setDataItem(std::move(datum), view);
    auto* tween = view->getComponent<engine::TweenPlayer>();
    if (!tween) return;
    // The delayed call holds a Ref, so it does nothing if the tween player is gone by then.
    engine::Ref<engine::TweenPlayer> player(tween);
    invoke("ShowLine" + std::to_string(view->Index), Delay(view->Index), [player] {
        if (engine::TweenPlayer* p = player.get()) {
            p->restartAndStop();
            p->play();
        }
    });
}

void DisplayBoosterBox::describe(engine::FieldList<DisplayBoosterBox>& f) {
    f.field("attachMent", &DisplayBoosterBox::attachMent);
    f.field("itemTemplate", &DisplayBoosterBox::itemTemplate);
    f.field("findExistData", &DisplayBoosterBox::findExistData);
}

void DisplayBoosterStatUpRank::describe(engine::FieldList<DisplayBoosterStatUpRank>& f) {
    f.field("attachMent", &DisplayBoosterStatUpRank::attachMent);
    f.field("itemTemplate", &DisplayBoosterStatUpRank::itemTemplate);
    f.field("findExistData", &DisplayBoosterStatUpRank::findExistData);
}

ENGINE_KIND(DisplayBoosterBox);
ENGINE_KIND(DisplayBoosterStatUpRank);
