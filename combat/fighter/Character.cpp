/*
 * Carries a fighter from its record to its put-away and back. Initialization builds model, stats
 * and abilities and leaves the object inactive; EnableCharacter then starts input and abilities.
 * OnDeath stops what runs on the fighter and hands it to its spawn pool or, without one, to the
 * free list it came from; OnRevive undoes that. The list of condition states is the source of
 * IsDead, which the free list and the death animation both read. Planned hits, colour overlays and
 * floating texts work beside this cycle.
 */
#include "combat/fighter/Character.h"

#include <algorithm>
#include <cmath>

#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/AnimationText.h"
#include "combat/fighter/AnimatorBridge.h"
#include "combat/fighter/AnimatorMachine.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/RPGUltis.h"
#include "data/inventory/IOwnerInventory.h"
#include "data/stats/IStatController.h"
#include "data/stats/IUpdateData.h"
#include "data/stats/StatHolder.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Kinds.h"
#include "engine/fsm/DecisionBrain.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/PoolExtension.h"

namespace {
// These names are the keys that tie each invoke to its cancelInvoke, so both sides must use the
// same constant.
constexpr const char* DeActiveCall = "DeActive";
constexpr const char* ReturnCall = "ReturnToFreeList";

// Sprites and other renderers are left out. A null renderer gives false, as dynamic_cast of null
// is null.
bool showsOverlay(const engine::Renderer* r) {
    return dynamic_cast<const engine::MeshRenderer*>(r) || dynamic_cast<const engine::SkinnedMeshRenderer*>(r);
}
}  // namespace

int Character::FillPhase() {
    // Looked up at the first call and kept for the life of the program.
    static const int id = engine::Shader::propertyToId("_Hit");
    return id;
}

namespace {
// The fighter's ability module on its object; with `add`, one is added for a kind that has
// abilities of its own.
CharacterAbilityController* AbilityControllerOn(engine::SceneObject& object, bool add) {
    // A module already on the object is returned whatever `add` says, so repeated builds do not
    // stack a second one.
    if (auto* found = object.getComponent<CharacterAbilityController>()) return found;
    const Character* fighter = object.getComponent<Character>();
    const CharacterItem* kind = fighter ? fighter->characterItem.get() : nullptr;
    if (!add || !kind || kind->abilities.empty()) return nullptr;
    return &object.addComponent<CharacterAbilityController>();
}
}  // namespace

// The list belongs to RPGUltis and is handed out by reference: a change made through one fighter
// is seen by all of them.
std::vector<engine::Ref<EffectController>>& Character::poolEffect() { return RPG::Scripts::Core::RPGUltis::poolEffect; }

int Character::FillColor() {
    static const int id = engine::Shader::propertyToId("_ColorEffect");
    return id;
}

// ---- Life cycle ----

void Character::Initialization(std::shared_ptr<CharacterInstanceSave> record, engine::SceneObject* existModel) {
    // A null record keeps the data already held. That data is dereferenced next, so one of the two
    // must exist.
    if (record) data = std::move(record);
    // The kind that built the fighter stays when the record names none the database knows.
    if (CharacterItem* kind = CharacterItem::Of(*data)) characterItem = kind;
    // The kind must be settled before this call, since Build reads characterItem for the model,
    // the stats and the set-up steps.
    Build(existModel);

    // Reset directly, not through RemoveAllConditionState: no feedback is stopped and no ability
    // hears of a change during initialization.
    conditionStates.clear();
    IsDead = false;

    // Build returns before its own collection when there is no kind, so the list is gathered again
    // for that case.
    CollectAbilities();
    for (auto& module : abilities)
        if (CharacterAbility* m = module.get()) {
            // Set before the module's own Initialization, which can then reach its fighter.
            m->CharacterOnwer = this;
            m->Initialization();
        }

    // Comes after Build, so an inventory owner added by a set-up step is found too. Without one
    // the inventory gets a null owner.
    if (data->inventory) {
        data->inventory->Owner(getComponent<IOwnerInventory>());
        data->inventory->Init();
    }

    // Does nothing when the fighter already faces that way; the abilities are then not told
    // either.
    Flip(initializationFacing);
    IsInitialized = true;
    // Kept last, so whatever the refresh reaches finds modules initialized and IsInitialized true.
    if (::StatHolder* holder = StatHolder()) holder->RefreshData();
}

