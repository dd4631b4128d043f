#pragma once
// The reward list of the result, chest, daily-reward and reward popups: one ItemRewardUI
// cell per reward line.
//
// Setting the data source sorts the lines when isSort is on (Compare: higher line rank
// first, then higher item base rank; lines that compare equal keep the order given, so a
// list shows the same way every time), then shows them. The panel sorts the list it keeps;
// the lines themselves are shared with the caller (a popup that raises a line's rank changes
// the caller's line). Null lines sort last.

#include <memory>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"
#include "framework/ui/BaseBox.h"
#include "heroes/ItemRewardUI.h"

using RewardLine = std::shared_ptr<ItemWithQuantity>;

class RewardPanel : public BaseBox<ItemRewardUI, RewardLine> {
public:
    bool isSort = true;

    const std::vector<RewardLine>& DataSource() const override;
    void DataSource(std::vector<RewardLine> value) override;

    // Below 0 when x comes first, above 0 when y does, 0 for lines of the same place.
    static int Compare(const RewardLine& x, const RewardLine& y);

    // Lines of their own for a list of reward values (the lists events and grants carry).
    static std::vector<RewardLine> Lines(const std::vector<ItemWithQuantity>& rewards);

    static void describe(engine::FieldList<RewardPanel>& f);
};
