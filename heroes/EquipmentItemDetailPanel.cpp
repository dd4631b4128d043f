/*
 * Fills the detail view of one equipment stack and carries out its button presses. SetData is the
 * centre: it hands the stack to the base class, picks the target widget into slotEmpty and redraws
 * level, bonus, prices and buttons from the stack and the save record. The button handlers then
 * act on MainSlot and slotEmpty as the last SetData left them, so SetData has to run before a
 * press can do anything. Rules and record changes are delegated to EquipmentRules inside
 * GameManager::ChangeRecord, and events go out after that call. An upgrade runs SetData again,
 * while an equip ends by closing the container.
 */
#include "heroes/EquipmentItemDetailPanel.h"

#include <algorithm>

#include "data/GameManager.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "framework/StringUtils.h"
#include "heroes/EquipEquipmentEvent.h"
#include "heroes/EquipmentRules.h"
#include "heroes/EquipmentSlot.h"
#include "heroes/PetEquipment.h"
#include "heroes/PetEquipmentSlot.h"
#include "heroes/UpgradeEquipEvent.h"
// The home layer's toast record is a plain value record (header only).
#include "home/ShowToastEvent.h"

namespace {
// A reference that is not set is skipped, so callers can pass optional scene objects without
// testing them first.
void show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* object = o.get()) object->setActive(on);
}
void play(const engine::Ref<engine::FeedbackPlayer>& p) {
    if (engine::FeedbackPlayer* player = p.get()) player->playFeedbacks();
}
void toast(const std::string& text) { engine::EventBus::Raise(ShowToastEvent{text}); }
}  // namespace

void EquipmentItemDetailPanel::onCreate() {
    // The label's initial text is the format template. It must be copied before the first SetData,
    // which overwrites the same label with the finished text; read later, the placeholders would
    // be gone.
    if (engine::Text* text = levelText.get()) cacheLevelFormat = text->text();
}

void EquipmentItemDetailPanel::onEnable() {
    if (engine::Button* b = btnEquipment.get()) b->onClick.add(this, &EquipmentItemDetailPanel::Equip);
    if (engine::Button* b = btnUpgrade.get()) b->onClick.add(this, &EquipmentItemDetailPanel::Upgrade);
    if (engine::Button* b = btnQuickUpgrade.get()) b->onClick.add(this, &EquipmentItemDetailPanel::QuickUpgrade);
}

void EquipmentItemDetailPanel::onDisable() {
    // Mirrors onEnable pair by pair. A handler left registered here would be added a second time
    // on the next enable, and one press would then run it twice.
    if (engine::Button* b = btnEquipment.get()) b->onClick.remove(this, &EquipmentItemDetailPanel::Equip);
    if (engine::Button* b = btnUpgrade.get()) b->onClick.remove(this, &EquipmentItemDetailPanel::Upgrade);
    if (engine::Button* b = btnQuickUpgrade.get()) b->onClick.remove(this, &EquipmentItemDetailPanel::QuickUpgrade);
}

EquipmentItemDetailPanel* EquipmentItemDetailPanel::Find() {
    return engine::World::current().findObjectOfType<EquipmentItemDetailPanel>(true);
}

// Leaves in slotEmpty the widget that Equip will act on, or null when there is no equipment or no
// widget fits. The search reads the static widget lists, so its answer holds for the moment of the
// call and SetData repeats it for each stack shown.
void EquipmentItemDetailPanel::chooseTarget() {
    slotEmpty = nullptr;
    const auto* item = MainSlot ? MainSlot->GetItem<CharacterEquipmentItem>() : nullptr;
    if (!item) return;
    // Three full passes, from best match to weakest, so a good match late in the list beats a
    // weaker one early on. With two pet widgets, the first free and the second showing MainSlot,
    // the second is chosen, and Equip then takes the pet off instead of placing it twice. Each
    // return casts to IEquipmentSlot* because the lambda serves two widget types and needs one
    // return type.
    auto pick = [this](const auto& widgets, auto matches) {
        // A worn stack goes back to (or out of) the widget showing it.
        for (const auto& w : widgets)
            if (w && matches(*w) && w->SlotInventory() == MainSlot) return static_cast<IEquipmentSlot*>(w.get());
        for (const auto& w : widgets)
            if (w && matches(*w) && !w->SlotInventory()) return static_cast<IEquipmentSlot*>(w.get());
        for (const auto& w : widgets)
            if (w && matches(*w)) return static_cast<IEquipmentSlot*>(w.get());
        return static_cast<IEquipmentSlot*>(nullptr);
    };
    // Pets are sorted out before the category is looked at: any pet widget fits them, so their
    // predicate accepts everything.
    if (dynamic_cast<const PetEquipment*>(item)) {
        slotEmpty = pick(PetEquipmentSlot::equipmentSlot, [](const PetEquipmentSlot&) { return true; });
        return;
    }
    const std::string category = item->categorySlot ? item->categorySlot->ID : "";
    slotEmpty = pick(EquipmentSlot::equipmentSlot,
                     [&](const EquipmentSlot& w) { return w.categoryItem && w.categoryItem->ID == category; });
}