void Character::Build(engine::SceneObject* existModel) {
    CharacterItem* kind = characterItem.get();
    if (!kind) return;

    // The animator wrapper doubles as the mark that a model was placed: a second Initialization
    // keeps the first model and does not spawn another, even if `existModel` is given.
    if (kind->Model() && !_animatorModel) {
        engine::SceneObject* model = existModel;
        if (!model) model = PoolExtension::SpawnFromPool(kind->Model(), PoolExtension::CommonPoolName, 1);
        if (model) {
            modelCharacter = model;
            engine::Animator* animator = model->getComponentInChildren<engine::Animator>(true);
            _animatorModel = std::make_unique<AnimatorMachine>(animator);
            _animatorModel->Init();
            // The walk's root motion reaches the battle through the fighter's movement.
            if (animator) animator->sceneObject().getOrAddComponent<AnimatorBridge>().owner = this;
        }
    }

    // Also runs for a model set in the template or kept from an earlier build, so the parent and
    // the renderer list are renewed each time. Clearing the flag makes MeshRenderers() gather its
    // own list again at its next call.
    if (engine::SceneObject* model = modelCharacter.get()) {
        model->transform().setParent(&transform(), false);
        model->getOrAddComponent<CullingObject>();
        _renderers.clear();
        for (engine::Renderer* r : model->getComponentsInChildren<engine::Renderer>(true)) _renderers.emplace_back(r);
        meshRenderersCollected_ = false;
    }
    ::StatHolder& holder = sceneObject().getOrAddComponent<::StatHolder>();
    // Cached so that StatHolder() and PlanToDeath need no component lookup.
    statHolder = &holder;
    // Overwrites an ID the database did not know with that of the kind really used, before
    // InitData reads the record.
    data->characterID = kind->ID;
    kind->InitData(&holder, *data);
    holder.Init();
    _skillController = AbilityControllerOn(sceneObject(), true);
    // The set-up steps run on an inactive object. Nothing here switches it on again: the caller
    // does, as onStart shows.
    sceneObject().setActive(false);
    for (const auto& step : kind->characterComponents)
        if (step) step->SetUp(sceneObject());

    // Asked once here and trusted by WriteDeathBool and UpdateAnimator, so a changed
    // DEATH_ANIMATION name takes effect at the next build.
    animationDeathExist = _animatorModel && _animatorModel->HasParameter(DEATH_ANIMATION);
    // Must follow the set-up steps, which may have added abilities.
    CollectAbilities();
}

void Character::CollectAbilities() {
    std::vector<CharacterAbility*> found = getComponents<CharacterAbility>();
    // Equal orders keep their component order.
    std::stable_sort(found.begin(), found.end(), [](CharacterAbility* a, CharacterAbility* b) {
        // Lower orders come first: 20, 10, 10 become the two tens in component order, then 20. The
        // later loops over `abilities` run in this order.
        return a->Setting().orderAbility < b->Setting().orderAbility;
    });
    abilities.assign(found.begin(), found.end());
}

void Character::EnableCharacter() {
    // A fighter in use is never on the free list.
    CancelReturn();
    LeaveFreeList();

    // Gathered anew at each enabling, since the set-up steps or a new model may have changed the
    // children.
    CullingObjects.clear();
    for (ICullingObject* c : sceneObject().getComponentsInChildren<ICullingObject>(true)) CullingObjects.emplace_back(c);

    if (ActiveInputByDefault) {
        // Created once and kept: DisableCharacter only switches it off, so the next enabling uses
        // the same action set.
        if (!_controller) _controller = std::make_unique<engine::PlayerActionSet>();
        _controller->enable();
        enableInput = true;
    }
    // Abilities learn the input state before they are enabled, and are told even when input is
    // off.
    for (auto& m : abilities)
        if (m) m->OnEnableInput(enableInput);
    for (auto& m : abilities)
        if (m) m->EnableAbility();
    if (_animatorModel) hasParameterHit = _animatorModel->HasParameter("Hit");
}

