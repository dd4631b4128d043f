/*
 * Grants a drawn talent and plays its reveal. SetResult changes the inventory, fills the texts and
 * leaves mergeAnimation_ for the reveal to read; Show then restarts the panel, whose onEnable
 * resets the layers and starts the timed routine. SetResult therefore has to come before Show.
 */
#include "home/PanelOpenCardTalent.h"

#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/inventory/ItemInstance.h"
#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"
#include "engine/time/Routine.h"
#include "heroes/PurchaseSave.h"

namespace {
std::string levelText(int level) { return "Lv." + std::to_string(level); }
}  // namespace

void PanelOpenCardTalent::SetResult(const TalentItem& talent) {
    if (engine::Text* t = nameCardText.get()) t->text(talent.Name());
    for (const auto& cell : resultItems)
        if (engine::Text* t = cell.get()) t->text(levelText(1));
    GameData* data = PurchaseSave::Record();
    if (!data) return;
    Inventory& inventory = *data->mainGameInventory;
    std::shared_ptr<SlotInventory> owned;
    // The slot is shared with the inventory, so the edits below change the owned talent itself.
    // The first match is taken.
    for (const auto& slot : inventory.slots)
        if (slot && slot->item == talent.ID) {
            owned = slot;
            break;
        }
    if (owned) {
        auto* instance = dynamic_cast<ItemInstance*>(owned->dataExtend.get());
        // A slot without ItemInstance data gets a fresh one, as the level and the equipped flag
        // are stored there.
        if (!instance) {
            owned->dataExtend = std::make_unique<ItemInstance>();
            instance = static_cast<ItemInstance*>(owned->dataExtend.get());
        }
        // Written before the level goes up, because this card shows the old one: for a talent at
        // level 3 it reads "Lv.3", the other cards "Lv.1" and the merge text "Lv.4".
        if (!resultItems.empty())
            if (engine::Text* t = resultItems[0].get()) t->text(levelText(instance->levelItem));
        instance->levelItem += 1;
        instance->isEquip = true;
        mergeAnimation_ = true;
        if (engine::Text* t = mainMergeResult.get()) t->text(levelText(instance->levelItem));
        cacheSlot_ = owned;
        // The slot was edited in place, so the change is announced by hand; PanelTalent listens
        // for this event to rebuild its list and price.
        engine::EventBus::Raise(BehaviorInventoryEvent{&inventory, 0, owned, BehaviorType::Normal});
        if (auto hub = GlobalVariables::Instance(); hub && hub->gameDataVariable) hub->gameDataVariable->RaiseChanged();
        return;
    }
    ItemInstance stack;
    stack.levelItem = 1;
    stack.rank = talent.rank;
    stack.isEquip = true;
    mergeAnimation_ = false;
    cacheSlot_ = GameManager::AddItem(const_cast<TalentItem*>(&talent), 1, &stack, "Talent");
}

void PanelOpenCardTalent::Show() {
    // onEnable starts the reveal, so a panel that is still active is switched off first to make it
    // play again.
    if (sceneObject().activeSelf()) sceneObject().setActive(false);
    sceneObject().setActive(true);
}

void PanelOpenCardTalent::onEnable() {
    // Puts back the starting state, since an earlier reveal may have left the info layer or the
    // merge object visible.
    if (UIElement* info = infoLayer.get()) info->close(true);
    if (engine::SceneObject* merge = mergeObject.get()) merge->setActive(false);
    startRoutine(reveal());
}

// The info layer appears after 2.9 s for a new talent and after 5.9 s for a level gained.
engine::Routine PanelOpenCardTalent::reveal() {
    co_await engine::WaitForSeconds{CardsTime};
    if (mergeAnimation_) {
        if (engine::SceneObject* merge = mergeObject.get()) merge->setActive(true);
        co_await engine::WaitForSeconds{MergeTime};
    }
    if (UIElement* info = infoLayer.get()) info->show();
}

void PanelOpenCardTalent::describe(engine::FieldList<PanelOpenCardTalent>& f) {
    f.field("infoLayer", &PanelOpenCardTalent::infoLayer);
    f.field("nameCardText", &PanelOpenCardTalent::nameCardText);
    f.field("mergeObject", &PanelOpenCardTalent::mergeObject);
    f.field("resultItems", &PanelOpenCardTalent::resultItems);
    f.field("mainMergeResult", &PanelOpenCardTalent::mainMergeResult);
}

ENGINE_KIND(PanelOpenCardTalent);
