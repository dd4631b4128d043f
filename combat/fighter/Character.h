#pragma once
// The run-time fighter (hero, enemy, boss): one component on the fighter's scene object, next
// to its stat holder, health, modules (CharacterAbility), inventory owner and colliders. Its
// kind builds it (CharacterItem::BuildCharacter); the battle places it, switches it on and
// off and listens for its death; the health tells it that it died or revived.
//
// Life of a fighter:
//   built      Initialization: model and animator, stats from kind and record, set-up steps,
//              modules in order, the record's inventory bound; the object is left off.
//   enabled    EnableCharacter: input (when it reads player input), modules on.
//   dead       OnDeath: planned hits cleared, OnDeathEvent, decision brain off, Dead held,
//              modules off, effects stopped, symbiotics released; then, with DestroyOnDeath,
//              put away:
//                not from a pool, DelayDestroy > 0  DeActive after that much game time
//                not from a pool, DelayDestroy <= 0 DeActive at once, and straight back to
//                                                   the free list (no wall-clock wait)
//                from a pool, DelayDestroy > 0      despawned into it after that much game time
//                from a pool, DelayDestroy <= 0     despawned at once
//   put away   DeActive: OnDestroyEvent, overlays removed, the object off, and 100 ms of wall
//              clock later back on the kind's free list.
//   revived    OnRevive: a pending put-away and a pending return are cancelled, and a fighter
//              already returned leaves the free list; states cleared, attributes back to
//              their start values; the decision brain switched off at death is switched on
//              again (a reused enemy would otherwise never think). Modules stay off until
//              EnableCharacter.
// The free list never holds a living fighter nor one fighter twice: the delayed return is
// cancellable (revive, CancelDestroy), runs only for a fighter that still exists, is still
// dead and still put away, and skips one already listed; enabling also takes a fighter off
// the list.
//
// Without a model or an animator every animator operation does nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/fighter/CastEffectInfo.h"
#include "combat/fighter/CharacterAbility.h"
#include "combat/fighter/CharacterConditionAnimation.h"
#include "combat/fighter/CharacterConditionStates.h"
#include "combat/fighter/CharacterPoolElement.h"
#include "combat/fighter/FillColorInfo.h"
#include "combat/fighter/IAnimator.h"
#include "combat/fighter/IEffectWrapper.h"
#include "combat/fighter/IHeathController.h"
#include "combat/fighter/ISymbiotic.h"
#include "combat/fighter/ISymbioticContainer.h"
#include "data/CharacterInstanceSave.h"
#include "engine/core/Signal.h"
#include "engine/core/ValueHook.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/input/InputActionSet.h"
#include "engine/math/Vector3.h"
#include "engine/pool/IPoolListener.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/DynamicArray.h"
#include "framework/ui/CullingObject.h"

class AnimationText;
class CharacterAbilityController;
class CharacterItem;
class ChangeHealthEvent;
class CombatRoot;
class DamageEvent;
class EffectController;
class IStatController;
class StatHolder;

namespace engine {
class ObjectTemplate;
}