void Character::DisableCharacter() {
    // ActiveInputByDefault stays as it was, so the next EnableCharacter brings the input back.
    if (enableInput) {
        if (_controller) _controller->disable();
        enableInput = false;
    }
    // The reverse of EnableCharacter: abilities are disabled first and then told that input is
    // off.
    for (auto& m : abilities)
        if (m) m->DisableAbility();
    for (auto& m : abilities)
        if (m) m->OnEnableInput(enableInput);
}

void Character::ActiveInput(bool value) {
    // With the flag already set nothing is created here; EnableCharacter does it then.
    if (value && !ActiveInputByDefault) {
        _controller = std::make_unique<engine::PlayerActionSet>();
        _controller->enable();
        enableInput = true;
        for (auto& m : abilities)
            if (m) m->OnEnableInput(true);
    }
    ActiveInputByDefault = value;
}

void Character::OnDeath() {
    if (hideModelOnDeath)
        if (engine::SceneObject* model = modelCharacter.get()) model->setActive(false);
    PlanDamage.Clear();
    // Raised before the Dead state is added, so listeners run while IsDead has not yet been set by
    // this death.
    OnDeathEvent(this);
    if (engine::SceneObject* shadow = Shadow.get()) shadow->setActive(false);
    // Only a brain that was running is remembered. One switched off before the death therefore
    // stays off after OnRevive.
    if (auto* brain = sceneObject().getComponentInChildren<engine::DecisionBrain>(true); brain && brain->enabled()) {
        brain->enabled(false);
        brainOffAtDeath_ = brain;
    }

    // Sets IsDead through OnStateChange. It has to come before PutAway, because ReturnToFreeList
    // refuses a fighter that is not dead.
    AddConditionState(CharacterConditionStates::Dead);
    DisableCharacter();

    // Each wrapper takes itself out of the list as it stops.
    std::vector<engine::Ref<IEffectWrapper>> running = effectControllers;
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (IEffectWrapper* e = it->get()) e->DeActiveEffect();
    // RemoveSymbiotic erases from symbioticList, so the loop walks a copy, the latest added first.
    std::vector<engine::Ref<ISymbiotic>> held = symbioticList;
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if (ISymbiotic* s = it->get()) RemoveSymbiotic(s);
    // Drops what the loops passed over, such as references whose object is gone.
    symbioticList.clear();
    effectControllers.clear();

    IsInitialized = false;
    PutAway();
    WriteDeathBool();
}

void Character::PutAway() {
    // A fighter that is not to be destroyed stays in the scene as it died, with no timer and no
    // OnDestroyEvent.
    if (!DestroyOnDeath) return;
    if (engine::SpawnPool* pool = cachePool.get()) {
        if (DelayDestroy > 0) {
            // A timer left from an earlier death is stopped first, so one despawn at most is
            // pending.
            stopRoutine(destroyRoutine);
            destroyRoutine = startRoutine(DelayedDespawn(DelayDestroy));
        } else {
            pool->despawn(sceneObject());
            OnDestroyEvent();
        }
        return;
    }
    // As with the pooled case, an older timer must not fire into this put-away.
    cancelInvoke(DeActiveCall);
    if (DelayDestroy > 0) {
        invoke(DeActiveCall, DelayDestroy, [this] { DeActive(); });
    } else {
        // Without a delay nothing would ever bring such a fighter back: it goes straight
        // back to its free list.
        DeActive();
        // DeActive has just scheduled a return for later. It is dropped because the return happens
        // now, and a late one could fire during the fighter's next use.
        CancelReturn();
        ReturnToFreeList();
    }
}

engine::Routine Character::DelayedDespawn(float delay) {
    engine::WaitForSeconds wait{delay};
    co_await wait;
    // The handle is emptied before the event: a listener that calls CancelDestroy then has no
    // running routine to stop.
    destroyRoutine = {};
    OnDestroyEvent();
    // Asked again after the wait, as the pool may have gone in the meantime.
    if (engine::SpawnPool* pool = cachePool.get()) pool->despawn(sceneObject());
}

