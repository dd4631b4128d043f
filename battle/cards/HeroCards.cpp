/*
 * Controllers that act on the battle hero while their card is in use. Two hook into the hero's
 * damage and stat events, one lends the hero an ability, and one casts effects on the enemies at
 * intervals. The first three remember the hero found in OnStart, so that OnDestroy undoes the work
 * on that same hero even if MainPlayer has changed since. The controller's own address is the key
 * under which hooks and abilities are added and later removed.
 */
#include "battle/cards/HeroCards.h"

#include <algorithm>
#include <cctype>

#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/cards/CardText.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/EffectApplication.h"
#include "combat/nodes/DamageEvent.h"
#include "combat/nodes/ModifyAttribute.h"
#include "data/GlobalVariables.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/PoolExtension.h"

namespace {
Character* Hero() { return Trovek::GlobalBattleVariable::MainPlayer.get(); }

// A boss is recognised by its scene object's name alone, in any letter case: "BigBoss_2" counts.
// Renaming an enemy prefab can therefore change which targets get the bonus.
bool NamesBoss(const Character* target) {
    if (!target) return false;
    std::string name = target->sceneObject().name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("boss") != std::string::npos;
}
}  // namespace

// ---- IncreaseDamageBoss ----

void IncreaseDamageBoss::OnStart() {
    hero_ = Hero();
    if (Character* hero = hero_.get())
        hero->earlyDamageEvent.add([this](const DamageEvent& e) { return OnDamage(e); }, this);
}

void IncreaseDamageBoss::OnDestroy() {
    if (Character* hero = hero_.get()) hero->earlyDamageEvent.removeAll(this);
}

// Returns the damage to use from here on. With percent at 0.5, a hit of 40 on a boss becomes 60;
// other targets, or none, keep 40.
double IncreaseDamageBoss::OnDamage(const DamageEvent& damage) const {
    if (!NamesBoss(damage.affectedCharacter.get())) return damage.damage;
    return damage.damage * static_cast<double>(1.0f + percent);
}

std::string IncreaseDamageBoss::Description() const {
    return "Increase damage to boss by " + Trovek::CardNumber(percent * 100.0f) + "%";
}

void IncreaseDamageBoss::describe(engine::FieldList<IncreaseDamageBoss>& f) {
    f.base<BaseUseItemController<IncreaseDamageBoss>>();
    f.field("percent", &IncreaseDamageBoss::percent);
}

// ---- Revive ----

void Revive::OnStart() {
    // The count is refilled at each start, and countRevive itself stays as configured for the
    // description.
    currentCountRevive = countRevive;
    hero_ = Hero();
    if (Character* hero = hero_.get())
        if (StatHolder* stats = hero->StatHolder())
            stats->OnEarlyModifyValue.add([this](AttributeInstance& a, double change, ObjectKey,
                                                 engine::SceneObject*) { return OnEarlyModifyValue(a, change); },
                                          this);
}

void Revive::OnDestroy() {
    if (Character* hero = hero_.get())
        if (StatHolder* stats = hero->StatHolder()) stats->OnEarlyModifyValue.removeAll(this);
}

// Returns the change that should be applied, so 0 cancels the hit. With 30 health, a change of -50
// gives -20 and counts as lethal, while -20 leaves 10 and passes through untouched.
float Revive::OnEarlyModifyValue(AttributeInstance& attribute, double change) {
    // Only a lethal hit on health: a shield brought to 0 is not a death.
    if (attribute.AttributeID() != "Health" || attribute.CurrentValue() + change > 0 || currentCountRevive <= 0)
        return static_cast<float>(change);
    currentCountRevive -= 1;
    Character* hero = hero_.get();
    StatHolder* stats = hero ? hero->StatHolder() : nullptr;
    if (!stats) return static_cast<float>(change);
    // The effect is optional: without the hub or a spawned object the revive goes on.
    if (GlobalVariables* hub = GlobalVariables::Instance().get())
        if (engine::SceneObject* vfx =
                PoolExtension::SpawnFromPool(hub->rebornVFX.get(), PoolExtension::CommonPoolName, 1))
            vfx->transform().position(hero->transform().position());
    // The maximum is evaluated against the hero's stats, so modifiers on it count. With a maximum
    // of 200 and percentRebornHP at 0.5, 100 health is added before the lethal change is dropped.
    const double max = attribute.maxValue.GetValue(stats);
    stats->ModifyAttribute("Health", max * static_cast<double>(percentRebornHP), ObjectKey(this), nullptr);
    return 0;
}