class Character : public engine::Component,
                  public engine::IPoolListener,
                  public ISymbioticContainer,
                  public IHeathController {
public:
    // An incoming hit planned by a projectile ability.
    struct PlanDamageInfo {
        engine::Ref<engine::SceneObject> damageObject;
        float damage = 0;
        float timeRemove = 0;  // seconds left
        bool operator==(const PlanDamageInfo&) const = default;
    };

    static constexpr int PlanDamageCapacity = 10;
    static constexpr int ReturnDelayMilliseconds = 100;

    // ---- Configured and run-time state, in declared order ----
    // The fighter's slot in the battle's movement table; -1 for none.
    int IndexMove = -1;
    // Set by the battle when it takes the fighter off its enemy list: movement stops writing.
    bool IsRemoved = false;
    // Initialise from the own record and switch on when first active.
    bool autoInit = false;
    std::string playerID = "Player0";
    int teamID = 0;
    bool main = false;
    bool mode2D = false;
    FacingCharacter initializationFacing = FacingCharacter::NONE;
    engine::Ref<engine::SceneObject> modelCharacter;
    std::unique_ptr<IAnimator> _animatorModel;
    bool DestroyOnDeath = false;
    float DelayDestroy = 0;
    bool hideModelOnDeath = false;
    bool ActiveInputByDefault = false;
    // Harmful effects lighter than this are ignored.
    float BockEffect = 0;
    std::vector<CharacterConditionAnimation> animationBehaviorOnChangeCondition;
    engine::Ref<engine::FeedbackPlayer> selectedFeedback;
    std::string DEATH_ANIMATION = "Death";
    std::shared_ptr<CharacterInstanceSave> data = std::make_shared<CharacterInstanceSave>();
    engine::Ref<CharacterItem> characterItem;
    std::shared_ptr<CharacterFreeList> ParentPool;
    engine::Signal<Character*> OnDeathEvent;
    engine::Signal<> OnDestroyEvent;
    engine::Ref<engine::SceneObject> Shadow;
    std::unique_ptr<engine::PlayerActionSet> _controller;
    bool cacheUpdateAllow = true;
    bool dirtyChangeState = true;
    std::vector<engine::Ref<ICullingObject>> CullingObjects;
    bool IsInitialized = false;
    engine::Ref<::StatHolder> statHolder;
    bool hasParameterHit = false;
    // Raised when this fighter's hit changes another's health.
    engine::Signal<const ChangeHealthEvent&> CauseDamageEvent;
    // Lets listeners replace the damage this fighter deals before it is applied; multicast,
    // the handler added last decides.
    engine::ValueHook<double, const DamageEvent&> earlyDamageEvent;
    bool IsVisibleOnView = true;
    DynamicArray<PlanDamageInfo> PlanDamage{PlanDamageCapacity};
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::Signal<const CastEffectInfo&> CastEffectEvent;
    std::vector<CharacterConditionStates> conditionStates;
    std::vector<engine::Ref<ISymbiotic>> symbioticList;
    // The modules in run order.
    std::vector<engine::Ref<CharacterAbility>> abilities;
    engine::Ref<engine::SpawnPool> cachePool;
    bool enableInput = false;
    std::vector<IStatController*> statsInstance;
    // The running status effects (their wrappers).
    std::vector<engine::Ref<IEffectWrapper>> effectControllers;
    engine::Ref<CharacterAbilityController> _skillController;
    bool IsDead = false;
    bool IsTargetAble = true;
    bool animationDeathExist = false;
    FacingCharacter currentFacing = FacingCharacter::NONE;
    std::vector<std::shared_ptr<FillColorInfo>> fillColors;
    std::optional<engine::MaterialPropertyBlock> block;
    std::vector<engine::Ref<engine::Renderer>> meshRenderer;
    bool cacheSetAnimatorDeath = false;
    float FrameDeath = 0;
    engine::RoutineHandle destroyRoutine;

    // Shader property ids of the overlay: "_Hit" (strength) and "_ColorEffect" (colour).
    static int FillPhase();
    static int FillColor();

    // The combat engine's list of every effect wrapper (RPGUltis::poolEffect), as fighters
    // read it when they take a free wrapper.
    static std::vector<engine::Ref<EffectController>>& poolEffect();

    // ---- Life cycle ----
    // Builds the fighter for a record; existModel is a placed model or null. The kind is the
    // record's; when the record's id names no kind, the kind already set stays.
    void Initialization(std::shared_ptr<CharacterInstanceSave> record, engine::SceneObject* existModel);
    void EnableCharacter();
    void DisableCharacter();
    void OnDeath() override;
    void OnRevive() override;
    // Nothing here.
    void OnChangeHeath(double before, double after, Character* characterCause, CombatRoot* weaponCause) override;
    // Cancels a pending put-away and a pending return to the free list, and takes the fighter
    // off the list if it is already there.
    void CancelDestroy();
    // Raises OnDestroyEvent, removes the overlays, switches the object off and returns the
    // fighter to its free list 100 ms of wall-clock time later.
    void DeActive();
    void OnSpawn(engine::SpawnPool& pool) override;
    void OnDespawn() override;

    // ---- Queries ----
    ::StatHolder* StatHolder();
    CharacterAbilityController* AbilityController();
    // The model's active renderers, collected on first use; null without a model.
    std::vector<engine::Ref<engine::Renderer>>* MeshRenderers();
    IAnimator* animatorModel() const { return _animatorModel.get(); }
    const std::shared_ptr<CharacterInstanceSave>& Data() const { return data; }
    bool IsMain() const { return main; }
    bool EnableInput() const { return enableInput; }
    bool ActiveInput() const { return ActiveInputByDefault; }
    // Turning it on while off makes a new input object, enables it and tells every module.
    void ActiveInput(bool value);
    engine::PlayerActionSet* InputController() const { return _controller.get(); }

    // ---- Planned hits ----
    float TotalDamage() const;
    // The current "Health" is at or below the planned damage.
    bool PlanToDeath();
    void RemovePlanDamage(const engine::SceneObject* damageObject);

    // ---- Condition states (a state may be held several times) ----
    void AddConditionState(CharacterConditionStates state);
    void RemoveConditionState(CharacterConditionStates state);
    void RemoveAllConditionState(CharacterConditionStates state);
    bool HasConditionState(CharacterConditionStates state) const;

    // ---- Colour overlays, shown by the model's mesh and skinned renderers ----
    // Strength is alpha x 3 when an overlay is added and alpha x 4 when one is removed and
    // others remain: the two factors differ on purpose, as the look was tuned that way.
    void AppendFillColor(std::shared_ptr<FillColorInfo> color);
    void RemoveFillColor(const std::shared_ptr<FillColorInfo>& color);
    void RemoveAllFillColor();
    // Adds the overlay for `sec` seconds of game time.
    void FlashColor(std::shared_ptr<FillColorInfo> color, float sec);

    // ---- Small operations ----
    virtual void Flip(FacingCharacter facing);
    void Select(bool value);
    // Every authorised module is told.
    void SelectTarget(Character* character);
    void Hit();
    void UpdateAnimator();
    void SetTrigger(std::string_view parameter);
    void SetFloat(std::string_view parameter, float value);
    void SetBool(std::string_view parameter, bool value);
    void SetPosition(const engine::Vector3& pos);
    void RefreshData();
    void AddSymbiotic(ISymbiotic* symbiotic) override;
    void RemoveSymbiotic(ISymbiotic* symbiotic) override;
    void RemoveEffect(IEffectWrapper* effectController);

    // Pops a floating text of this template up above the fighter (bigger when critical);
    // null when nothing spawned.
    AnimationText* ShowText(const engine::ObjectTemplate* textTemplate, bool isCritical = false);

    // Whether the fighter is on its kind's free list now.
    bool InFreeList() const;

    void onCreate() override {}
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

    static void describe(engine::FieldList<Character>& f);

private:
    void Build(engine::SceneObject* existModel);
    void CollectAbilities();
    void PutAway();
    void ScheduleReturn();
    void CancelReturn();
    void ReturnToFreeList();
    void LeaveFreeList();
    void OnStateChange();
    void PlayConditionFeedback(CharacterConditionStates state, bool play);
    void WriteDeathBool();
    engine::Routine DelayedDespawn(float delay);
    engine::Routine Flash(std::shared_ptr<FillColorInfo> color, float sec);

    // The decision brain switched off at death.
    engine::Ref<engine::Component> brainOffAtDeath_;
    bool meshRenderersCollected_ = false;
};
