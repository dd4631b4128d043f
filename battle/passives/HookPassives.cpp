/*
 * Three passives that hang a filter on the owner's stat changes and act when a change would bring
 * health to zero or below. Enabling hooks the filter and disabling unhooks it, through the same
 * pair of templates. Two of them let the hit pass unchanged and start a coroutine on the
 * EnemySpawner, raising the wave total first and lowering it again through CountOff if the
 * promised enemy can't appear. The third returns 0 in place of the hit and heals instead.
 */
#include "battle/passives/HookPassives.h"

#include <cmath>

#include "battle/AddMoreCharacterEvent.h"
#include "battle/EnemySpawner.h"
#include "battle/GameBattleManager.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "framework/PoolExtension.h"

namespace Trovek {
StatHolder* PassiveOwnerStats(IPassiveAbility& passive) {
    ::AbilityController* ability = passive.AbilityController();
    Character* owner = ability ? ability->Owner() : nullptr;
    return owner ? owner->StatHolder() : nullptr;
}
}  // namespace Trovek

namespace {

using Trovek::EnemySpawner;
using Trovek::GameBattleManager;

// The health must still be above zero, so further hits on a fighter already at zero don't count as
// another death. At 30 health a change of -30 is lethal, while -29 is not.
bool LethalHealthHit(const AttributeInstance& attribute, double change) {
    return attribute.AttributeID() == "Health" && attribute.CurrentValue() > 0 &&
           attribute.CurrentValue() + change <= 0;
}

// Removing the passive's own filter first keeps it at one, even when enabled twice. The holder is
// remembered so that Unhook works on the one actually hooked, without having to reach it through
// the ability and its owner again.
template <class P>
void Hook(P& passive, engine::Ref<StatHolder>& hooked) {
    StatHolder* stats = Trovek::PassiveOwnerStats(passive);
    if (!stats) return;
    stats->OnEarlyModifyValue.removeAll(&passive);
    stats->OnEarlyModifyValue.add([&passive](AttributeInstance& a, double change, ObjectKey,
                                             engine::SceneObject*) { return passive.OnEarlyModifyValue(a, change); },
                                  &passive);
    hooked = stats;
}

template <class P>
void Unhook(P& passive, engine::Ref<StatHolder>& hooked) {
    if (StatHolder* stats = hooked.get()) stats->OnEarlyModifyValue.removeAll(&passive);
    hooked = nullptr;
}

void PlaceFromPool(const engine::ObjectTemplate* prefab, const engine::Vector3& at) {
    if (!prefab) return;
    if (engine::SceneObject* o = PoolExtension::SpawnFromPool(prefab, PoolExtension::CommonPoolName, 1))
        o->transform().position(at);
}

// One counted enemy of the wave that will never come: the wave may end without it.
void CountOff(EnemySpawner& spawner) {
    spawner.TotalEnemyWave(spawner.TotalEnemyWave() - 1);
    if (spawner.TotalEnemyWave() <= 0) spawner.SendEndWaveEvent();
}

// The jump of one split enemy, run on the wave runner (the battle scene's lifetime).
engine::Routine SplitJump(engine::Ref<engine::SceneObject> flying, engine::Vector3 from, engine::Vector3 to,
                          std::string enemyID, engine::Ref<engine::ObjectTemplate> impact) {
    constexpr float duration = 0.3f;
    float t = 0;
    while (t < duration) {
        t += engine::Time::deltaTime();
        // The clamp makes the last step land exactly on the target even when a frame overshoots.
        // The added height is a parabola that is zero at both ends and peaks at 1 unit halfway, at
        // k = 0.5.
        const float k = std::min(t / duration, 1.0f);
        if (engine::SceneObject* o = flying.get())
            o->transform().position(from + (to - from) * k + engine::Vector3(0, 4.0f * k * (1 - k), 0));
        if (k >= 1) break;
        co_await engine::WaitForNextFrame{};
    }
    if (engine::SceneObject* o = flying.get()) engine::Object::destroy(o);
    // The singletons are looked up only after the flight, since pointers taken before the waits
    // could be stale by now.
    GameBattleManager* battle = GameBattleManager::Instance().get();
    EnemySpawner* spawner = EnemySpawner::Instance().get();
    auto record = std::make_shared<CharacterInstanceSave>();
    record->characterID = enemyID;
    record->levelCharacter = 1;
    const int layer = engine::Layers::nameToLayer("Enemy");
    Character* enemy = battle ? battle->AddCharacter(record, 1, layer < 0 ? 0 : layer, to) : nullptr;
    // The enemy was already counted when the jump began, so a failed creation has to give that
    // count back or the wave would wait for it.
    if (!enemy) {
        if (spawner) CountOff(*spawner);
        co_return;
    }
    engine::EventBus::Raise(Trovek::AddMoreCharacterEvent{enemy});
    PlaceFromPool(impact.get(), to);
}

// The waits of 0.5, 1.5 and 2 seconds add up to the full delay. Owner and ability are held by
// handle and asked for again after each wait, because either can vanish in between.
engine::Routine Rebirth(engine::Ref<Character> owner, engine::Ref<::AbilityController> ability,
                        engine::Ref<engine::ObjectTemplate> vfx, engine::Vector3 at, EnemyReborn* passive) {
    engine::WaitForSeconds first{0.5f};
    co_await first;
    // This has to come before the longer waits: it calls off the pending destruction, so that the
    // same object can be brought back later.
    if (Character* c = owner.get()) c->CancelDestroy();
    engine::WaitForSeconds second{1.5f};
    co_await second;
    if (Character* c = owner.get()) c->SetBool("Revive", true);
    PlaceFromPool(vfx.get(), at);
    engine::WaitForSeconds third{2.0f};
    co_await third;
    Character* c = owner.get();
    // Without its object the enemy can't return, so its place in the wave total is given up.
    if (!c) {
        if (EnemySpawner* spawner = EnemySpawner::Instance().get()) CountOff(*spawner);
        co_return;
    }
    if (IAnimator* animator = c->animatorModel()) animator->ClearTrigger();
    c->SetBool("Revive", false);
    // The object is made active before its health is revived and the character enabled; only then
    // is it handed back to the battle as an enemy.
    c->sceneObject().setActive(true);
    if (auto* health = c->getComponent<HealthBehavior>()) health->Revive();
    c->EnableCharacter();
    GameBattleManager* battle = GameBattleManager::Instance().get();
    if (!battle || !battle->AddEnemy(c))
        if (EnemySpawner* spawner = EnemySpawner::Instance().get()) CountOff(*spawner);
    // The passive lives while its ability does; the ability is held by handle.
    if (::AbilityController* a = ability.get()) {
        // The rebirth is used up, so the ability is switched off and the filter is taken off the
        // owner's stats.
        a->EnableAbility(false);
        if (passive) passive->OnDisable();
    }
}

}  // namespace

