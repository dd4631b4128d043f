#include "combat/fighter/CharacterMovement.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "battle/GameBattleManager.h"
#include "combat/fighter/AnimatorMachine.h"
#include "combat/fighter/Character.h"
#include "data/stats/StatHolder.h"
#include "engine/animation/Animator.h"
#include "engine/data/Kinds.h"
#include "engine/input/InputActionSet.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformPlace.h"
#include "engine/time/Time.h"

namespace {
// Below this squared length a vector counts as zero.
constexpr float ZeroSquared = 1e-10f;
// The push ends at or below this strength.
constexpr float PushEnd = 0.01f;
// Speed changes smaller than this are not written again.
constexpr float SpeedEpsilon = 1.4e-45f;

// The live instance as it is, without copying its handle; the lookup only when there is none.
Trovek::GameBattleManager* battle() {
    if (Trovek::GameBattleManager* b = Trovek::GameBattleManager::_instance.get()) return b;
    return Trovek::GameBattleManager::Instance().get();
}
}  // namespace

// The product follows every change of the list, also before the fighter is first switched on.
CharacterMovement::CharacterMovement() {
    multipleSpeeds.changed.add([this](engine::ListChange, int) { onMultipliersChanged(); });
}

namespace {
// Kept out of line: the owner is nearly always set, and the lookup would make every call
// pay for its registers.
[[gnu::noinline]] Character* characterOnObject(const CharacterMovement& movement) { return movement.getComponent<Character>(); }
}  // namespace

Character* CharacterMovement::owner() const {
    if (Character* c = CharacterOnwer.get()) return c;
    return characterOnObject(*this);
}

Character* CharacterMovement::slotOwner() const {
    Character* c = owner();
    return c && !c->IsRemoved ? c : nullptr;
}

void CharacterMovement::writeSpeed() {
    Character* c = slotOwner();
    if (!c) return;
    if (auto* b = battle()) b->SetSpeed(c->IndexMove, CurrentSpeed());
}

// ---- Intent ----

void CharacterMovement::SetDirection(float x, float y) {
    direction = engine::Vector3(x, 0, y);
    if (Character* c = slotOwner())
        if (auto* b = battle()) b->SetDirection(c->IndexMove, direction.x, direction.y, direction.z);
    UpdateAnimator(false);
}

void CharacterMovement::SetDirectionInput(float x, float y) {
    if (!owner()) return;
    SetDirection(x, y);
}

void CharacterMovement::EnableMove(bool value) {
    enableMove = value;
    UpdateAnimator(false);
    writeSpeed();
}

void CharacterMovement::RunBooster(bool value) {
    runBooster = value;
    UpdateAnimator(false);
}

void CharacterMovement::SpeedMoveProp(const RPGValue& value) {
    SpeedMove = value;
    UpdateAnimator(false);
}

void CharacterMovement::DeltaMove(const engine::Vector3& value) {
    _deltaMove = value;
    if (Character* c = slotOwner())
        if (auto* b = battle()) b->SetDeltaPosition(c->IndexMove, value.x, value.y, value.z);
}

float CharacterMovement::CurrentSpeedRaw() {
    Character* c = owner();
    StatHolder* holder = c ? c->StatHolder() : nullptr;
    const float base = static_cast<float>(holder ? SpeedMove.GetValue(holder) : SpeedMove.GetValue());
    return _cacheMultipleSpeed * base * (runBooster ? factorSpeedOnRun : 1.0f);
}

float CharacterMovement::CurrentSpeed() { return enableMove ? CurrentSpeedRaw() : 0.0f; }

void CharacterMovement::onMultipliersChanged() {
    float product = 1;
    for (float m : multipleSpeeds) product *= m;
    _cacheMultipleSpeed = product;
    Character* c = owner();
    if (c && c->IsDead) return;
    UpdateAnimator(false);
    writeSpeed();
}

void CharacterMovement::AddForce(const engine::Vector3& force) {
    // A push worked out from a missing source must not leave the fighter at NaN.
    const bool finite = std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z);
    if (AbleKnockBack && finite) {
        forceManual = force;
        pownerForce = force.magnitude();
        isForceBack = true;
    }
    UpdateAnimator(false);
}

