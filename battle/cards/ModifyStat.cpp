/*
 * Puts a stat modifier on the chosen targets and takes it off again when a target dies or the card
 * ends. StartModify and the enemy announcements feed characters into Apply; OnDeath is the
 * matching undo, run by a character's death event and by EndModify alike. Both build the same
 * source key from this object, so no list of modified characters has to be kept. Wave ends count
 * currentRound down until the inventory is asked to drop the card, which in turn leads to
 * EndModify.
 */
#include "battle/cards/ModifyStat.h"

#include <cmath>

#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/cards/CardText.h"
#include "combat/fighter/Character.h"
#include "data/inventory/IOwnerInventory.h"
#include "data/inventory/Inventory.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"

namespace Trovek {

// Enemies already in the battle are handled here, while later ones come in through
// AddMoreCharacterEvent. The list is walked from its end, so the indexes still to visit stay valid
// if the current entry drops out.
void ModifyStatCore::StartModify() {
    currentRound = Round();
    if (targetEnemy())
        if (GameBattleManager* battle = GameBattleManager::Instance().get())
            for (int i = battle->enemies.Count() - 1; i >= 0; --i)
                if (Character* enemy = battle->enemies[i].get()) Apply(*enemy);
    engine::EventBus::Subscribe<AddMoreCharacterEvent>(this);
    engine::EventBus::Subscribe<EndWaveEvent>(this);
    if (targetSelf())
        if (Character* hero = GlobalBattleVariable::MainPlayer.get()) Apply(*hero);
}

void ModifyStatCore::Apply(Character& character) {
    const StatModiferConfig config = booster();
    // Each target gets its own clone, tagged with this object as its source. OnDeath must build
    // its key from the same ModifyStatCore pointer, or the removal would not find the modifier.
    if (StatHolder* stats = character.StatHolder())
        stats->AddStatModifer(config.StatID(), config.Clone(ObjectKey(this)));
    character.OnDeathEvent.add(this, &ModifyStatCore::OnDeath);
}

void ModifyStatCore::OnDeath(Character* character) {
    if (!character) return;
    // Removal goes by source, so modifiers that other cards put on the same character stay.
    if (StatHolder* stats = character->StatHolder()) stats->RemoveAllStatModifierFromSource(ObjectKey(this));
    character->OnDeathEvent.remove(this, &ModifyStatCore::OnDeath);
}

void ModifyStatCore::OnBusEvent(const AddMoreCharacterEvent& e) {
    if (targetEnemy())
        if (Character* enemy = e.character.get()) Apply(*enemy);
}

void ModifyStatCore::OnBusEvent(const EndWaveEvent&) {
    // With Round() 2 the first wave end leaves 1 and returns, and the second reaches 0 and gives
    // up the card. A forever card counts on below 0, which isComplete() disregards.
    currentRound -= 1;
    // A forever card keeps its stack through every wave end.
    if (currentRound > 0 || Forever()) return;
    IBaseUseItemController& controller = self();
    IOwnerInventory* owner = controller.Owner();
    ::Inventory* inventory = owner ? owner->Inventory() : nullptr;
    const std::shared_ptr<SlotInventory> slot = controller.SlotInventory();
    // The inventory is null whenever the owner is, so this check also covers the use of owner
    // below.
    if (!inventory || !slot) return;
    // Removing the unit ends and drops this controller: hold it until the call returns.
    const auto keep = owner->GetUseItemController(slot.get());
    inventory->RemoveItem(slot, 1);
}

void ModifyStatCore::EndModify() {
    // Leaving the bus before the clean-up means an enemy announced from here on cannot get a
    // modifier that nothing would take off.
    engine::EventBus::Unsubscribe<AddMoreCharacterEvent>(this);
    engine::EventBus::Unsubscribe<EndWaveEvent>(this);
    if (targetEnemy())
        if (GameBattleManager* battle = GameBattleManager::Instance().get())
            for (int i = battle->enemies.Count() - 1; i >= 0; --i)
                if (Character* enemy = battle->enemies[i].get()) OnDeath(enemy);
    if (targetSelf())
        if (Character* hero = GlobalBattleVariable::MainPlayer.get()) OnDeath(hero);
}

std::string ModifyStatCore::BoosterText() const {
    const StatModiferConfig config = booster();
    // A PercentAdd booster of -0.25 reaches CardNumber as 25, a Flat one of -3 as 3.
    const float value = std::fabs(static_cast<float>(config.stat.GetValueAtLevel(1)));
    return CardNumber(config.statModType == StatModType::Flat ? value : value * 100.0f);
}

void ModifyStat::describe(engine::FieldList<ModifyStat>& f) {
    f.base<Generic::ModifyStat<ModifyStat>>();
    f.field("booster", &ModifyStat::booster_);
    f.field("forever", &ModifyStat::forever);
    f.field("round", &ModifyStat::round);
    f.field("targetSelf", &ModifyStat::targetSelf_);
    f.field("targetEnemy", &ModifyStat::targetEnemy_);
}

}  // namespace Trovek

namespace {
// The sign is passed on as stored: a percent of -0.2 becomes a PercentAdd of -0.2, so a card that
// lowers a stat has to hold a negative value.
StatModiferConfig PercentBooster(const char* stat, float percent) {
    StatModiferConfig config;
    config.stat.StatID = stat;
    config.stat.valueConfig = std::make_shared<ProgressValue>(percent, nullptr);
    config.statModType = StatModType::PercentAdd;
    return config;
}
}  // namespace

StatModiferConfig DecreaseEnemySpeed::booster() const { return PercentBooster("MoveSpeed", percent); }
std::string DecreaseEnemySpeed::Description() const {
    return "Decrease speed of enemy by " + Trovek::CardNumber(percent * 100.0f) + "%";
}
void DecreaseEnemySpeed::describe(engine::FieldList<DecreaseEnemySpeed>& f) {
    f.base<Trovek::Generic::ModifyStat<DecreaseEnemySpeed>>();
    f.field("percent", &DecreaseEnemySpeed::percent);
}

StatModiferConfig DecreaseEnemyDamage::booster() const { return PercentBooster("Attack", percent); }
std::string DecreaseEnemyDamage::Description() const {
    return "Decrease attack of enemy by " + Trovek::CardNumber(percent * 100.0f) + "%";
}
void DecreaseEnemyDamage::describe(engine::FieldList<DecreaseEnemyDamage>& f) {
    f.base<Trovek::Generic::ModifyStat<DecreaseEnemyDamage>>();
    f.field("percent", &DecreaseEnemyDamage::percent);
}

ENGINE_KIND(Trovek::ModifyStat);
ENGINE_KIND(DecreaseEnemySpeed);
ENGINE_KIND(DecreaseEnemyDamage);
