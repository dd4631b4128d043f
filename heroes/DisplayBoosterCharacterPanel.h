#pragma once
// The hero level-booster track: 60 entries, entry i for hero level i + 2, each the damage
// percent booster at every 15th level, else the damage booster at odd levels and the HP
// booster at even ones. When enabled it fills the list and scrolls to the entry after the
// next level (index max(level - 1, 1); 1 without a record) at the end of the frame; after
// every level purchase it scrolls there over 0.5 s.

#include <memory>
#include <string>
#include <vector>

#include "data/stats/StatSelectorModifer.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListView.h"
#include "heroes/DisplayBoosterCharacter.h"
#include "heroes/UpgradeHeroEvent.h"

class DisplayBoosterCharacterPanel : public engine::ListView<const StatSelectorModifer*>,
                                     public engine::IBusListener<UpgradeHeroEvent> {
public:
    static constexpr int EntryCount = 60;

    StatSelectorModifer boosterHP;
    StatSelectorModifer boosterDamage;
    StatSelectorModifer boosterDamagePercent;
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    // The entry view the list copies.
    engine::Ref<DisplayBoosterCharacter> itemTemplate;

    // The booster of entry i (level i + 2).
    const StatSelectorModifer* EntryFor(int index) const;
    std::vector<const StatSelectorModifer*> Entries() const;
    // The index the track scrolls to for the hero.
    int ScrollIndex() const;

    void OnBusEvent(const UpgradeHeroEvent&) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<DisplayBoosterCharacterPanel>& f);

private:
    engine::Routine show();
    engine::RoutineHandle pending_{};
    std::weak_ptr<engine::Tween> scroll_;
};
