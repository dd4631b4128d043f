/*
 * Decides for each red dot whether its action is available now. NotificationController calls
 * OnEnable, then Update and IsNotification on each poll, and OnDisable when it is disabled. Simple
 * checks read the record, a shared variable or the save on each call, while the equipment, daily
 * and weekly modules keep a cached answer that their listeners refresh. Where the record, a needed
 * config or a bound variable is missing, the answer is false.
 */
#include "home/NotificationModules.h"

#include <map>
#include <tuple>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/EquipmentCategorySlot.h"
#include "data/inventory/EquipmentItem.h"
#include "data/inventory/Inventory.h"
#include "engine/data/Kinds.h"
#include "heroes/EquipmentRules.h"
#include "heroes/PurchaseSave.h"

namespace {

// Looked up anew on each call instead of being kept. It is null without a hub, so callers test it.
GameData* record() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->Record() : nullptr;
}

}  // namespace

// day_ starts at -1, which no day of the year equals, so the first call returns true. The day is
// stored as it is reported, so a second call on the same day returns false.
bool DayWatch::NewDay() {
    const int today = TrovekUtility::Now().dayOfYear();
    if (today == day_) return false;
    day_ = today;
    return true;
}

// ---- UpgradeTalent ----

void UpgradeTalent::OnEnable() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    // Takes the starting balance, since the events only tell of later changes.
    coin_ = hub ? hub->Coin() : 0;
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(this);
}

void UpgradeTalent::OnDisable() { engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this); }

void UpgradeTalent::OnBusEvent(const BehaviorInventoryEvent&) {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    coin_ = hub ? hub->Coin() : 0;
}

bool UpgradeTalent::IsNotification() {
    const GameConfig* config = GameConfig::Instance().get();
    const GameData* data = record();
    if (!config || !data) return false;
    // With 100 coins and a price of 100 the dot is on. The price follows levelTalent on each call,
    // while the coins come from the cache.
    return coin_ >= static_cast<int>(config->priceUpgradeTalent.GetValueLevel(data->levelTalent));
}

// ---- free items ----

bool CheckFreeCoin::IsNotification() {
    const engine::SharedVariable<int>* left = freeCoin.get();
    return left && left->value() > 0;
}

bool CheckFreeGem::IsNotification() {
    const engine::SharedVariable<int>* left = freeGem.get();
    return left && left->value() > 0;
}

// ---- hunt ----

bool CheckRecon::IsNotification() {
    const GameData* data = record();
    if (!data || !data->IsFeatureUnlocked(GAME_FEATURE::HUNT)) return false;
    // The fallback of 1 keeps the dot off until a 0 has been saved under the key.
    if (PurchaseSave::Get(FirstHuntKey, 1) != 0) return false;
    // Without a saved claim the earliest date is used, so the hour has long passed. After a claim,
    // 59 minutes give false and 60 give true.
    const engine::DateTime last = PurchaseSave::Get(LastTimeClaimKey, engine::DateTime::minValue());
    // Whole hours since the claim; a claim "in the future" (clock moved back) counts as none.
    return (TrovekUtility::Now() - last).totalHours() >= 1.0;
}

// ---- daily and weekly ----

void CachedNotificationModule::Unlisten() {
    // Each remover looks its variable up again through its Ref, so a variable that is gone by now
    // is skipped.
    for (auto& remove : unlisten_) remove();
    unlisten_.clear();
}

void CachedNotificationModule::OnEnable() {
    // Old listeners go first, so enabling twice doesn't leave two of them on one variable.
    Unlisten();
    Watch();
    // Called for its side effect: it stores today, so the next Update on the same day doesn't
    // recompute again.
    day_.NewDay();
    Recompute();
}

void CachedNotificationModule::OnDisable() { Unlisten(); }

void CachedNotificationModule::Update() {
    if (day_.NewDay()) Recompute();
}

bool CheckDailyReward::Compute() {
    const engine::SharedVariable<engine::DateTime>* time = timeClaim.get();
    if (!time) return false;
    // A fresh save holds the earliest date: never claimed, even on 1 January.
    return time->value() == engine::DateTime::minValue() ||
           time->value().dayOfYear() != TrovekUtility::Now().dayOfYear();
}

void CheckDailyReward::Watch() { Listen(timeClaim); }

bool CheckDailyRewardLong::Compute() {
    const engine::SharedVariable<engine::DateTime>* time = timeClaim.get();
    const engine::SharedVariable<int>* day = currentDailyReward.get();
    // Day 5 passes, as (5 - 2) % 3 is 0; day 6 leaves 1 and gives false whatever the claim date.
    if (!time || !day || !IsMilestone(day->value())) return false;
    return time->value() == engine::DateTime::minValue() ||
           time->value().dayOfYear() != TrovekUtility::Now().dayOfYear();
}

void CheckDailyRewardLong::Watch() {
    Listen(timeClaim);
    Listen(currentDailyReward);
}

