#pragma once
// The health of a fighter or of a projectile that counts its hits: binds one attribute of the
// stat container on its object ("Health" for fighters) and reacts to each change of it.
//
// One change (OnChangeAttributeValue): the causes are the original root of the node on the
// change's source object (weapon cause) and that root's owner (character cause). Each health
// listener on the object is told once; then, once per change, ChangeHealthEvent is raised on
// the event bus, the character cause's and the weapon root's CauseDamageEvent are called, and
// when the value went down through someone else's weapon the hit callbacks and the damage
// feedback play. At 0 or less the object dies.
//
// Die runs once per life: a dead health ignores further deaths until Revive. Revive tells
// every listener (the fighter last, so that its attributes go back to their start values
// after the other modules, such as the equipment, have revived), refreshes the display and
// plays the revive feedback; it does not change the value itself.
#include <vector>

#include "combat/fighter/IHeathController.h"
#include "data/stats/AttributeBehaviour.h"
#include "data/stats/IUpdateData.h"
#include "engine/core/Signal.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/ComponentListStamp.h"

class Character;
class ChangeStatEvent;

class HealthBehavior : public AttributeBehaviour, public IUpdateData {
public:
    engine::Ref<engine::FeedbackPlayer> OnDamageFeedbacks;
    engine::Ref<engine::FeedbackPlayer> OnDeathFeedbacks;
    engine::Ref<engine::FeedbackPlayer> OnReviveFeedbacks;
    engine::Ref<engine::FeedbackPlayer> OnDodgeFeedbacks;
    engine::Ref<engine::FeedbackPlayer> OnImmoralFeedbacks;
    engine::Ref<engine::FeedbackPlayer> OnHealingFeedbacks;
    // Designer-bound callbacks of a hit.
    engine::Signal<> onHitEvent;
    // The health listeners on the same object.
    std::vector<engine::Ref<IHeathController>> healths;
    engine::Ref<Character> _characterOwner;
    bool hasParameterHit = false;
    bool firstInit = true;

    // The fighter on the same object, looked up on first use and cached.
    Character* CharacterOwner();

    // Binds the attribute, then initialises every player with (owner, the node on this
    // object, no target).
    void Init() override;
    void OnChangeAttributeValue(const ChangeValueAttributeEvent& change) override;
    void UpdateData() override {}
    void Die();
    void Revive();
    // Clamps the current value to the maximum.
    void ClaimHP();
    // The owner's "Hit" trigger, when its animator has one.
    void Hit();
    // Died in this life (reset by Revive).
    bool Dead() const { return dead_; }

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onLateUpdate() override;

    static void describe(engine::FieldList<HealthBehavior>& f);

private:
    void FindListeners();
    void OnChangeStat(const ChangeStatEvent&) {}
    // The listeners as last found: the same components give the same list.
    engine::ComponentListStamp listenersStamp_;
    size_t listenersFound_ = 0;
    bool dead_ = false;
    bool statSubscribed_ = false;
};
