/*
 * Runs the widget that shows the worn stack of one equipment category. Register keeps enabled
 * widgets in a static list, which the detail panel searches for a target, and Holds tells whether
 * a stack belongs here. DrawMore adds the sub-rank marks, the itemS layer and the upgrade arrow,
 * using the same level, cap and price rules as the upgrade itself.
 */
#include "heroes/EquipmentSlot.h"

#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "heroes/EquipmentRules.h"

// A missing category on either side means no match, so a widget without one accepts nothing.
bool EquipmentSlot::Holds(const ::SlotInventory& stack) const {
    const auto* item = stack.GetItem<CharacterEquipmentItem>();
    return item && item->categorySlot && categoryItem && item->categorySlot->ID == categoryItem->ID;
}

void EquipmentSlot::Register(bool enabled) {
    // Erasing first keeps a widget from being listed twice when it is enabled again, and sweeps
    // out empty references on the way. A re-enabled widget moves to the end, which matters because
    // the panel takes the first match.
    std::erase_if(equipmentSlot, [this](const engine::Ref<EquipmentSlot>& r) { return !r || r.get() == this; });
    if (enabled) equipmentSlot.emplace_back(this);
}

void EquipmentSlot::DrawMore(const ::SlotInventory& stack) {
    const auto* item = stack.GetItem<CharacterEquipmentItem>();
    if (engine::SceneObject* s = layerS.get()) s->setActive(item && item->itemS);
    // Read without a test, so callers must pass a stack that already has its data.
    const int subRank = stack.dataExtend->Rank1();
    for (const auto& mark : levelRank)
        if (mark) {
            mark->sceneObject().setActive(subRank > 0);
            mark->setFrameIndex(subRank);
        }
    engine::SceneObject* arrow = arrowUpgrade.get();
    if (!arrow || !item) return;
    // The arrow invites an upgrade, so it stays off where the upgrade would be refused.
    bool show = false;
    const GameData* data = EquipmentRules::Record();
    const EquipmentCategorySlot* category = item->categorySlot.get();
    if (data && category && data->mainGameInventory) {
        const int level = EquipmentRules::CategoryLevel(*data, category->ID);
        const std::optional<int> cap = EquipmentRules::LevelCap(*item, stack);
        // The cap is tested first, so prices are worked out only for a level that can still rise.
        show = cap && level < *cap &&
               EquipmentRules::Affordable(EquipmentRules::Prices(*category, level, *data->mainGameInventory));
    }
    arrow->setActive(show);
}

void EquipmentSlot::OnCleared(bool wasShown) {
    // Clearing a widget that was already empty plays nothing.
    if (wasShown)
        if (engine::FeedbackPlayer* player = onUnEquipPlayer.get()) player->playFeedbacks();
}

void EquipmentSlot::describe(engine::FieldList<EquipmentSlot>& f) {
    f.base<BaseEquipmentSlot>();
    f.field("levelRank", &EquipmentSlot::levelRank);
    f.field("layerS", &EquipmentSlot::layerS);
    f.field("arrowUpgrade", &EquipmentSlot::arrowUpgrade);
    f.field("onUnEquipPlayer", &EquipmentSlot::onUnEquipPlayer);
}

ENGINE_KIND(EquipmentSlot);
// Registers the cleanup during static initialisation; the comma expression merely supplies a value
// for the variable. The list is static and would otherwise carry references over a world reset.
[[maybe_unused]] static const bool resetSlots =
    (engine::World::onReset([] { EquipmentSlot::equipmentSlot.clear(); }), true);