void Character::DeActive() {
    OnDestroyEvent();
    // Taken off before the fighter rests, so that its next use does not start with an old overlay.
    RemoveAllFillColor();
    FrameDeath = static_cast<float>(engine::Time::frameCount());
    ScheduleReturn();
    sceneObject().setActive(false);
}

void Character::ScheduleReturn() {
    // Restarts the delay rather than adding a second timer.
    CancelReturn();
    // The float divisor keeps fractions: 1500 ms would give 1.5 s. The wait runs on the wall time
    // base named here.
    invoke(ReturnCall, ReturnDelayMilliseconds / 1000.0f, [this] { ReturnToFreeList(); }, engine::TimeBase::Wall);
}

void Character::CancelReturn() { cancelInvoke(ReturnCall); }

void Character::ReturnToFreeList() {
    // A fighter without a parent list, such as one placed in the scene, has nowhere to return to.
    if (!ParentPool) return;
    // Only a fighter still dead and put away goes back, and only once.
    if (!IsDead || sceneObject().activeSelf()) return;
    if (InFreeList()) return;
    ParentPool->emplace_back(this);
}

void Character::LeaveFreeList() {
    if (!ParentPool) return;
    // Removes each entry of this fighter, so a spawner reading the list cannot hand it out while
    // it is in use.
    std::erase_if(*ParentPool, [this](const engine::Ref<Character>& c) { return c == this; });
}

bool Character::InFreeList() const {
    if (!ParentPool) return false;
    return std::any_of(ParentPool->begin(), ParentPool->end(),
                       [this](const engine::Ref<Character>& c) { return c.get() == this; });
}

void Character::CancelDestroy() {
    // Undoes whichever step of the put-away is still ahead (despawn, DeActive or return) and the
    // entry of a return already made. Harmless to call when none is pending.
    stopRoutine(destroyRoutine);
    destroyRoutine = {};
    cancelInvoke(DeActiveCall);
    CancelReturn();
    LeaveFreeList();
}

void Character::OnRevive() {
    // First, so that no timer of the old death puts the revived fighter away.
    CancelDestroy();
    PlanDamage.Clear();
    if (engine::SceneObject* model = modelCharacter.get()) {
        _renderers.clear();
        for (engine::Renderer* r : model->getComponentsInChildren<engine::Renderer>(true)) _renderers.emplace_back(r);
    }
    if (engine::SceneObject* shadow = Shadow.get()) shadow->setActive(true);
    if (engine::SceneObject* model = modelCharacter.get()) model->setActive(true);
    // With Dead gone from the list, adding Normal makes OnStateChange work out IsDead as false.
    // WriteDeathBool below relies on that.
    conditionStates.clear();
    AddConditionState(CharacterConditionStates::Normal);
    if (::StatHolder* holder = StatHolder()) holder->ActiveAttribute();
    if (engine::Component* brain = brainOffAtDeath_.get()) brain->enabled(true);
    brainOffAtDeath_.reset();
    // Input, abilities and the fighter's own object are not switched on in this method;
    // EnableCharacter and setActive do that.
    WriteDeathBool();
}

void Character::OnChangeHeath(double, double, Character*, CombatRoot*) {}

void Character::WriteDeathBool() {
    // Writes without comparing, unlike UpdateAnimator, and brings the shared cache in line so that
    // UpdateAnimator does not write the same value again.
    if (!_animatorModel || !animationDeathExist) return;
    _animatorModel->SetBool(DEATH_ANIMATION, IsDead);
    cacheSetAnimatorDeath = IsDead;
}

void Character::OnSpawn(engine::SpawnPool& pool) { cachePool = &pool; }

void Character::OnDespawn() {
    // Stats do not survive a stay in the pool; the next Initialization fills them through
    // InitData.
    if (::StatHolder* holder = StatHolder()) holder->statsInstance.clear();
}

// ---- Queries ----

::StatHolder* Character::StatHolder() {
    // The lookup runs only when the cached holder is missing or gone.
    if (::StatHolder* held = statHolder.get()) return held;
    statHolder = getComponent<::StatHolder>();
    return statHolder.get();
}