void EquipmentItemDetailPanel::SetData(std::shared_ptr<SlotInventory> slot) {
    // The parameter is moved away here, so the rest of the method reads MainSlot instead. An empty
    // or non-equipment stack ends the redraw right after the base class has had its turn.
    BaseItemDetailPanel::SetData(std::move(slot));
    const auto* item = MainSlot ? MainSlot->GetItem<CharacterEquipmentItem>() : nullptr;
    if (!item) return;
    // Borrowed from the stack and possibly null, for a stack that has no data of its own yet; the
    // uses below test it or fall back to rank 0.
    IExtendData* data = MainSlot->dataExtend.get();
    if (itemSLayer) {
        show(itemSLayer, item->itemS);
        if (data)
            for (const auto& mark : frameLevelRank)
                if (mark) {
                    // Sub-rank 0 has no mark, so the frame object is hidden rather than drawn with
                    // frame 0.
                    mark->sceneObject().setActive(data->Rank1() > 0);
                    mark->setFrameIndex(data->Rank1());
                }
    }
    const EquipmentCategorySlot* category = item->categorySlot.get();
    chooseTarget();
    const bool equipped = EquipmentRules::IsEquipped(*MainSlot);
    if (engine::Button* button = btnEquipment.get()) {
        // A stack without data, or still at level 0, cannot be equipped from here.
        button->interactable(data && data->Level() > 0);
        if (auto* label = button->sceneObject().getComponentInChildren<engine::Text>(true))
            label->text(equipped ? "UnEquip" : "Equip");
    }
    const int r = EquipmentRules::CapRank(*item, *MainSlot);
    // A missing cap becomes 0, which carries through the rest: the shown level drops to 0, the bar
    // is empty, the limit layer appears and the upgrade markers stay off.
    const int cap = EquipmentRules::LevelCap(*item, *MainSlot).value_or(0);
    const GameData* record = EquipmentRules::Record();
    const int categoryLevel = record && category ? EquipmentRules::CategoryLevel(*record, category->ID) : 1;
    // The category level is shared between items and can lie above what this one allows. With the
    // category at 35 and a cap of 30 the panel shows 30 of 30, and the bonus and prices are taken
    // at 30 too.
    const int shownLevel = std::min(categoryLevel, cap);
    for (const auto& picker : rankGraphic)
        if (picker) picker->setFrameIndex(r);
    if (DisplayBoosterBox* box = boxDisplayBooster.get()) box->ShowData(item->rankBoosterConfig, MainSlot);
    if (ItemDisplayBoosterUI* line = mainStat.get()) {
        const int stackRank = data ? data->Rank() : 0;
        const int index = item->GetRankIndex(stackRank, data ? data->Rank1() : 0);
        // The sign is tested before the cast, since a negative index turned into size_t would
        // become a huge number. An index outside the table hides the bonus line and logs the
        // category, rather than reading past the end.
        if (category && index >= 0 && static_cast<size_t>(index) < category->mainBooster.size()) {
            auto info = std::make_shared<BoosterInfo>();
            info->config = category->mainBooster[static_cast<size_t>(index)];
            info->level = shownLevel;
            line->sceneObject().setActive(true);
            line->setData(info);
        } else {
            engine::Log::error("Equipment \"" + item->ID + "\": slot category \"" + (category ? category->ID : "") +
                               "\" has no main bonus row " + std::to_string(index));
            line->sceneObject().setActive(false);
        }
    }
    std::vector<PriceInfo> prices;
    if (category && record && record->mainGameInventory)
        prices = EquipmentRules::Prices(*category, shownLevel, *record->mainGameInventory);
    PriceItemUI* lines[2] = {price1.get(), price2.get()};
    for (size_t i = 0; i < 2; ++i)
        if (PriceItemUI* line = lines[i]) {
            // A category with one price row hides the second line; rows after the second have no
            // line to appear in.
            line->sceneObject().setActive(prices.size() > i);
            if (prices.size() > i) line->setData(std::make_shared<PriceInfo>(prices[i]));
        }
    if (prices.empty()) {
        if (engine::Button* button = btnUpgrade.get()) button->interactable(false);
        return;
    }
    // Both shown price lines, as the hint markers show them.
    std::vector<PriceInfo> shown(prices.begin(), prices.begin() + std::min<size_t>(2, prices.size()));
    // Decides the hint markers from the rows on display. The real test is made by UpgradeOnce at
    // the press, against the full list of rows.
    const bool canUpgrade = EquipmentRules::Affordable(shown) && categoryLevel < cap;
    for (const auto& marker : notifications) show(marker, canUpgrade && equipped);
    if (engine::Button* button = btnUpgrade.get()) {
        // The button stays pressable even when the price is not covered or the cap is reached,
        // because Upgrade answers such a press with a toast giving the reason. It is hidden
        // altogether for a stack that is not worn.
        button->interactable(true);
        button->sceneObject().setActive(equipped);
        if (engine::Button* quick = btnQuickUpgrade.get()) {
            quick->sceneObject().setActive(equipped);
            quick->interactable(button->interactable());
        }
    }
    show(limitLevelLayer, categoryLevel >= cap);
    if (engine::Text* text = levelText.get(); text && !cacheLevelFormat.empty())
        text->text(StringUtils::FormartString(cacheLevelFormat, shownLevel, cap));
    // The cast keeps the division from being done in integers: level 15 of 30 gives 0.5, not 0. A
    // cap of 0 would divide by zero and gives an empty bar instead.
    if (engine::Image* fill = fillLevel.get()) fill->fillAmount(cap > 0 ? static_cast<float>(shownLevel) / cap : 0.0f);
    if (engine::Text* text = descriptionEquip.get()) text->text(item->Description());
}

