#pragma once
// The router of item detail requests: the first row whose item category is the item's opens
// its panel; otherwise the default panel for stacks or for bare items. The last one created
// is the instance (the stat-change popups are placed under it).

#include <vector>

#include "data/CategoryItem.h"
#include "engine/core/EventBus.h"
#include "heroes/BaseItemDetailPanel.h"
#include "heroes/ShowItemDetailEvent.h"

struct CategoryItemDetail {
    engine::Ref<::CategoryItem> CategoryItem;
    engine::Ref<ItemDetailBasePanel> itemDetailPanel;

    static void describe(engine::FieldList<CategoryItemDetail>& f);
};

class ItemDetailMainPanel : public engine::Component, public engine::IBusListener<ShowItemDetailEvent> {
public:
    inline static engine::Ref<ItemDetailMainPanel> Instance;

    std::vector<CategoryItemDetail> panels;
    engine::Ref<BaseItemDetailPanel> defaultSlotPanel;
    engine::Ref<AbstractItemDetailPanel> defaultAbstractPanel;

    void OnBusEvent(const ShowItemDetailEvent& e) override;

    void onCreate() override { Instance = this; }
    void onEnable() override { engine::EventBus::Subscribe<ShowItemDetailEvent>(this); }
    void onDisable() override { engine::EventBus::Unsubscribe<ShowItemDetailEvent>(this); }

    static void describe(engine::FieldList<ItemDetailMainPanel>& f);
};