CharacterAbilityController* Character::AbilityController() {
    // Passes false, so asking never adds a module. While none is found, the lookup is repeated at
    // each call.
    if (!_skillController) _skillController = AbilityControllerOn(sceneObject(), false);
    return _skillController.get();
}

std::vector<engine::Ref<engine::Renderer>>* Character::MeshRenderers() {
    engine::SceneObject* model = modelCharacter.get();
    if (!model) return nullptr;
    // Collected once per build: a renderer added to the model later is missing here until Build
    // clears the flag. The list stays owned by the fighter, and null means there is no model.
    if (!meshRenderersCollected_) {
        meshRenderer.clear();
        for (engine::Renderer* r : model->getComponentsInChildren<engine::Renderer>(false)) meshRenderer.emplace_back(r);
        meshRenderersCollected_ = true;
    }
    return &meshRenderer;
}

// ---- Planned hits ----

float Character::TotalDamage() const {
    float total = 0;
    for (int i = 0; i < PlanDamage.Count(); ++i) total += PlanDamage[i].damage;
    return total;
}

bool Character::PlanToDeath() {
    // The kept holder read in place (what StatHolder() returns first): searches ask every frame.
    ::StatHolder* holder = statHolder.get();
    if (!holder) holder = StatHolder();
    const double health = holder ? holder->GetAttributeCurrentValue("Health") : 0.0;
    // Health 100 with hits of 60 and 40 planned gives 100 <= 100, so true; with 60 and 39 it is
    // false. Without a stat holder health counts as 0, which is true even with no hit planned.
    return health <= TotalDamage();
}

void Character::RemovePlanDamage(const engine::SceneObject* damageObject) {
    for (int i = 0; i < PlanDamage.Count(); ++i)
        if (PlanDamage[i].damageObject.get() == damageObject) {
            // Takes out one entry only: if the same object planned two hits, the second still
            // counts. Returning at once also avoids going on with shifted indexes.
            PlanDamage.RemoveAt(i);
            return;
        }
}

// ---- Condition states ----

void Character::AddConditionState(CharacterConditionStates state) {
    // The same state may be held several times, once for each cause.
    conditionStates.push_back(state);
    dirtyChangeState = true;
    PlayConditionFeedback(state, true);
    OnStateChange();
}

void Character::RemoveConditionState(CharacterConditionStates state) {
    auto it = std::find(conditionStates.begin(), conditionStates.end(), state);
    if (it != conditionStates.end()) conditionStates.erase(it);
    dirtyChangeState = false;
    // Each call takes out one copy. A state added twice keeps its feedback after the first removal
    // and loses it at the second.
    if (!HasConditionState(state)) PlayConditionFeedback(state, false);
    OnStateChange();
}

void Character::RemoveAllConditionState(CharacterConditionStates state) {
    // Takes out all copies at once, whatever added them. The feedback is stopped even if the state
    // was not held.
    std::erase(conditionStates, state);
    dirtyChangeState = false;
    PlayConditionFeedback(state, false);
    OnStateChange();
}

bool Character::HasConditionState(CharacterConditionStates state) const {
    return std::find(conditionStates.begin(), conditionStates.end(), state) != conditionStates.end();
}

void Character::PlayConditionFeedback(CharacterConditionStates state, bool play) {
    for (auto& entry : animationBehaviorOnChangeCondition) {
        if (entry.conditionState != state) continue;
        if (engine::FeedbackPlayer* feedback = entry.feedbackAction.get()) {
            if (play) feedback->playFeedbacks();
            else feedback->stopFeedbacks();
        }
        // The first entry for a state decides, even when it has no feedback; later entries for the
        // same state are not reached.
        return;
    }
}

void Character::OnStateChange() {
    // Worked out from the list at each change, so a value written to IsDead elsewhere lasts only
    // until the next one.
    IsDead = HasConditionState(CharacterConditionStates::Dead);
    for (auto& m : abilities)
        if (m) m->OnChangeState();
}

// ---- Colour overlays ----