std::string Revive::Description() const {
    return engine::format("Revive {0} times with {1}% HP", countRevive, Trovek::CardNumber(percentRebornHP * 100.0f));
}

void Revive::describe(engine::FieldList<Revive>& f) {
    f.base<BaseUseItemController<Revive>>();
    f.field("countRevive", &Revive::countRevive);
    f.field("percentRebornHP", &Revive::percentRebornHP);
}

// ---- AddAbility ----

void AddAbility::OnStart() {
    hero_ = Hero();
    Character* hero = hero_.get();
    CharacterAbilityController* abilities = hero ? hero->AbilityController() : nullptr;
    if (!abilities || !ability) return;
    // The controller is the source, without owning it.
    abilities->AddAbility(ability.get(), std::shared_ptr<void>(std::shared_ptr<void>(), this), 1);
}

void AddAbility::OnDestroy() {
    Character* hero = hero_.get();
    CharacterAbilityController* abilities = hero ? hero->AbilityController() : nullptr;
    if (!abilities) return;
    for (const auto& ref : abilities->RemoveAbility(this))
        if (AbilityController* removed = ref.get()) {
            // Switched off first, so the ability is already inactive when its object is destroyed.
            removed->sceneObject().setActive(false);
            engine::Object::destroy(&removed->sceneObject());
        }
}

void AddAbility::describe(engine::FieldList<AddAbility>& f) {
    f.base<BaseUseItemController<AddAbility>>();
    f.field("ability", &AddAbility::ability);
}

// ---- EffectImpactOverTime ----

float EffectImpactOverTime::Interval() {
    // The hero is looked up on each call and the interval is computed from current stats, so a
    // changed stat takes effect from the next cast on. Without a hero the value is computed
    // without stats.
    Character* hero = Hero();
    return static_cast<float>(timeInterval.GetValue(hero ? hero->StatHolder() : nullptr));
}

// The first cast comes after one full interval, not at the moment the card is taken.
void EffectImpactOverTime::OnStart() { currentTime = Interval(); }

void EffectImpactOverTime::UpdateController() {
    BaseUseItemController::UpdateController();
    currentTime -= engine::Time::deltaTime();
    if (currentTime > 0) return;
    // The timer restarts from the full interval and drops the overshoot, so a long frame causes
    // one round of casts, not several.
    currentTime = Interval();
    // An interval of 0 or less would otherwise cast on every update. The timer stays at or below
    // 0, so the next update asks again and casting begins once the interval is positive.
    if (currentTime <= 0) {
        engine::Log::error("card " + std::string(MainItem() ? MainItem()->ID : "?") +
                           ": EffectImpactOverTime needs a timeInterval above 0; nothing is cast");
        return;
    }
    Character* hero = Hero();
    Trovek::GameBattleManager* battle = Trovek::GameBattleManager::Instance().get();
    if (!hero || !battle) return;
    // Runs from the last enemy to the first because a cast may kill an enemy and shorten the list:
    // if index 2 of three goes, indexes 1 and 0 are still valid.
    for (int i = battle->enemies.Count() - 1; i >= 0; --i)
        for (const auto& cast : effectImpact) {
            // An earlier effect of this same round may have removed the enemy, so the index is
            // checked before each cast.
            if (i >= battle->enemies.Count()) break;
            Character* enemy = battle->enemies[i].get();
            if (enemy && cast && cast->effect) EffectApplication::CastEffect(*hero, enemy, *cast->effect, nullptr, 1);
        }
}

// The card shows the amount of the first effect when that effect modifies an attribute, computed
// without the hero's stats. In other cases the base class supplies the text.
std::string EffectImpactOverTime::ToString() const {
    if (!effectImpact.empty() && effectImpact[0] && effectImpact[0]->effect)
        if (auto* modify = dynamic_cast<const ModifyAttribute*>(effectImpact[0]->effect->EffectController()))
            return Trovek::CardNumber(modify->modifyValue.GetValue());
    return BaseUseItemController::ToString();
}

void EffectImpactOverTime::describe(engine::FieldList<EffectImpactOverTime>& f) {
    f.base<BaseUseItemController<EffectImpactOverTime>>();
    f.field("effectImpact", &EffectImpactOverTime::effectImpact);
    f.field("timeInterval", &EffectImpactOverTime::timeInterval);
}

ENGINE_KIND(IncreaseDamageBoss);
ENGINE_KIND(Revive);
ENGINE_KIND(AddAbility);
ENGINE_KIND(EffectImpactOverTime);