// ---- SpawnEnemyOnDeath ----

void SpawnEnemyOnDeath::OnEnable() {
    PassiveAbility::OnEnable();
    Hook(*this, hooked_);
}

void SpawnEnemyOnDeath::OnDisable() {
    PassiveAbility::OnDisable();
    Unhook(*this, hooked_);
}

float SpawnEnemyOnDeath::OnEarlyModifyValue(AttributeInstance& attribute, double change) {
    if (countEnemy <= 0 || !LethalHealthHit(attribute, change)) return static_cast<float>(change);
    EnemySpawner* spawner = EnemySpawner::Instance().get();
    ::AbilityController* ability = AbilityController();
    Character* owner = ability ? ability->Owner() : nullptr;
    if (!spawner || !owner || !enemyData) return static_cast<float>(change);
    // The total grows while the killing hit is still being processed, so the owner's own death
    // can't bring it to zero before the new enemies have landed.
    spawner->TotalEnemyWave(spawner->TotalEnemyWave() + countEnemy);
    const engine::Vector2 inside = engine::Random::insideUnitCircle();
    engine::Vector3 direction(inside.x, 0, inside.y);
    const float length = direction.magnitude();
    // A random point too close to the centre has no usable direction. The offset is then zero and
    // the enemies land where the owner stood.
    direction = length > 1e-5f ? direction * (1.0f / length) : engine::Vector3::zero();
    const engine::Vector3 from = owner->transform().position();
    for (int i = 0; i < countEnemy; ++i) {
        const engine::Vector3 to = i == 0 ? from + direction : from - direction;
        engine::SceneObject* flying = projectile ? &projectile->instantiate() : nullptr;
        if (flying) flying->transform().position(from);
        spawner->startRoutine(SplitJump(flying, from, to, enemyData->ID, impact));
    }
    return static_cast<float>(change);
}