void Character::AppendFillColor(std::shared_ptr<FillColorInfo> color) {
    if (!color) return;
    // Remembered even without a model, so RemoveFillColor can still fall back to it later.
    fillColors.push_back(color);
    auto* renderers = MeshRenderers();
    if (!renderers) return;
    for (auto& ref : *renderers) {
        engine::Renderer* r = ref.get();
        if (!r) continue;
        // One block serves all the renderers: it is read from the first live one, once, and kept
        // for later overlays.
        if (!block) {
            block.emplace();
            r->getPropertyBlock(*block);
        }
        if (showsOverlay(r)) {
            block->setFloat(FillPhase(), color->color.a * 3.0f);
            block->setColor(FillColor(), color->color);
        }
        r->setPropertyBlock(*block);
    }
}

void Character::RemoveFillColor(const std::shared_ptr<FillColorInfo>& color) {
    // Found by pointer, not by colour value: the caller must pass the very object it appended.
    auto it = std::find(fillColors.begin(), fillColors.end(), color);
    if (it != fillColors.end()) fillColors.erase(it);
    auto* renderers = MeshRenderers();
    if (!renderers) return;
    for (auto& ref : *renderers) {
        engine::Renderer* r = ref.get();
        if (!r) continue;
        if (!block) block.emplace();
        if (showsOverlay(r)) {
            // The newest remaining overlay shows. With red and then blue appended, removing blue
            // brings red back, while removing red leaves blue. With none left only the phase goes
            // to 0, and the colour stays in the block.
            if (fillColors.empty()) {
                block->setFloat(FillPhase(), 0.0f);
            } else {
                const engine::Color& last = fillColors.back()->color;
                block->setFloat(FillPhase(), last.a * 4.0f);
                block->setColor(FillColor(), last);
            }
        }
        r->setPropertyBlock(*block);
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r)) {
            engine::Sprite* shown = sprite->sprite();
            sprite->sprite(nullptr);
            sprite->sprite(shown);
        }
    }
}

void Character::RemoveAllFillColor() {
    // A copy, because RemoveFillColor erases from fillColors while this loop runs.
    std::vector<std::shared_ptr<FillColorInfo>> all = fillColors;
    for (auto it = all.rbegin(); it != all.rend(); ++it) RemoveFillColor(*it);
    fillColors.clear();
}

void Character::FlashColor(std::shared_ptr<FillColorInfo> color, float sec) { startRoutine(Flash(std::move(color), sec)); }

engine::Routine Character::Flash(std::shared_ptr<FillColorInfo> color, float sec) {
    // The routine holds its own share of the colour, so it outlives the caller during the wait.
    // Overlapping flashes each take out their own entry.
    AppendFillColor(color);
    engine::WaitForSeconds wait{sec};
    co_await wait;
    RemoveFillColor(color);
}

// ---- Small operations ----

void Character::Flip(FacingCharacter facing) {
    // Abilities hear only of real changes of side.
    if (facing == currentFacing) return;
    currentFacing = facing;
    // NONE has no side: the model keeps its scale rather than being flattened.
    if (facing != FacingCharacter::NONE)
        if (engine::SceneObject* model = modelCharacter.get()) {
            engine::Vector3 s = model->transform().localScale();
            // The absolute value comes first, so the result depends on the facing alone: x = -2
            // with a facing value of 1 gives 2, and repeating it changes nothing.
            s.x = std::fabs(s.x) * static_cast<float>(static_cast<int>(facing));
            model->transform().localScale(s);
        }
    for (auto& m : abilities)
        if (m) m->Flip(facing);
}

void Character::Select(bool value) {
    engine::FeedbackPlayer* feedback = selectedFeedback.get();
    if (!feedback) return;
    if (value) feedback->playFeedbacks();
    else feedback->stopFeedbacks();
}

void Character::SelectTarget(Character* character) {
    // Abilities not authorized at this moment are skipped and do not learn of the target later
    // from here.
    for (auto& m : abilities)
        if (m && m->AbilityAuthorized()) m->SelectTarget(character);
}

void Character::Hit() {
    if (_animatorModel && _animatorModel->HasParameter("Hit")) _animatorModel->SetTrigger(std::string_view("Hit"));
}

void Character::UpdateAnimator() {
    if (!_animatorModel || !animationDeathExist) return;
    // Meant for frequent calls: the animator is written only when IsDead differs from the value
    // last sent.
    if (IsDead == cacheSetAnimatorDeath) return;
    _animatorModel->SetBool(DEATH_ANIMATION, IsDead);
    cacheSetAnimatorDeath = IsDead;
}

