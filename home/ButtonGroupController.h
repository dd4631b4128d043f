#pragma once
// Shows one buy button of a cell: the first ready one in list order, else the last. Decides
// again when enabled and on every change of the saved main inventory.

#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "home/ButtonBuy.h"

class ButtonGroupController : public engine::Component, public engine::IBusListener<BehaviorInventoryEvent> {
public:
    std::vector<engine::Ref<ButtonBuy>> buttonGroups;

    void DelayCheck();
    void OnBusEvent(const BehaviorInventoryEvent& e) override;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<ButtonGroupController>& f);
};