void SpawnEnemyOnDeath::DeepCopy(SpawnEnemyOnDeath& prototype) {
    countEnemy = prototype.countEnemy;
    enemyData = prototype.enemyData;
    projectile = prototype.projectile;
    impact = prototype.impact;
}

void SpawnEnemyOnDeath::describe(engine::FieldList<SpawnEnemyOnDeath>& f) {
    f.base<IPassiveAbility>();
    f.field("countEnemy", &SpawnEnemyOnDeath::countEnemy);
    f.field("enemyData", &SpawnEnemyOnDeath::enemyData);
    f.field("projectile", &SpawnEnemyOnDeath::projectile);
    f.field("impact", &SpawnEnemyOnDeath::impact);
}

// ---- EnemyReborn ----

void EnemyReborn::OnEnable() {
    PassiveAbility::OnEnable();
    if (!reborn_) Hook(*this, hooked_);
}

void EnemyReborn::OnDisable() {
    PassiveAbility::OnDisable();
    Unhook(*this, hooked_);
}

float EnemyReborn::OnEarlyModifyValue(AttributeInstance& attribute, double change) {
    if (reborn_ || !LethalHealthHit(attribute, change)) return static_cast<float>(change);
    EnemySpawner* spawner = EnemySpawner::Instance().get();
    ::AbilityController* ability = AbilityController();
    Character* owner = ability ? ability->Owner() : nullptr;
    if (!spawner || !owner) return static_cast<float>(change);
    // Set before the routine starts, so a second lethal hit is let through without another
    // rebirth, and a later OnEnable doesn't hook the filter again.
    reborn_ = true;
    // The position is copied now because the effect is placed two seconds later, when the owner
    // may be gone.
    cachePosDeath = ability->transform().position();
    spawner->TotalEnemyWave(spawner->TotalEnemyWave() + 1);
    spawner->startRoutine(Rebirth(owner, ability, vfxReborn, cachePosDeath, this));
    return static_cast<float>(change);
}

void EnemyReborn::DeepCopy(EnemyReborn& prototype) { vfxReborn = prototype.vfxReborn; }

void EnemyReborn::describe(engine::FieldList<EnemyReborn>& f) {
    f.base<IPassiveAbility>();
    f.field("vfxReborn", &EnemyReborn::vfxReborn);
}

// ---- RebornSkill ----

void RebornSkill::OnEnable() {
    PassiveAbility::OnEnable();
    Hook(*this, hooked_);
}

void RebornSkill::OnDisable() {
    PassiveAbility::OnDisable();
    Unhook(*this, hooked_);
}

float RebornSkill::OnEarlyModifyValue(AttributeInstance& attribute, double change) {
    // Health only, and only a change that kills (a zero change on an empty bar is none).
    if (attribute.AttributeID() != "Health" || change >= 0 || attribute.CurrentValue() + change > 0)
        return static_cast<float>(change);
    ::AbilityController* ability = AbilityController();
    Character* owner = ability ? ability->Owner() : nullptr;
    StatHolder* stats = owner ? owner->StatHolder() : nullptr;
    if (!stats) return static_cast<float>(change);
    const float r = engine::Random::range(0.0f, 1.0f);
    ::CombatRoot* root = CombatRoot();
    const double percent = percentReborn.GetValue(root ? root->StatHolder() : nullptr);
    // The draw is scaled to 0 to 100 and the hit stands when it exceeds the chance. With 25
    // percent, a draw of 0.2 gives 20 and saves the owner, while 0.3 gives 30 and doesn't.
    if (percent < static_cast<double>(r) * 100.0) return static_cast<float>(change);
    if (ability->AbilityItem)
        PlaceFromPool(ability->AbilityItem->GetObjet<engine::ObjectTemplate>("Spell"), owner->transform().position());
    // Should this heal pass through the same filter, its positive change leaves at the first
    // check, so it can't trigger another rebirth.
    stats->ModifyAttribute("Health", attribute.maxValue.GetValue(stats), ObjectKey(this), nullptr);
    // Zero replaces the lethal change, so nothing is taken from the health just restored.
    return 0;
}

void RebornSkill::DeepCopy(RebornSkill& prototype) { percentReborn = prototype.percentReborn; }

void RebornSkill::describe(engine::FieldList<RebornSkill>& f) {
    f.base<IPassiveAbility>();
    f.field("percentReborn", &RebornSkill::percentReborn);
}

ENGINE_KIND(SpawnEnemyOnDeath);
ENGINE_KIND(EnemyReborn);
ENGINE_KIND(RebornSkill);