void Character::SetTrigger(std::string_view parameter) {
    if (_animatorModel) _animatorModel->SetTrigger(parameter);
}

void Character::SetFloat(std::string_view parameter, float value) {
    if (_animatorModel) _animatorModel->SetFloat(parameter, value);
}

void Character::SetBool(std::string_view parameter, bool value) {
    if (_animatorModel) _animatorModel->SetBool(parameter, value);
}

// Relative to the parent, whereas ShowText reads the world position; the two agree only under a
// parent that does not move, turn or scale its children.
void Character::SetPosition(const engine::Vector3& pos) { transform().localPosition(pos); }

void Character::RefreshData() {
    // Components first, then stats, then abilities, so that abilities refresh against stats
    // already renewed.
    for (IUpdateData* u : getComponents<IUpdateData>()) u->UpdateData();
    if (::StatHolder* holder = StatHolder())
        for (auto& stat : holder->statsInstance)
            if (stat) stat->OnRefreshData();
    for (auto& m : abilities)
        if (m) m->RefreshData();
}

void Character::AddSymbiotic(ISymbiotic* symbiotic) {
    if (!symbiotic) return;
    // Adding one twice is ignored, which keeps AddReference to one call for each held entry.
    for (auto& held : symbioticList)
        if (held.get() == symbiotic) return;
    symbioticList.emplace_back(symbiotic);
    symbiotic->AddReference(this);
}

void Character::RemoveSymbiotic(ISymbiotic* symbiotic) {
    if (!symbiotic) return;
    std::erase_if(symbioticList, [symbiotic](const engine::Ref<ISymbiotic>& s) { return s.get() == symbiotic; });
    symbiotic->RemoveReference(this);
}

void Character::RemoveEffect(IEffectWrapper* effectController) {
    // Only drops the entry; stopping the effect is DeActiveEffect's part. OnDeath therefore walks
    // a copy of this list.
    std::erase_if(effectControllers,
                  [effectController](const engine::Ref<IEffectWrapper>& e) { return e.get() == effectController; });
}

namespace {
// Texts stay under the shared pool's host while out when the host sits unmoved at the origin
// (so a text's place is the same): a spawn and a put-away then move it in no list, where the
// scene's top level would be searched and shifted at every hit.
engine::Transform* TextHostOf(engine::SpawnPool& pool) {
    engine::Transform& host = pool.transform();
    const bool unmoved = !host.parent() && host.localPosition() == engine::Vector3::zero() &&
                         host.localRotation() == engine::Quaternion::identity() &&
                         host.localScale() == engine::Vector3::one();
    // Under an inactive host the text would be inactive too, so null is given and the text is
    // spawned without this parent.
    return unmoved && host.sceneObject().activeInHierarchy() ? &host : nullptr;
}

// The shared pool, grown to hold the text template when it does not yet (the one lookup when
// it does, as at nearly every hit).
engine::SpawnPool* TextPool(const engine::ObjectTemplate& textTemplate) {
    engine::PoolManager& pools = engine::PoolManager::current();
    engine::SpawnPool* pool = pools.find(PoolExtension::CommonPoolName);
    const engine::PoolItem* item = pool ? pool->findItem(textTemplate) : nullptr;
    if (item && item->size() >= 1) return pool;
    PoolExtension::CreatOrExpandPool(&textTemplate, PoolExtension::CommonPoolName, 1);
    // Asked again because the call above may have created the pool. It can still be null, and
    // ShowText then takes its other way.
    return pools.find(PoolExtension::CommonPoolName);
}
}  // namespace

