#pragma once
// A list of RewardItem cells over reward lines, in the order given (no sorting).

#include <memory>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"
#include "framework/ui/BaseBox.h"
#include "home/RewardItem.h"

namespace Dravon::UI {

class ItemsDisplayPanel : public BaseBox<RewardItem, std::shared_ptr<ItemWithQuantity>> {
public:
    void ShowData(std::vector<std::shared_ptr<ItemWithQuantity>> lines) { DataSource(std::move(lines)); }

    static void describe(engine::FieldList<ItemsDisplayPanel>& f);
};

}  // namespace Dravon::UI