// ---- Animator ----

void CharacterMovement::readBackAnimator() {
    Character* c = owner();
    IAnimator* animator = c ? c->animatorModel() : nullptr;
    if (!animator) return;
    if (walkingAnimation) cacheAnimatorWalking = animator->GetBool(ANIM_WALKING);
    if (speedParameter) cahcesSeedAnimator = animator->GetFloat(SPEED);
    if (dynamic_cast<AnimatorMachine*>(animator)) {
        walkingHash = engine::Animator::stringToHash(ANIM_WALKING);
        speedHash = engine::Animator::stringToHash(SPEED);
    }
}

void CharacterMovement::UpdateAnimator(bool forceUpDate) {
    // Held still with the animator already told so (walking off, speed 0): nothing below then
    // depends on direction, input or speed, and nothing would be set. Enemies in reach come
    // here every frame, from the turn and from being stopped again.
    if (!forceUpDate && !enableMove && (!walkingAnimation || (!currentWalking && !cacheAnimatorWalking)) &&
        (!speedParameter || !(std::fabs(0.0f / NormalizeSpeed - cahcesSeedAnimator) > SpeedEpsilon)))
        return;
    Character* c = owner();
    IAnimator* animator = c ? c->animatorModel() : nullptr;
    if (forceUpDate && animator) {
        walkingAnimation = animator->HasParameter(ANIM_WALKING);
        speedParameter = animator->HasParameter(SPEED);
        readBackAnimator();
    }
    if (!animator) return;

    // Worked out at most once: nothing here changes it.
    std::optional<float> speed;
    const auto currentSpeed = [&] {
        if (!speed) speed = CurrentSpeed();
        return *speed;
    };
    if (walkingAnimation) {
        const bool hasDirection = direction.sqrMagnitude() >= ZeroSquared;
        currentWalking = (hasDirection || !c->EnableInput()) && !isForceBack && currentSpeed() != 0;
        if (currentWalking != cacheAnimatorWalking || forceUpDate) {
            if (walkingHash != 0) animator->SetBool(walkingHash, currentWalking);
            else animator->SetBool(std::string_view(ANIM_WALKING), currentWalking);
            cacheAnimatorWalking = currentWalking;
        }
    }
    if (speedParameter) {
        const float v = currentSpeed() / NormalizeSpeed;
        if (std::fabs(v - cahcesSeedAnimator) > SpeedEpsilon || forceUpDate) {
            if (speedHash != 0) animator->SetFloat(speedHash, v);
            else animator->SetFloat(std::string_view(SPEED), v);
            cahcesSeedAnimator = v;
        }
    }
}

// ---- Module ----

void CharacterMovement::Initialization() {
    CharacterAbility::Initialization();
    UpdateAnimator(true);
}

void CharacterMovement::EnableAbility() {
    CharacterAbility::EnableAbility();
    readBackAnimator();
    EnableMove(AbilityAuthorized());
}

void CharacterMovement::DisableAbility() { CharacterAbility::DisableAbility(); }

void CharacterMovement::OnEnableInput(bool value) {
    Character* c = owner();
    engine::PlayerActionSet* input = c ? c->InputController() : nullptr;
    // Forget a subscription to an input object the fighter has since replaced.
    if (inputSubscribed_ && inputSubscribed_ == input) {
        input->move().performed.remove(performed_);
        input->move().canceled.remove(canceled_);
    }
    inputSubscribed_ = nullptr;
    if (!value || !input) return;
    performed_ = input->move().performed.add([this](const engine::InputActionContext& context) {
        const engine::Vector2 v = context.readValue();
        SetDirection(v.x, v.y);
    });
    canceled_ = input->move().canceled.add([this](const engine::InputActionContext&) { SetDirection(0, 0); });
    inputSubscribed_ = input;
}

void CharacterMovement::OnChangeState() {
    CharacterAbility::OnChangeState();
    if (Character* c = owner(); c && c->IsDead) {
        forceManual = engine::Vector3::zero();
        isForceBack = false;
    }
}

void CharacterMovement::RefreshData() {
    UpdateAnimator(true);
    writeSpeed();
}

