/*
 * Three passives that change a fighter's stats as the battle runs, each going through the owner's
 * StatHolder. The first listens to the owner's inventory and rebuilds a single bonus from scratch
 * whenever it changes; the second counts frame time in Update and keeps stacking modifiers. The
 * last is a stat controller that hooks into a CombatRoot's damage event and turns damage into
 * healing. Modifiers and health changes carry ObjectKey(this) as their source, which is how the
 * first one finds its own bonus again.
 */
#include "battle/passives/HeroPassives.h"

#include "battle/WeaponConfig.h"
#include "combat/abilities/AbilityController.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/ChangeHealthEvent.h"
#include "combat/nodes/CombatRoot.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/SlotInventory.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"
#include "engine/time/Time.h"

namespace {
Character* OwnerOf(IPassiveAbility& passive) {
    ::AbilityController* ability = passive.AbilityController();
    return ability ? ability->Owner() : nullptr;
}
}  // namespace

// ---- Sabrel ----

namespace Trovek {

void Sabrel::OnEnable() {
    PassiveAbility::OnEnable();
    Character* owner = OwnerOf(*this);
    Inventory* inventory = owner && owner->data ? owner->data->inventory.get() : nullptr;
    if (!inventory) return;
    // Drops the subscription of an earlier enable before connection_ is overwritten; otherwise the
    // old handler could no longer be removed and each change would be evaluated twice.
    if (auto old = inventory_.lock(); old && *old) (*old)->OnInventoryChangeEvent().remove(connection_);
    inventory_ = inventory->link();
    connection_ =
        inventory->OnInventoryChangeEvent().add([this](const BehaviorInventoryEvent& e) { OnInventoryChange(e); });
    Evaluate();
}

void Sabrel::OnDisable() {
    if (auto link = inventory_.lock(); link && *link) (*link)->OnInventoryChangeEvent().remove(connection_);
    inventory_.reset();
    PassiveAbility::OnDisable();
}

void Sabrel::OnInventoryChange(const BehaviorInventoryEvent& e) {
    auto link = inventory_.lock();
    // The link holds a pointer to the inventory, so an expired link and an event from another
    // inventory are both ignored.
    if (!link || e.inventory != *link) return;
    if (e.currentSlot && e.currentSlot->item == "Star") return;
    Evaluate();
}

void Sabrel::Evaluate() {
    Character* owner = OwnerOf(*this);
    StatHolder* stats = owner ? owner->StatHolder() : nullptr;
    auto link = inventory_.lock();
    if (!stats || !link || !*link) return;
    int weapons = 0;
    for (const auto& slot : (*link)->slots)
        if (slot && slot->GetItem<::Sabrel::UI::Battle::WeaponConfig>()) ++weapons;
    // Health must be read before the old bonus is removed, because the lower maximum can clip it.
    // With a plain maximum of 100, a bonus of 20 per weapon and three weapons, a health of 150
    // drops to 100 on removal; once the maximum is 160 again, the last step adds back 50.
    const double health = stats->GetAttributeCurrentValue("Health");
    stats->RemoveAllStatModifierFromSource(ObjectKey(this));
    const double plainMax = stats->GetStatValue("MaxHP");
    ::CombatRoot* root = CombatRoot();
    const float per = static_cast<float>(modiferConfig.GetValue(root ? root->StatHolder() : nullptr));
    stats->AddStatModifer("MaxHP",
                          std::make_shared<StatModifer>(std::make_shared<ProgressValue>(per * weapons, nullptr),
                                                        StatModType::Flat, ObjectKey(this)));
    const double newMax = stats->GetStatValue("MaxHP");
    if (health > plainMax && newMax > plainMax)
        stats->ModifyAttribute("Health", health - plainMax, ObjectKey(this), nullptr);
}

void Sabrel::DeepCopy(Sabrel& prototype) { modiferConfig = prototype.modiferConfig; }

void Sabrel::describe(engine::FieldList<Sabrel>& f) {
    f.base<IPassiveAbility>();
    f.field("modiferConfig", &Sabrel::modiferConfig);
}

}  // namespace Trovek

// ---- IncreaseDamageOverTime ----

void IncreaseDamageOverTime::Update() {
    PassiveAbility::Update();
    timer += engine::Time::deltaTime();
    if (timer < delay) return;
    // Time beyond the delay is dropped, not carried over: with a delay of 1 and frames of 0.4 s, a
    // copy comes every 1.2 s. One Update adds at most one copy, however long the frame was.
    timer = 0;
    Character* owner = OwnerOf(*this);
    StatHolder* stats = owner ? owner->StatHolder() : nullptr;
    if (stats && ModiferConfig) stats->AddStatModifer(ModiferConfig->StatID(), ModiferConfig->Clone(ObjectKey(this)));
}

void IncreaseDamageOverTime::DeepCopy(IncreaseDamageOverTime& prototype) {
    ModiferConfig = prototype.ModiferConfig;  // shared with the prototype
    delay = prototype.delay;
}

void IncreaseDamageOverTime::describe(engine::FieldList<IncreaseDamageOverTime>& f) {
    f.base<IPassiveAbility>();
    f.field("ModiferConfig", &IncreaseDamageOverTime::ModiferConfig);
    f.field("delay", &IncreaseDamageOverTime::delay);
}

// ---- LifeStealStat ----

void LifeStealStat::InitData(IStatContainer* controller, StatInstance dataInstance,
                             std::shared_ptr<StatConfig> config) {
    BaseStatController::InitData(controller, std::move(dataInstance), std::move(config));
    auto* holder = dynamic_cast<StatHolder*>(controller);
    if (!holder) return;
    // A fighter's own stats end here without a subscription, and the flag also makes Heal return
    // at once.
    if (holder->getComponent<Character>()) {
        isCharacter = true;
        return;
    }
    ::CombatRoot* root = holder->getComponent<::CombatRoot>();
    if (!root) return;
    // One heal per root: a later life-steal stat of the same root replaces this one's.
    root->CauseDamageEvent.removeAll(root);
    root->CauseDamageEvent.add([this](const ChangeHealthEvent& e) { Heal(e); }, root);
    root_ = root;
}

void LifeStealStat::Heal(const ChangeHealthEvent& e) {
    // Heals and changes that leave the value equal are skipped. A drop from 50 to 30 with a stat
    // value of 0.1 heals the owner by 2.
    if (isCharacter || e.previousValue <= e.currentValue) return;
    ::CombatRoot* root = root_.get();
    Character* owner = root ? root->Owner() : nullptr;
    StatHolder* stats = owner ? owner->StatHolder() : nullptr;
    if (!stats) return;
    stats->ModifyAttribute("Health", (e.previousValue - e.currentValue) * GetFinalValueStat(), ObjectKey(this),
                           nullptr);
}

void LifeStealStat::describe(engine::FieldList<LifeStealStat>& f) {
    f.base<BaseStatController<LifeStealStat>>();
    f.field("isCharacter", &LifeStealStat::isCharacter);
}

ENGINE_KIND(Trovek::Sabrel);
ENGINE_KIND(IncreaseDamageOverTime);
ENGINE_KIND(LifeStealStat);