// Shared ending of both upgrade paths, called after the record has changed. The panel is redrawn
// before the events go out, so handlers find it already showing the new level. Callers have
// checked that MainSlot is set.
void EquipmentItemDetailPanel::announceUpgrade() {
    SetData(MainSlot);
    engine::EventBus::Raise(BehaviorInventoryEvent{MainSlot->MainInventory(), 0, MainSlot, BehaviorType::Normal});
    engine::EventBus::Raise(UpgradeEquipEvent{MainSlot->dataExtend ? MainSlot->dataExtend->Level() : 1,
                                              MainSlot->GetItem<CharacterEquipmentItem>()});
    play(playerUpgrade);
}

void EquipmentItemDetailPanel::Upgrade() {
    GameData* record = EquipmentRules::Record();
    if (!MainSlot || !record) return;
    // Tested on what is held now, not on the counts drawn last.
    EquipmentRules::UpgradeResult result = EquipmentRules::UpgradeOnce(*record, *MainSlot, false);
    if (result == EquipmentRules::UpgradeResult::NotEnoughItem) return toast("Not enough item");
    if (result == EquipmentRules::UpgradeResult::MaxLevel) return toast("Max level");
    // What remains is BadContent, which UpgradeOnce has already logged; the player sees no
    // message.
    if (result != EquipmentRules::UpgradeResult::Upgraded) return;
    // The real run repeats every check and overwrites result, so the announcement depends on what
    // was actually done and not on the trial.
    GameManager::ChangeRecord([&] { result = EquipmentRules::UpgradeOnce(*record, *MainSlot); });
    if (result == EquipmentRules::UpgradeResult::Upgraded) announceUpgrade();
}

void EquipmentItemDetailPanel::QuickUpgrade() {
    GameData* record = EquipmentRules::Record();
    if (!MainSlot || !record) return;
    // Tried without effect first, so that a press that can buy nothing does not save the record.
    if (EquipmentRules::UpgradeOnce(*record, *MainSlot, false) != EquipmentRules::UpgradeResult::Upgraded) return;
    int bought = 0;
    // The whole run sits inside one ChangeRecord and is announced once. At level 3 with a cap of
    // 10 and items for two levels, the third call returns NotEnoughItem, bought is 2 and the level
    // ends at 5.
    GameManager::ChangeRecord([&] {
        // Each level raises the next price; the cap ends the run at the latest.
        while (EquipmentRules::UpgradeOnce(*record, *MainSlot) == EquipmentRules::UpgradeResult::Upgraded) ++bought;
    });
    if (bought > 0) announceUpgrade();
}