void CharacterMovement::OnRevive() {
    cacheAnimatorWalking = false;
    RemoveMultipleSpeed(0.0f);
    UpdateAnimator(true);
}

// ---- Frame ----

void CharacterMovement::onCreate() {
    Character* c = owner();
    if (IAnimator* animator = c ? c->animatorModel() : nullptr) {
        walkingAnimation = animator->HasParameter(ANIM_WALKING);
        speedParameter = animator->HasParameter(SPEED);
    }
}

void CharacterMovement::onDestroy() { OnEnableInput(false); }

void CharacterMovement::onEnable() {
    if (!multipleSpeeds.empty()) multipleSpeeds.clear();
    cacheAnimatorWalking = false;
    cahcesSeedAnimator = 0;
}

void CharacterMovement::onLateUpdate() {
    abilityAuthorized = AbilityAuthorized();

    float p = forceManual.magnitude();
    if (p > 0) {
        p -= engine::Time::fixedDeltaTime() * std::fabs(_cacheMultipleSpeed) * MutipleBackOnForce;
        if (p <= PushEnd) {
            forceManual = engine::Vector3::zero();
            isForceBack = false;
            UpdateAnimator(false);
        } else {
            forceManual = forceManual.normalized() * p;
        }
        pownerForce = forceManual.magnitude();
        transform().position(transform().position() + forceManual * engine::Time::deltaTime());
        return;
    }
    if (isForceBack) {
        isForceBack = false;
        UpdateAnimator(false);
    }
    // The owner only matters to a root-motion fighter, which few are.
    if (rootMotionMove)
        if (const Character* c = owner(); c && c->IsDead) transform().position(transform().position() + _deltaMove);
    if (abilityAuthorized && rotateModelFollowDirection && direction.sqrMagnitude() >= ZeroSquared) turnAlongDirection();
}

// As lookAt(position + direction) to the bit: the direction goes to a point and back as there,
// and the same direction gives the same turn, which sets nothing when already held.
void CharacterMovement::turnAlongDirection() {
    engine::Transform& t = transform();
    // Moved by the batch move just before: the matrix would be worked out only for the place.
    const engine::Vector3 at = engine::placeOf(t);
    const engine::Vector3 along = (at + direction) - at;
    if (along.sqrMagnitude() < 1e-10f) return;
    const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    const bool known = turnKnown_ && same(along.x, turnAlong_.x) && same(along.y, turnAlong_.y) && same(along.z, turnAlong_.z);
    const bool top = t.parent() == nullptr;
    if (known && top) {
        const engine::Quaternion held = t.localRotation();
        if (same(held.x, turnHeld_.x) && same(held.y, turnHeld_.y) && same(held.z, turnHeld_.z) && same(held.w, turnHeld_.w)) return;
    }
    if (!known) {
        turn_ = engine::Quaternion::lookRotation(along, engine::Vector3::up());
        turnAlong_ = along;
        turnKnown_ = true;
    }
    // Without a parent the world rotation is the local one.
    if (top) t.localRotation(turn_);
    else t.rotation(turn_);
    // What it holds is known only without a parent: under one, the next turn is worked out again.
    if (top) turnHeld_ = t.localRotation();
    else turnKnown_ = false;
}

void CharacterMovement::describe(engine::FieldList<CharacterMovement>& f) {
    f.base<CharacterAbility>();
    f.field("SpeedMove", &CharacterMovement::SpeedMove);
    f.field("NormalizeSpeed", &CharacterMovement::NormalizeSpeed);
    f.field("factorSpeedOnRun", &CharacterMovement::factorSpeedOnRun);
    f.field("rotateModelFollowDirection", &CharacterMovement::rotateModelFollowDirection);
    f.field("twoSideMode", &CharacterMovement::twoSideMode);
    f.field("MutipleBackOnForce", &CharacterMovement::MutipleBackOnForce);
    f.field("mobileOnly", &CharacterMovement::mobileOnly);
    f.field("AbleKnockBack", &CharacterMovement::AbleKnockBack);
    f.field("InvertMove", &CharacterMovement::invertMove_);
    f.field("rootMotionMove", &CharacterMovement::rootMotionMove);
}

ENGINE_KIND(CharacterMovement);
