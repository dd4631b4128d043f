/*
 * Sells random talent upgrades and keeps the list of owned talents. Upgrade checks the price,
 * draws a talent that can still gain a level, then charges and grants it in one commit before the
 * reveal is shown. Each purchase raises levelTalent, which sets the next price. Inventory events
 * on the bus lead back to ShowCategory and UpdatePrice while the panel is enabled.
 */
#include "home/PanelTalent.h"

#include <algorithm>
#include <map>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "heroes/PurchaseSave.h"
#include "home/ShowToastEvent.h"

namespace {

void toast(std::string text) { engine::EventBus::Raise(ShowToastEvent{std::move(text)}); }

// A slot without ItemInstance data counts as level 1.
int levelOf(const SlotInventory& slot) {
    if (auto* data = dynamic_cast<const ItemInstance*>(slot.dataExtend.get())) return data->Level();
    return 1;
}

}  // namespace

// A talent that is not owned is never at its maximum, so Draw can still give it.
bool PanelTalent::IsMaxLevel(const TalentItem& talent) {
    GameData* data = PurchaseSave::Record();
    if (!data) return false;
    const std::string category = talent.CategoryID();
    for (const auto& slot : data->mainGameInventory->slots)
        if (slot && slot->item == talent.ID && slot->category == category) return levelOf(*slot) >= talent.LevelMax();
    return false;
}

// Picks the tier by the weights of tierUpgradeChance and then a talent within it. Talents at their
// maximum are left out first, so a tier with nothing left to gain forms no group. Returns null
// when nothing can be drawn.
TalentItem* PanelTalent::Draw() {
    auto config = GameConfig::Instance();
    auto database = GameDatabase::Instance();
    if (!config || !database) return nullptr;
    std::vector<std::pair<int, std::vector<TalentItem*>>> groups;
    for (TalentItem* talent : database->GetItems<TalentItem>()) {
        if (IsMaxLevel(*talent)) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == talent->tier; });
        if (group == groups.end()) groups.push_back({talent->tier, {talent}});
        else group->second.push_back(talent);
    }
    if (groups.empty()) return nullptr;
    if (config->tierUpgradeChance.elements.empty() && groups.size() > 1) {
        engine::Log::error("GameConfig: tierUpgradeChance has no entries; no talent tier can be drawn");
        return nullptr;
    }
    const std::vector<TalentItem*>* chosen = nullptr;
    // With a single tier left the picked tier cannot change the choice, so its value is ignored.
    if (groups.size() == 1) {
        if (!config->tierUpgradeChance.elements.empty()) config->tierUpgradeChance.PickValue();
        chosen = &groups.front().second;
    } else {
        int tier = config->tierUpgradeChance.PickValue();
        // A picked tier may have no group. With groups for tiers 1 and 3, a pick of 2 finds
        // nothing and is drawn again; a 3 then ends the loop. MaxRedraws bounds the tries, so
        // weights that never hit a remaining tier cannot hang it.
        for (int test = 0; test < MaxRedraws && !chosen; ++test) {
            auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == tier; });
            if (group != groups.end()) chosen = &group->second;
            else tier = config->tierUpgradeChance.PickValue();
        }
        if (!chosen) return nullptr;
    }
    // The index must stay below size, so this relies on range leaving out its upper bound.
    return (*chosen)[static_cast<size_t>(engine::Random::range(0, static_cast<int>(chosen->size())))];
}

double PanelTalent::Price() const {
    auto config = GameConfig::Instance();
    GameData* data = PurchaseSave::Record();
    return config && data ? config->priceUpgradeTalent.GetValueLevel(data->levelTalent) : 0;
}

// The toggle is on only when a record exists and its coins cover the price. The text drops the
// fraction, as the charge in Upgrade does: 150.9 is shown as 150.
void PanelTalent::UpdatePrice() {
    GameData* data = PurchaseSave::Record();
    const double price = Price();
    if (engine::Toggle* t = upgradeToggle.get()) t->isOn(data && price <= data->Coin());
    if (engine::Text* t = upgradePrice.get()) t->text(std::to_string(static_cast<long long>(price)));
}

void PanelTalent::Upgrade() {
    GameData* data = PurchaseSave::Record();
    if (!data) return;
    const double price = Price();
    if (price > data->Coin()) {
        toast("Not enough <color=\"red\">Coins</color>");
        return;
    }
    // Drawn before anything is charged, so a player with no talent left to gain keeps the coins.
    TalentItem* talent = Draw();
    if (!talent) {
        toast("Max level");
        return;
    }
    PurchaseSave::Commit([&] {
        GameManager::AddItem("Coin", "Currency", -static_cast<int>(price), "Talent");
        // Raised before SetResult, whose event for an owned talent makes UpdatePrice run at once
        // and read the new level.
        data->levelTalent += 1;
        if (PanelOpenCardTalent* panel = panelOpenCardTalent.get()) panel->SetResult(*talent);
    });
    // Shown after the commit, when SetResult has already set the texts and the merge flag that the
    // reveal uses.
    if (PanelOpenCardTalent* panel = panelOpenCardTalent.get()) panel->Show();
}

void PanelTalent::ShowCategory() {
    list_.clear();
    GameData* data = PurchaseSave::Record();
    if (data)
        for (const auto& slot : data->mainGameInventory->slots)
            if (slot && slot->GetItem<TalentItem>()) list_.push_back(slot);
    // Highest rank first, then highest tier; ties keep their inventory order. The filter above let
    // in only slots with a TalentItem, which is why both pointers are used unchecked.
    std::stable_sort(list_.begin(), list_.end(), [](const auto& x, const auto& y) {
        const TalentItem* a = x->template GetItem<TalentItem>();
        const TalentItem* b = y->template GetItem<TalentItem>();
        if (a->rank != b->rank) return a->rank > b->rank;
        return a->tier > b->tier;
    });
    // Fills up to reverseSlot entries: with 12, five talents get seven empty slots, and fifteen
    // get none. It has to follow the sort, because an empty slot has no talent to compare.
    while (static_cast<int>(list_.size()) < reverseSlot) {
        auto empty = std::make_shared<SlotInventory>();
        empty->isEmpty = true;
        list_.push_back(empty);
    }
}

// The list is rebuilt only for the main inventory, while the price is updated on every inventory
// event.
void PanelTalent::OnBusEvent(const BehaviorInventoryEvent& e) {
    GameData* data = PurchaseSave::Record();
    if (data && e.inventory == data->mainGameInventory.get()) ShowCategory();
    UpdatePrice();
}

void PanelTalent::onEnable() {
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(this);
    // Events are missed while the panel is disabled, so the price and the list are both brought up
    // to date here.
    UpdatePrice();
    ShowCategory();
}

void PanelTalent::onDisable() { engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this); }

void PanelTalent::describe(engine::FieldList<PanelTalent>& f) {
    f.field("panelOpenCardTalent", &PanelTalent::panelOpenCardTalent);
    f.field("upgradePrice", &PanelTalent::upgradePrice);
    f.field("upgradeToggle", &PanelTalent::upgradeToggle);
    f.field("reverseSlot", &PanelTalent::reverseSlot);
}

ENGINE_KIND(PanelTalent);
