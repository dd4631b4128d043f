/*
 * Draws a stack's level and rank and, on use, spends it through the inventory it belongs to.
 * SetData has to come before UseItem, which acts on the MainSlot left by the last call.
 */
#include "heroes/BaseItemDetailPanel.h"

#include <algorithm>

#include "data/inventory/Inventory.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"

void BaseItemDetailPanel::SetData(std::shared_ptr<SlotInventory> slot) {
    // The base call goes first: the argument is moved into it, and the lines below read MainSlot
    // and BaseItem instead. A stack without data shows as level 1, rank 0.
    ItemDetailBasePanel::SetData(std::move(slot));
    const int level = MainSlot && MainSlot->dataExtend ? MainSlot->dataExtend->Level() : 1;
    if (engine::Text* text = levelText.get()) text->text("Lv." + engine::toString(level));
    const int rank = MainSlot && MainSlot->dataExtend ? MainSlot->dataExtend->Rank() : 0;
    const int frame = std::max(BaseItem ? BaseItem->rank : 0, rank);
    for (const auto& picker : rankFrames)
        if (picker) picker->setFrameIndex(frame);
    // Only useIfExistInventory hides the button; a missing item leaves it active.
    if (engine::Button* button = btnUse.get())
        button->sceneObject().setActive(!(BaseItem && BaseItem->useIfExistInventory));
}

void BaseItemDetailPanel::UseItem() {
    // Closing comes before the stack test, so the panel closes even with nothing to use.
    if (UIElement* panel = container.get()) panel->close();
    if (!MainSlot) return;
    if (Inventory* inventory = MainSlot->MainInventory()) inventory->UseItem(MainSlot);
    if (engine::FeedbackPlayer* player = onUsePlayer.get()) player->playFeedbacks();
}

void BaseItemDetailPanel::describe(engine::FieldList<BaseItemDetailPanel>& f) {
    f.base<ItemDetailBasePanel>();
    f.field("rankFrames", &BaseItemDetailPanel::rankFrames);
    f.field("levelText", &BaseItemDetailPanel::levelText);
    f.field("btnUse", &BaseItemDetailPanel::btnUse);
    f.field("onUsePlayer", &BaseItemDetailPanel::onUsePlayer);
}

ENGINE_KIND(BaseItemDetailPanel);
