/*
 * Holds the steps that end a battle: finding the mode and chapter, listing and claiming mine loot,
 * granting rewards, working out the duel record and going home. The functions keep no state of
 * their own and work on the hub, the game's singletons and the saved boss record. Mine loot can be
 * listed any number of times, but claiming it empties the mine inventory, so the lines to show
 * must be built first.
 */
#include "battle/BattleResult.h"

#include "battle/BossDuelRules.h"
#include "battle/GameBattleManager.h"
#include "battle/ISceneTransition.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/SlotInventory.h"
#include "engine/core/Log.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
// The hub names its inventory variables' type only; the type is a bare shared variable.
#include "heroes/InventoryVariable.h"

namespace Trovek {

BattleMode BattleResult::Mode() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->battleMode() : BattleMode::Normal;
}

std::string BattleResult::ModeName() {
    // The name may be null for a value without one, and a string must not be built from null.
    const char* name = engine::enumName(Mode());
    return name ? name : "";
}

int BattleResult::Chapter() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub && hub->currentChapter ? hub->currentChapter->value() : 0;
}

void BattleResult::LoadHome() {
    // A transition object in the scene takes over the load; without one the scene is loaded
    // directly, so leaving works either way.
    if (ISceneTransition* loading = engine::World::current().findObjectOfType<ISceneTransition>())
        loading->LoadScene(HomeScene, engine::LoadSceneMode::Single);
    else engine::SceneManager::current().loadSceneAsync(HomeScene, engine::LoadSceneMode::Single);
}

void BattleResult::Transition(engine::Component& owner) {
    // The component's own call: it goes with the battle scene, so a scene already gone
    // leaves nothing to run.
    owner.invoke(
        "Transition", LeaveDelay, [] { LoadHome(); }, engine::TimeBase::Wall);
}

std::vector<std::shared_ptr<ItemWithQuantity>> BattleResult::MineLootLines() {
    // Comes before the slots are read, as in ClaimMine, so the list shows what a claim would move.
    if (GameBattleManager* battle = GameBattleManager::Instance().get()) battle->LandMineCoins();
    std::vector<std::shared_ptr<ItemWithQuantity>> lines;
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const InventoryVariable* loot = hub ? hub->mineInventory.get() : nullptr;
    if (!loot || !loot->value()) return lines;
    for (const auto& stack : loot->value()->slots)
        if (stack && stack->quantity > 0)
            lines.push_back(std::make_shared<ItemWithQuantity>(stack->GetItem(), stack->quantity));
    return lines;
}

void BattleResult::ClaimMine() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    InventoryVariable* loot = hub ? hub->mineInventory.get() : nullptr;
    Inventory* main = hub ? hub->MainGameInventory() : nullptr;
    // Checked before anything is moved: without a main inventory the loot stays where it is.
    if (!loot || !loot->value() || !main) return;
    if (GameBattleManager* battle = GameBattleManager::Instance().get()) battle->LandMineCoins();
    // The stacks are taken out before they are added, so a second claim finds nothing to pay
    // twice. This local also keeps them alive while AddItem uses their extra data.
    const auto stacks = std::move(loot->value()->slots);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    loot->value()->slots.clear();
    for (const auto& stack : stacks)
        if (stack && stack->quantity > 0)
            main->AddItem(stack->item, stack->category, stack->quantity, stack->dataExtend.get());
    // Raised once after the loop, so listeners see the finished inventory rather than each stack.
    if (auto* record = hub->gameDataVariable.get()) record->RaiseChanged();
}

// Can return null, after logging the id; callers have to leave that line out.
RPG::Scripts::Inventory::BaseItem* BattleResult::Currency(const char* id) {
    const GameDatabase* database = GameDatabase::Instance().get();
    auto* item = database ? database->GetItem<RPG::Scripts::Inventory::BaseItem>(id, "Currency") : nullptr;
    if (!item)
        engine::Log::error(std::string("BattleResult: the content has no currency \"") + id +
                           "\"; its line is left out");
    return item;
}

// ClaimReward takes values, so the shared lines are copied and null ones dropped.
void BattleResult::Grant(const std::vector<std::shared_ptr<ItemWithQuantity>>& lines, const char* placement) {
    std::vector<ItemWithQuantity> values;
    for (const auto& line : lines)
        if (line) values.push_back(*line);
    GameManager::ClaimReward(values, placement);
}

// Only computes the record: nothing is saved here, so calling it again before a save adds the
// damage to the same stored figure.
BossInfoSave BattleResult::DuelRecordWithDamage() {
    BossInfoSave record = BossInfoSave::Load(TrovekUtility::VarientBoss());
    record.damageBoss = BossDuelRules::AddDamage(record.damageBoss, GameBattleManager::DamageBoss);
    return record;
}

// Goes back to the battle's own speed factor, which need not be 1.
void BattleResult::ResumeBattleSpeed() { engine::Time::timeScale(GameBattleManager::FactorTimeScale()); }

}  // namespace Trovek
