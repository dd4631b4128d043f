/*
 * Orders reward lines before the base box takes them, and wraps plain reward values as the shared
 * lines the box works with. The sort runs on the vector received by value, so a caller that passes
 * a copy keeps its own order.
 */
#include "heroes/RewardPanel.h"

#include <algorithm>

#include "engine/data/Kinds.h"

int RewardPanel::Compare(const RewardLine& x, const RewardLine& y) {
    if (!x || !y) return x ? -1 : y ? 1 : 0;
    if (x->rank != y->rank) return y->rank - x->rank;
    // Reached only on equal line ranks; a line without an item counts as base rank 0. Base ranks 2
    // and 4 give 4 - 2 = 2, so y comes first.
    const int xBase = x->item ? x->item->rank : 0;
    const int yBase = y->item ? y->item->rank : 0;
    return yBase - xBase;
}

const std::vector<RewardLine>& RewardPanel::DataSource() const { return BaseBox::DataSource(); }

void RewardPanel::DataSource(std::vector<RewardLine> value) {
    if (isSort)
        std::stable_sort(value.begin(), value.end(),
                         [](const RewardLine& x, const RewardLine& y) { return Compare(x, y) < 0; });
    BaseBox::DataSource(std::move(value));
}

std::vector<RewardLine> RewardPanel::Lines(const std::vector<ItemWithQuantity>& rewards) {
    std::vector<RewardLine> lines;
    lines.reserve(rewards.size());
    for (const ItemWithQuantity& reward : rewards) lines.push_back(std::make_shared<ItemWithQuantity>(reward));
    return lines;
}

void RewardPanel::describe(engine::FieldList<RewardPanel>& f) {
    f.field("attachMent", &RewardPanel::attachMent);
    f.field("itemTemplate", &RewardPanel::itemTemplate);
    f.field("findExistData", &RewardPanel::findExistData);
    f.field("isSort", &RewardPanel::isSort);
}

ENGINE_KIND(RewardPanel);