AnimationText* Character::ShowText(const engine::ObjectTemplate* textTemplate, bool isCritical) {
    // Holds the pool the text came from, for the late OnSpawn call below.
    engine::Ref<engine::SpawnPool> pool;
    engine::SceneObject* text = nullptr;
    AnimationText* skipped = nullptr;
    {
        // The opening is played once below, from the fighter, not from the pool's place.
        AnimationText::HeldOpening hold;
        // What PoolExtension::SpawnFromPool does once the pool holds the template.
        if (engine::SpawnPool* common = textTemplate ? TextPool(*textTemplate) : nullptr) {
            pool = common;
            text = common->spawn(*textTemplate, engine::Vector3::zero(), textTemplate->localRotation(),
                                 TextHostOf(*common));
        } else {
            text = PoolExtension::SpawnFromPool(textTemplate, PoolExtension::CommonPoolName, pool, 1);
        }
        // Read inside the block, while the hold exists. Once the block ends, openings play on
        // enable again.
        skipped = hold.skipped();
    }
    if (!text) {
        // The spawn gave no text but switched one on, which still lacks its opening.
        if (skipped) skipped->PlayOpening();
        return nullptr;
    }
    AnimationText* animation = text->getComponent<AnimationText>();
    // Another text switched on by the spawn plays the opening its enable would have.
    if (skipped && skipped != animation) skipped->PlayOpening();
    // The text's renderer as it was when the text was made (templates do not change).
    if (engine::MeshRenderer* mesh = animation ? animation->Mesh() : text->getComponent<engine::MeshRenderer>())
        mesh->enabled(true);
    if (!animation) {
        // A template without the component missed the spawn callback.
        animation = &text->addComponent<AnimationText>();
        if (engine::SpawnPool* p = pool.get()) animation->OnSpawn(*p);
    }
    // Set before the opening, whose pop is higher for a critical text.
    animation->IsCritical = isCritical;
    // One unit above the fighter: at (4, 0, 2) the text starts from (4, 1, 2). Its wording is left
    // to the caller, who gets the component back.
    animation->PlayOpeningAt(transform().position() + engine::Vector3(0, 1, 0));
    return animation;
}

// ---- Frame ----

void Character::onStart() {
    if (!autoInit) return;
    // Uses the data set in the template. Build leaves the object inactive, hence the setActive
    // before EnableCharacter.
    Initialization(data, nullptr);
    sceneObject().setActive(true);
    EnableCharacter();
}

void Character::onUpdate() {
    const float dt = engine::Time::deltaTime();
    // Walked from the end, since RemoveAt moves the later entries down. With timeRemove 0.03 and
    // steps of 0.02 s, a hit stays at 0.01 and goes at -0.01; PlanToDeath then no longer counts
    // it.
    for (int i = PlanDamage.Count() - 1; i >= 0; --i) {
        PlanDamage[i].timeRemove -= dt;
        if (PlanDamage[i].timeRemove <= 0) PlanDamage.RemoveAt(i);
    }
}

void Character::onDisable() {
    // A fighter put away while selected would otherwise keep its selection feedback running.
    if (engine::FeedbackPlayer* feedback = selectedFeedback.get()) feedback->stopFeedbacks();
}

void Character::describe(engine::FieldList<Character>& f) {
    // Set-up values only. Running state such as abilities, conditionStates and cachePool is not
    // listed, as Initialization, EnableCharacter and OnSpawn fill it.
    f.field("autoInit", &Character::autoInit);
    f.field("playerID", &Character::playerID);
    f.field("teamID", &Character::teamID);
    f.field("main", &Character::main);
    f.field("mode2D", &Character::mode2D);
    f.field("initializationFacing", &Character::initializationFacing);
    f.field("modelCharacter", &Character::modelCharacter);
    f.field("DestroyOnDeath", &Character::DestroyOnDeath);
    f.field("DelayDestroy", &Character::DelayDestroy);
    f.field("hideModelOnDeath", &Character::hideModelOnDeath);
    f.field("ActiveInputByDefault", &Character::ActiveInputByDefault);
    f.field("BockEffect", &Character::BockEffect);
    f.field("animationBehaviorOnChangeCondition", &Character::animationBehaviorOnChangeCondition);
    f.field("selectedFeedback", &Character::selectedFeedback);
    f.field("DEATH_ANIMATION", &Character::DEATH_ANIMATION);
    f.field("data", &Character::data);
    f.field("Shadow", &Character::Shadow);
    f.field("IsTargetAble", &Character::IsTargetAble);
}

ENGINE_KIND(Character);
