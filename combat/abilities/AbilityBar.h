#pragma once
// The on-screen ability list: one process-wide list of entries, filled by the fighters'
// ability modules, shown by a list view of buttons. While enabled the bar follows every change
// of the list, showing the entries whose ability came from an inventory stack, in list order
// (the fighter kinds' own abilities stay off the bar). A bar enabled after the list was filled
// shows nothing until the list next changes. Destroying a bar empties the list.

#include <memory>

#include "combat/abilities/AbilityActiveData.h"
#include "combat/abilities/AbilityButtonActive.h"
#include "engine/core/ObservableList.h"
#include "framework/ui/BaseBox.h"

class AbilityBar : public BaseBox<AbilityButtonActive, std::shared_ptr<AbilityActiveData>> {
public:
    inline static engine::ObservableList<std::shared_ptr<AbilityActiveData>> abilities;

    void AbilitiesOnCollectionChanged();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::FieldList<AbilityBar>& f);

private:
    engine::Connection observing_;
};
