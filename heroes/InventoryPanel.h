#pragma once
// The equipment screen: the category grid, the hero in use (model, name, level) and a preview
// of its final attack and maximum health with every worn item's bonuses. Inventory changes
// rebuild the grid; the preview counts from the old to the new number over 1 s, and after an
// equip or unequip a popup lists what the item brought or took away (rank and main bonuses).
//
// Preview: the hero is the one in use (selectCharacter; the hero collection's first when no
// hero has that id), at its saved level (0 without a saved record). Base "Attack" and "MaxHP"
// at that level, then every worn stack's modifiers in inventory order: the item's
// characterStatsBooster, then (equipment) its rank bonuses and its main bonus, each read at the
// stack's level, through CalculateFinalValue. Numbers show truncated toward zero.
//
// Deviation kept on purpose: the level label reads the save record, not the configured hero
// list, so it never shows a stale level.

#include <memory>
#include <string>
#include <vector>

#include "combat/fighter/CharacterItem.h"
#include "data/stats/StatModiferConfig.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "heroes/BaseCategoryInventoryPanel.h"
#include "heroes/EquipmentSlot.h"
#include "heroes/StatModifyItemUI.h"

class InventoryPanel : public BaseCategoryInventoryPanel {
public:
    struct StatModiferBehavior {
        StatModiferConfig modifier;
        ::BehaviorType BehaviorType = ::BehaviorType::Normal;
        std::shared_ptr<SlotInventory> slot;
    };

    engine::Ref<engine::Text> txtLevelCharacter;
    engine::Ref<engine::Text> txtCharacterName;
    engine::Ref<engine::SceneObject> attachmentModel;
    int maxColum = 5;  // not read
    engine::Ref<engine::SharedVariable<std::string>> chooseCharacter;
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    engine::Ref<engine::Text> statAttack;
    engine::Ref<engine::Text> statArmor;
    engine::Ref<engine::Button> arrowAnimAttack;
    engine::Ref<engine::Button> arrowAnimArmor;
    std::vector<engine::Ref<CharacterItem>> CharacterItems;
    std::vector<engine::Ref<EquipmentSlot>> listEquipmentSlot;
    engine::Ref<CharacterItem> _currentCharacter;
    engine::Ref<engine::SharedEvent<>> onShowNotice;
    engine::Ref<BoxModifyStatUI> boxModifyPrefab;
    static int ViewDir();
    engine::Ref<engine::SceneObject> currentModel;
    bool enableState = false;
    std::vector<StatModiferBehavior> observeStat;
    double finalValueAttack = 0, finalValueArmor = 0;
    double tempAttack = 0, tempArmor = 0;
    engine::TweenHandle tweenAttack, tweenArmor;
    // The stat-change popup made last.
    engine::Ref<BoxModifyStatUI> lastModifyBox;

    void OnBusEvent(const BehaviorInventoryEvent& e) override;
    void ChooseCategory(int tabIndex) override;
    void UpdateSlot();
    void UpdateStat();
    void OnChooseCharacter();
    void UpdateWeaponView() {}
    static double CalculateFinalValue(const std::vector<StatModiferConfig>& modifiers, double baseValue);
    // The hero previewed.
    CharacterItem* PreviewHero() const;

    // A tap on a held stack's cell opens its detail.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    static void describe(engine::FieldList<InventoryPanel>& f);

private:
    void animate(double& shown, double target, engine::Text* text, engine::Button* arrow, engine::TweenHandle& tween);
    void buildModifyPopup();
    engine::Connection selectListener_;
};