bool CheckBossDuelReward::Compute() {
    const Trovek::BossInfoSaveVariable* save = bossSave.get();
    if (!save) return false;
    // With damage saved and lastWeekBoss at 12, the answer is false in week 12 and true in week
    // 13.
    return save->value().damageBoss > 0 && save->value().lastWeekBoss != TrovekUtility::CurrentWeekOfYear();
}

void CheckBossDuelReward::Watch() { Listen(bossSave); }

// ---- main inventory ----

void MainInventoryNotificationModule::OnEnable() {
    notify_ = Compute();
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(this);
}

void MainInventoryNotificationModule::OnDisable() { engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this); }

void MainInventoryNotificationModule::OnBusEvent(const BehaviorInventoryEvent& e) {
    const GameData* data = record();
    // The scans cover the stacks of the main inventory alone, so events of other inventories are
    // dropped without a rescan.
    if (!e.inventory || !data || e.inventory != data->mainGameInventory.get()) return;
    notify_ = Compute();
}

bool CheckUpgradeEquipment::Compute() {
    GameData* data = record();
    const GameDatabase* database = GameDatabase::Instance().get();
    Inventory* inventory = data ? data->mainGameInventory.get() : nullptr;
    if (!database || !inventory) return false;
    // Goes category by category: it looks for an equipped item first and works out prices only
    // when there is one. One affordable upgrade is enough, so the walk ends there.
    for (const auto& ref : database->items) {
        const auto* category = dynamic_cast<const EquipmentCategorySlot*>(ref.get());
        if (!category) continue;
        bool worn = false;
        for (const auto& slot : inventory->slots) {
            if (!slot || slot->Empty()) continue;
            const auto* item = slot->GetItem<CharacterEquipmentItem>();
            if (item && item->categorySlot.get() == category && EquipmentRules::IsEquipped(*slot)) {
                worn = true;
                break;
            }
        }
        if (!worn) continue;
        // The level belongs to the category and is read from the record, so it doesn't depend on
        // which item is worn.
        const int level = EquipmentRules::CategoryLevel(*data, category->ID);
        if (EquipmentRules::Affordable(EquipmentRules::Prices(*category, level, *inventory))) return true;
    }
    return false;
}

bool CheckFuseEquipment::Compute() {
    const GameData* data = record();
    const Inventory* inventory = data ? data->mainGameInventory.get() : nullptr;
    if (!inventory) return false;
    // Both ranks are part of the key, so two stacks at rank 1 and one at rank 2 don't add up to
    // three.
    std::map<std::tuple<int, int, std::string>, int> groups;
    for (const auto& slot : inventory->slots) {
        if (!slot || slot->Empty() || !slot->GetItem<EquipmentItem>()) continue;
        // A new group starts at 0 and is incremented before the test, so the third matching stack
        // returns true. Stacks are counted, not the units in them.
        if (++groups[{slot->Rank(), slot->Rank1(), slot->item}] >= 3) return true;
    }
    return false;
}

// ---- kinds ----

void CheckFreeCoin::describe(engine::FieldList<CheckFreeCoin>& f) {
    f.base<BaseNotificationModule>();
    f.field("freeCoin", &CheckFreeCoin::freeCoin);
}

void CheckFreeGem::describe(engine::FieldList<CheckFreeGem>& f) {
    f.base<BaseNotificationModule>();
    f.field("freeGem", &CheckFreeGem::freeGem);
}

void CheckDailyReward::describe(engine::FieldList<CheckDailyReward>& f) {
    f.base<BaseNotificationModule>();
    f.field("timeClaim", &CheckDailyReward::timeClaim);
}

void CheckDailyRewardLong::describe(engine::FieldList<CheckDailyRewardLong>& f) {
    f.base<BaseNotificationModule>();
    f.field("timeClaim", &CheckDailyRewardLong::timeClaim);
    f.field("currentDailyReward", &CheckDailyRewardLong::currentDailyReward);
}

void CheckBossDuelReward::describe(engine::FieldList<CheckBossDuelReward>& f) {
    f.base<BaseNotificationModule>();
    f.field("bossSave", &CheckBossDuelReward::bossSave);
}

// The kinds without a describe of their own hold no bound variable; those that have one list it
// above.
ENGINE_KIND(UpgradeTalent);
ENGINE_KIND(CheckFreeCoin);
ENGINE_KIND(CheckFreeGem);
ENGINE_KIND(CheckRecon);
ENGINE_KIND(CheckDailyReward);
ENGINE_KIND(CheckDailyRewardLong);
ENGINE_KIND(CheckUpgradeEquipment);
ENGINE_KIND(CheckFuseEquipment);
ENGINE_KIND(CheckBossDuelReward);
ENGINE_KIND(CheckOpenTreasure);
ENGINE_KIND(CheckUpgradeHero);
ENGINE_KIND(CheckAscendHero);
