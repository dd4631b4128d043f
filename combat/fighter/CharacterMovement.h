#pragma once
// The fighter module that holds movement intent: direction, speed, the product of the speed
// multipliers others push (stun 0, scare -1, ...), the root-motion step and a decaying
// knock-back, plus the "Walking" and "Speed" animator parameters.
//
// It never walks a living fighter itself. Enemies are moved by the battle: direction, speed
// and pending step go into the battle's movement slot IndexMove (no battle, a negative index
// or a removed fighter: nothing is written). The module moves its fighter directly only for a
// knock-back (every fighter, the hero included) and, once dead, for the death animation's root
// motion; it turns the fighter towards its direction while authorised (never towards a zero
// direction, so a hero without input keeps facing where it last looked).
//
// Knock-back, every frame after all updates: the push strength p (length of forceManual) drops
// by fixed step x |product of multipliers| x MutipleBackOnForce; at 0.01 or less it ends. The
// fighter moves by forceManual x the scaled frame time. A stun (product 0) freezes the push; a
// scare (product -1) decays it as a product of 1 would, rather than letting it grow.
//
// Animator parameters are written only when their value changes (or when forced), by hash once
// the animator is known to be an AnimatorMachine.

#include <optional>
#include <string>

#include "combat/fighter/CharacterAbility.h"
#include "combat/fighter/IHeathController.h"
#include "data/stats/IUpdateData.h"
#include "data/stats/RPGValue.h"
#include "engine/core/ObservableList.h"
#include "engine/core/Signal.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class PlayerActionSet;
}

class CharacterMovement : public CharacterAbility, public IHeathController, public IUpdateData {
public:
    CharacterMovement();

    RPGValue SpeedMove{5.0};
    // Speed that maps to animator "Speed" 1.
    float NormalizeSpeed = 5;
    float factorSpeedOnRun = 2;
    bool rotateModelFollowDirection = true;
    bool twoSideMode = false;
    engine::Vector3 direction;
    engine::Vector3 _deltaMove;
    float MutipleBackOnForce = 1;
    bool mobileOnly = false;
    bool AbleKnockBack = true;
    bool rootMotionMove = false;
    engine::ObservableList<float> multipleSpeeds;
    bool runBooster = false;
    bool enableMove = false;
    float _cacheMultipleSpeed = 1;
    bool walkingAnimation = false;
    bool speedParameter = false;
    int walkingHash = 0;
    int speedHash = 0;
    std::string ANIM_WALKING = "Walking";
    std::string SPEED = "Speed";
    bool cacheAnimatorWalking = false;
    float cahcesSeedAnimator = 0;
    bool currentWalking = false;
    bool isForceBack = false;
    int frameEnable = 0;
    engine::Vector3 forceManual;
    bool abilityAuthorized = false;
    float pownerForce = 0;

    // ---- Intent ----
    // A ground direction: x stays x, y becomes the world z.
    void SetDirection(float x, float y);
    // As SetDirection, unless the fighter is gone.
    void SetDirectionInput(float x, float y);
    bool EnableMove() const { return enableMove; }
    void EnableMove(bool value);
    bool RunBooster() const { return runBooster; }
    void RunBooster(bool value);
    void Run(bool value) { RunBooster(value); }
    const RPGValue& SpeedMoveProp() const { return SpeedMove; }
    void SpeedMoveProp(const RPGValue& value);
    bool InvertMove() const { return invertMove_; }
    void InvertMove(bool value) { invertMove_ = value; }

    // Base speed on the owner's stats x product of multipliers x the run factor.
    float CurrentSpeedRaw();
    // 0 while moving is not allowed.
    float CurrentSpeed();
    float CacheMultipleSpeed() const { return _cacheMultipleSpeed; }
    engine::ObservableList<float>& MultipleSpeeds() { return multipleSpeeds; }
    void AddMultipleSpeed(float speed) { multipleSpeeds.add(speed); }
    // Removes the first equal value.
    void RemoveMultipleSpeed(float speed) { multipleSpeeds.remove(speed); }

    // A knock-back push (ignored unless AbleKnockBack, and when not finite).
    void AddForce(const engine::Vector3& force);
    // The root-motion step; set by the model's animator bridge.
    const engine::Vector3& DeltaMove() const { return _deltaMove; }
    void DeltaMove(const engine::Vector3& value);

    void UpdateAnimator(bool forceUpDate);

    // ---- Module ----
    void Initialization() override;
    void EnableAbility() override;
    void DisableAbility() override;
    void OnEnableInput(bool value) override;
    void OnChangeState() override;
    void RefreshData() override;

    // ---- Health listener and data refresh ----
    void OnDeath() override {}
    void OnRevive() override;
    void OnChangeHeath(double, double, Character*, CombatRoot*) override {}
    void UpdateData() override { RefreshData(); }

    void onCreate() override;
    void onDestroy() override;
    void onEnable() override;
    void onLateUpdate() override;

    static void describe(engine::FieldList<CharacterMovement>& f);

private:
    Character* owner() const;
    // The owner while it has a battle slot to write, else null.
    Character* slotOwner() const;
    void writeSpeed();
    void onMultipliersChanged();
    void readBackAnimator();
    void turnAlongDirection();

    bool invertMove_ = false;
    engine::PlayerActionSet* inputSubscribed_ = nullptr;
    engine::Connection performed_;
    engine::Connection canceled_;
    // The last turn worked out, for the direction it was worked out from: a crowd walking
    // straight keeps facing the same way for many frames.
    bool turnKnown_ = false;
    engine::Vector3 turnAlong_;
    engine::Quaternion turn_;
    engine::Quaternion turnHeld_;  // turn_ as a transform without a parent holds it
};
