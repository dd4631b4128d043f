#include "combat/nodes/HealthBehavior.h"

#include "combat/fighter/Character.h"
#include "combat/nodes/ChangeHealthEvent.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/ListSnapshot.h"
#include "combat/nodes/RPGUltis.h"
#include "data/stats/StatHolder.h"
#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"

using RPG::Scripts::Core::RPGUltis;

Character* HealthBehavior::CharacterOwner() {
    if (auto* cached = _characterOwner.get()) return cached;
    _characterOwner = getComponent<Character>();
    return _characterOwner.get();
}

void HealthBehavior::FindListeners() {
    // Asked at every start, death and revive (and at a change while none is held): searched
    // again only when the object's components or the held list changed since.
    if (!listenersStamp_.changed(sceneObject()) && healths.size() == listenersFound_) return;
    healths.clear();
    for (IHeathController* h : getComponents<IHeathController>()) healths.emplace_back(h);
    listenersFound_ = healths.size();
}

void HealthBehavior::Init() {
    AttributeBehaviour::Init();
    FindListeners();
    Character* owner = CharacterOwner();
    CombatNode* node = getComponent<CombatNode>();
    for (auto* player : {&OnDamageFeedbacks, &OnDeathFeedbacks, &OnReviveFeedbacks, &OnDodgeFeedbacks,
                         &OnImmoralFeedbacks, &OnHealingFeedbacks}) {
        if (engine::FeedbackPlayer* p = player->get()) {
            RPGUltis::Bind(p, owner, node, nullptr, true);
            p->initialization();
        }
    }
    firstInit = true;
    // The late step below has work again (it left the late pass once it had none).
    resumeHooks(engine::hooks::LateUpdate);
}

void HealthBehavior::OnChangeAttributeValue(const ChangeValueAttributeEvent& change) {
    AttributeBehaviour::OnChangeAttributeValue(change);

    CombatRoot* weaponCause = nullptr;
    if (change.sourceObject)
        if (auto* node = change.sourceObject->getComponent<CombatNode>()) weaponCause = node->OriginalCombatRoot();
    Character* characterCause = weaponCause ? weaponCause->CharacterOwner() : nullptr;

    ChangeHealthEvent record;
    record.previousValue = change.previousValue;
    record.currentValue = change.currentValue;
    record.changeValue = 0;
    record.characterCause = characterCause;
    record.weaponCause = weaponCause;

    if (healths.empty()) FindListeners();
    // A fighter carries five or six listeners: room for eight keeps the copy off the heap.
    const ListSnapshot<engine::Ref<IHeathController>, 8> listeners(healths);
    for (const auto& listener : listeners) {
        IHeathController* h = listener.get();
        if (!h) continue;
        h->OnChangeHeath(change.previousValue, change.currentValue, characterCause, weaponCause);
        engine::EventBus::Raise(record);
    }

    // Once per change, however many listeners the object carries (life steal heals here).
    if (characterCause) characterCause->CauseDamageEvent(record);
    if (weaponCause) {
        CombatRoot* root = weaponCause->CombatNode::CombatRoot() ? weaponCause->CombatNode::CombatRoot() : weaponCause;
        root->CauseDamageEvent(record);
    }
    if (change.previousValue > change.currentValue && weaponCause && weaponCause->Owner() != CharacterOwner()) {
        onHitEvent();
        if (auto* p = OnDamageFeedbacks.get()) p->playFeedbacks();
    }

    AttributeInstance* instance = attributeInstance();
    if (instance && instance->CurrentValue() <= 0) Die();
}

void HealthBehavior::Die() {
    if (dead_) return;
    dead_ = true;
    if (auto* p = OnDeathFeedbacks.get()) p->playFeedbacks();
    FindListeners();
    Character* owner = CharacterOwner();
    auto listeners = healths;
    for (auto& listener : listeners) {
        IHeathController* h = listener.get();
        if (h && h != static_cast<IHeathController*>(owner)) h->OnDeath();
    }
    if (owner) {
        owner->OnDeath();
        owner->IndexMove = -1;
    }
}

void HealthBehavior::Revive() {
    dead_ = false;
    FindListeners();
    Character* owner = CharacterOwner();
    auto listeners = healths;
    // The fighter last: it puts its attributes back to their start values, which may read
    // what the other modules (the equipment) restore when they revive.
    for (auto& listener : listeners) {
        IHeathController* h = listener.get();
        if (h && h != static_cast<IHeathController*>(owner)) h->OnRevive();
    }
    if (owner) owner->OnRevive();
    UpdateInfo();
    if (auto* p = OnReviveFeedbacks.get()) p->playFeedbacks();
}

void HealthBehavior::ClaimHP() {
    AttributeInstance* instance = attributeInstance();
    if (!instance) return;
    const double max = instance->maxValue.GetValue(StatHolder());
    if (instance->CurrentValue() > max) instance->CurrentValue(max);
}

void HealthBehavior::Hit() {
    Character* owner = CharacterOwner();
    if (owner && hasParameterHit) owner->SetTrigger("Hit");
}

// The base class's enable and disable handling is replaced: the health stays subscribed to
// its attribute from Init on, also while disabled.
void HealthBehavior::onEnable() {}
void HealthBehavior::onDisable() {}

void HealthBehavior::onStart() { FindListeners(); }

void HealthBehavior::onLateUpdate() {
    if (firstInit) {
        Character* owner = CharacterOwner();
        if (owner && owner->animatorModel()) hasParameterHit = owner->animatorModel()->HasParameter("Hit");
        firstInit = false;
    }
    // Nothing to do until the next Init, which resumes it: every fighter's health was asked at
    // every frame for nothing.
    pauseHooks(engine::hooks::LateUpdate);
}

void HealthBehavior::describe(engine::FieldList<HealthBehavior>& f) {
    f.base<AttributeBehaviour>();
    f.field("OnDamageFeedbacks", &HealthBehavior::OnDamageFeedbacks);
    f.field("OnDeathFeedbacks", &HealthBehavior::OnDeathFeedbacks);
    f.field("OnReviveFeedbacks", &HealthBehavior::OnReviveFeedbacks);
    f.field("OnDodgeFeedbacks", &HealthBehavior::OnDodgeFeedbacks);
    f.field("OnImmoralFeedbacks", &HealthBehavior::OnImmoralFeedbacks);
    f.field("OnHealingFeedbacks", &HealthBehavior::OnHealingFeedbacks);
}

ENGINE_KIND(HealthBehavior);
