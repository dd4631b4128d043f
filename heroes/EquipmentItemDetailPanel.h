#pragma once
// The detail panel of an equipment stack: equip, unequip or swap it into its slot widget,
// upgrade its slot category (one level or as many as affordable) and open the merge screen.
//
// Upgrades belong to the slot category (GameData.levelSlotUpgrade, 1 when absent): every
// item of a category shows the same level, capped by its own rank (GameConfig.limitLevel);
// only the upgraded stack's own level rises with it. An upgrade re-reads what the player
// holds when pressed, tests every price row at the category level ("Not enough item"), then
// the cap ("Max level", at level >= cap), and only then pays all rows; the record is saved
// once and the change announced after. QuickUpgrade buys level after level the same way and
// stops silently.
//
// Equip, unequip and swap change only the stacks' equipped flags (and a pet's slot index),
// save the record once, then raise UnEquip of the stack taken out, Equip of the new one and
// one EquipEquipmentEvent. The target widget is the one showing the stack when it is worn,
// else the first free widget of its slot category (pet slots for pets), else the first of
// that category; with no widget the equip is refused.

#include <memory>
#include <string>
#include <vector>

#include "data/GameDataVariable.h"
#include "engine/state/SharedEvent.h"
#include "heroes/BaseItemDetailPanel.h"
#include "heroes/DisplayBoosterBox.h"
#include "heroes/IEquipmentSlot.h"
#include "heroes/ItemDisplayBoosterUI.h"
#include "heroes/PriceItemUI.h"
#include "heroes/SlotInventoryVariable.h"

class EquipmentItemDetailPanel : public BaseItemDetailPanel {
public:
    engine::Ref<engine::Button> btnEquipment;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Button> btnQuickUpgrade;  // optional
    engine::Ref<DisplayBoosterBox> boxDisplayBooster;
    engine::Ref<ItemDisplayBoosterUI> mainStat;
    engine::Ref<PriceItemUI> price1;
    engine::Ref<PriceItemUI> price2;
    std::vector<engine::Ref<ImageSpritePicker>> rankGraphic;
    engine::Ref<engine::Text> textRankItem;  // not written
    engine::Ref<engine::Text> descriptionEquip;
    engine::Ref<engine::SharedEvent<>> showCombine;
    engine::Ref<SlotInventoryVariable> slotSelect;
    std::vector<engine::Ref<engine::SceneObject>> notifications;
    engine::Ref<engine::FeedbackPlayer> playerUpgrade;  // optional
    engine::Ref<engine::Button> closeBtn;               // not read
    engine::Ref<engine::SceneObject> limitLevelLayer;
    engine::Ref<engine::Image> fillLevel;
    engine::Ref<engine::SceneObject> itemSLayer;  // optional
    std::vector<engine::Ref<ImageSpritePicker>> frameLevelRank;
    engine::Ref<IEquipmentSlot> slotEmpty;
    engine::Ref<GameDataVariable> mainGameData;
    engine::Ref<engine::FeedbackPlayer> equipPlayerFb, unEquipPlayerFb, switchEquipPlayerFb;  // optional
    std::string cacheLevelFormat;

    using BaseItemDetailPanel::SetData;
    void SetData(std::shared_ptr<SlotInventory> slot) override;
    void Upgrade();
    void QuickUpgrade();
    void Equip();
    void Combine();

    // The first instance in the loaded scenes; null when none.
    static EquipmentItemDetailPanel* Find();

    void onCreate() override;
    // The equip and upgrade buttons press Equip, Upgrade and QuickUpgrade while enabled.
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<EquipmentItemDetailPanel>& f);

private:
    void chooseTarget();
    void announceUpgrade();
};