void EquipmentItemDetailPanel::Equip() {
    // A copy of the pointer keeps the stack alive and the same through the whole method, even if
    // an event handler makes the panel show another stack meanwhile.
    const std::shared_ptr<SlotInventory> stack = MainSlot;
    IEquipmentSlot* widget = slotEmpty.get();
    auto* item = stack ? stack->GetItem<CharacterEquipmentItem>() : nullptr;
    if (!item) return;
    if (!widget) {
        engine::Log::warning("No slot widget takes \"" + item->ID + "\"; it is not equipped");
        return;
    }
    Inventory* inventory = stack->MainInventory();
    EquipEquipmentEvent done;
    done.mainEquip = item;
    // The widget already shows this stack, so the press means taking it off. The flag is changed
    // before the event, so handlers read the new state.
    if (widget->SlotInventory() == stack) {
        GameManager::ChangeRecord([&] { EquipmentRules::EnsureData(*stack).IsEquip(false); });
        engine::EventBus::Raise(BehaviorInventoryEvent{inventory, 0, stack, BehaviorType::UnEquip});
        play(unEquipPlayerFb);
        done.isEquip = false;
    } else {
        done.isEquip = true;
        // Held before the widget is given its new stack, since afterwards SlotInventory() would no
        // longer return the old one.
        const std::shared_ptr<SlotInventory> taken = widget->SlotInventory();
        auto* pet = dynamic_cast<PetEquipmentSlot*>(widget);
        // Old flag off and new flag on happen in one change, so the saved record does not hold two
        // worn stacks for the widget or none.
        GameManager::ChangeRecord([&] {
            if (taken && taken->dataExtend) taken->dataExtend->IsEquip(false);
            IExtendData& data = EquipmentRules::EnsureData(*stack);
            data.IsEquip(true);
            if (pet) data.IndexSlot(pet->indexSlot);
        });
        if (taken) {
            done.removeEquip = taken->GetItem<CharacterEquipmentItem>();
            engine::EventBus::Raise(BehaviorInventoryEvent{inventory, 0, taken, BehaviorType::UnEquip});
        }
        // Read again from slotEmpty instead of using widget, because handlers of the UnEquip event
        // have run in between and can have changed the target.
        if (IEquipmentSlot* target = slotEmpty.get()) {
            target->SetData(stack);
            target->Action();
        }
        engine::EventBus::Raise(BehaviorInventoryEvent{inventory, 0, stack, BehaviorType::Equip});
        play(taken ? switchEquipPlayerFb : equipPlayerFb);
    }
    // Raised after the widget and the stack events are settled, with removeEquip filled in when
    // another stack was displaced.
    engine::EventBus::Raise(done);
    if (UIElement* panel = container.get()) panel->close();
}

void EquipmentItemDetailPanel::Combine() {
    // Opened first: the merge screen clears its main when it is enabled, and then takes this
    // stack as it is set.
    if (engine::SharedEvent<>* open = showCombine.get()) open->raise();
    if (SlotInventoryVariable* variable = slotSelect.get()) variable->value(MainSlot);
}

// Ties each serialized name to its member. slotEmpty and cacheLevelFormat are left out because
// they are computed while running: the first by chooseTarget, the second by onCreate.
void EquipmentItemDetailPanel::describe(engine::FieldList<EquipmentItemDetailPanel>& f) {
    f.base<BaseItemDetailPanel>();
    f.field("btnEquipment", &EquipmentItemDetailPanel::btnEquipment);
    f.field("btnUpgrade", &EquipmentItemDetailPanel::btnUpgrade);
    f.field("btnQuickUpgrade", &EquipmentItemDetailPanel::btnQuickUpgrade);
    f.field("boxDisplayBooster", &EquipmentItemDetailPanel::boxDisplayBooster);
    f.field("mainStat", &EquipmentItemDetailPanel::mainStat);
    f.field("price1", &EquipmentItemDetailPanel::price1);
    f.field("price2", &EquipmentItemDetailPanel::price2);
    f.field("rankGraphic", &EquipmentItemDetailPanel::rankGraphic);
    f.field("textRankItem", &EquipmentItemDetailPanel::textRankItem);
    f.field("descriptionEquip", &EquipmentItemDetailPanel::descriptionEquip);
    f.field("showCombine", &EquipmentItemDetailPanel::showCombine);
    f.field("slotSelect", &EquipmentItemDetailPanel::slotSelect);
    f.field("notifications", &EquipmentItemDetailPanel::notifications);
    f.field("playerUpgrade", &EquipmentItemDetailPanel::playerUpgrade);
    f.field("closeBtn", &EquipmentItemDetailPanel::closeBtn);
    f.field("limitLevelLayer", &EquipmentItemDetailPanel::limitLevelLayer);
    f.field("fillLevel", &EquipmentItemDetailPanel::fillLevel);
    f.field("itemSLayer", &EquipmentItemDetailPanel::itemSLayer);
    f.field("frameLevelRank", &EquipmentItemDetailPanel::frameLevelRank);
    f.field("mainGameData", &EquipmentItemDetailPanel::mainGameData);
    f.field("equipPlayerFb", &EquipmentItemDetailPanel::equipPlayerFb);
    f.field("unEquipPlayerFb", &EquipmentItemDetailPanel::unEquipPlayerFb);
    f.field("switchEquipPlayerFb", &EquipmentItemDetailPanel::switchEquipPlayerFb);
}

ENGINE_KIND(EquipmentItemDetailPanel);
