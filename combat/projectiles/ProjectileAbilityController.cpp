/*
 * Fires the volleys of a projectile ability through a particle emitter whose particles carry
 * Projectile bodies. ManualAwake builds the emitter once and wires its births to
 * RequestTemplateProjectile and OnSpawnObject. AbilityStartPlayingState then places and restarts
 * the emitter, births fit out bodies, and OnDestroyProjectile takes a body off the list when its
 * flight ends. _projectiles keeps spawn order, with emptied entries left as holes until
 * CompactProjectiles closes them, and a body remembers its slot so that its end rarely needs a
 * search.
 */
#include "combat/projectiles/ProjectileAbilityController.h"

#include <algorithm>

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/StateAbility.h"
#include "combat/actions/GameAction.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/ISymbiotic.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/EH_ProjectileAttachedToPosition.h"
#include "combat/projectiles/Projectile.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Transform.h"

ENGINE_KIND(ProjectileAbilityController);

namespace {

void SetBlackBoard(const GameActionList& actions, IBlackBoard* value) {
    for (const auto& a : actions)
        if (a) a->BlackBoard(value);
}

}  // namespace

// Null without a root, so the three stat reads below may hand GetValue a null container.
IStatContainer* ProjectileAbilityController::RootStats() const {
    ::CombatRoot* root = CombatRoot();
    return root ? root->StatHolder() : nullptr;
}

float ProjectileAbilityController::projectileSpeed() const {
    return static_cast<float>(data->projectileSpeed.GetValue(RootStats()));
}

float ProjectileAbilityController::projectileLifeTime() const {
    return static_cast<float>(data->projectileLifeTime.GetValue(RootStats()));
}

float ProjectileAbilityController::scaleProjectile() const {
    return static_cast<float>(data->scaleProjectile.GetValue(RootStats()));
}

// The reference is looked up again whenever it is empty, provided an emitter exists; Dispatcher()
// works the same way. Either can still return null, so callers check.
EH_ProjectileAttachedToPosition* ProjectileAbilityController::ProjectileAttach() {
    if (!projectileAttach && _spawner)
        projectileAttach = _spawner->sceneObject().getComponentInChildren<EH_ProjectileAttachedToPosition>(true);
    return projectileAttach.get();
}

engine::ParticleEventDispatcher* ProjectileAbilityController::Dispatcher() {
    if (!dispatcher && _spawner)
        dispatcher = _spawner->sceneObject().getComponentInChildren<engine::ParticleEventDispatcher>(true);
    return dispatcher.get();
}

std::shared_ptr<IAbilityController> ProjectileAbilityController::Clone() const {
    auto clone = std::static_pointer_cast<ProjectileAbilityController>(BaseAbilityControllerOf::Clone());
    // Set before the blackboard, because BlackBoard() walks the lists held in data. The clone
    // shares these settings with its source rather than getting its own.
    clone->data = data;
    clone->BlackBoard(BlackBoard());
    return clone;
}

void ProjectileAbilityController::BlackBoard(IBlackBoard* value) {
    BaseAbilityController::BlackBoard(value);
    // A null goes to the base alone, so an ability losing its blackboard does not wipe the one
    // that the shared settings hold for other users.
    if (!value) return;
    // The settings are shared: the last blackboard written wins for every user of them.
    for (const auto& c : data->projectileComponents)
        if (c) c->BlackBoard(value);
    SetBlackBoard(data->onSpawnProjectileActions, value);
    SetBlackBoard(data->onDeathAction, value);
    SetBlackBoard(data->onDestroyAction, value);
}

void ProjectileAbilityController::Initialization() {
    BaseAbilityController::Initialization();
    ManualAwake();
}

void ProjectileAbilityController::ManualAwake() {
    if (isAwake) return;
    AbilityController* owner = controller();
    // Returns before isAwake is set, so a call made too early does not use up the single build and
    // a later one can still do it.
    if (!owner) return;
    isAwake = true;
    engine::Transform& host = owner->transform();

    engine::SceneObject* emitterObject = nullptr;
    // Template mode without a template falls through to a bare emitter, so the code below has an
    // emitter object either way.
    if (data->spawnMode == SpawnerMode::Template && data->spawner) {
        emitterObject = &data->spawner->instantiate(&host, false);
    } else {
        emitterObject = &engine::SceneObject::create("Spawner", host, false);
        emitterObject->addComponent<engine::ParticleSystem>();
    }
    // Switched off until the last step of this method, when the handlers and settings are in
    // place; a particle born earlier would get no body.
    emitterObject->setActive(false);
    _spawner = emitterObject->getComponentInChildren<engine::ParticleSystem>(true);
    if (!_spawner) _spawner = &emitterObject->addComponent<engine::ParticleSystem>();
    // The offset the emitter was made with. Volleys reparent the emitter, so
    // AbilityStartPlayingState needs this to put it back.
    cacheLocalpos = _spawner->transform().localPosition();
    dispatcher = emitterObject->getComponentInChildren<engine::ParticleEventDispatcher>(true);
    _spawner->stop(true);

    if (!dispatcher) dispatcher = &_spawner->sceneObject().addComponent<engine::ParticleEventDispatcher>();
    engine::SceneObject& dispatcherObject = dispatcher->sceneObject();
    projectileAttach = &dispatcherObject.getOrAddComponent<EH_ProjectileAttachedToPosition>();
    // Particles are never drawn: projectiles carry the visuals (nothing draws headless).

    EH_ProjectileAttachedToPosition* handler = projectileAttach.get();
    // Removing first keeps a single subscription even if the emitter came with the handler wired.
    // Two would run Birth twice for one particle.
    dispatcher->birthEvent.remove(handler, &EH_ProjectileAttachedToPosition::Birth);
    dispatcher->birthEvent.add(handler, &EH_ProjectileAttachedToPosition::Birth);
    dispatcher->deathEvent.remove(handler, &EH_ProjectileAttachedToPosition::Death);
    dispatcher->deathEvent.add(handler, &EH_ProjectileAttachedToPosition::Death);

    if (data->spawnMode == SpawnerMode::Manual) {
        engine::MainModule& main = _spawner->main;
        main.playOnAwake = false;
        main.looping = false;
        main.startSpeed = engine::MinMaxCurve(projectileSpeed());
        main.simulationSpace = data->projectileWorldSpace ? engine::SimulationSpace::World : engine::SimulationSpace::Local;
        main.startLifetime = engine::MinMaxCurve(projectileLifeTime());
        data->spawnConfigure.Setup(*_spawner);
    }
    // Must follow the pattern set-up above: an orbiting travel type derives its speed from the
    // radius the pattern set, then overwrites that radius with its own.
    if (data->travelType) data->travelType->SetUp(this);

    // Both callbacks hold a bare pointer to this controller, so the handler must not run them once
    // the controller is gone.
    handler->OnSpawnObject = [this](engine::SceneObject* o, int id) { OnSpawnObject(o, id); };
    handler->requestTemplate = [this] { return RequestTemplateProjectile(); };
    for (const auto& c : data->components)
        if (c) c->SetUp(this);
    emitterObject->setActive(true);
}

// Has three outcomes. A template whose root carries a Projectile is pooled as it stands, another
// template becomes a graphic hung under a generic body, and no template gives a generic body
// without a graphic.
engine::SceneObject* ProjectileAbilityController::RequestTemplateProjectile(bool newInstance) {
    PoolingSelectorObject* pool = data->poolObject.get();
    engine::ObjectTemplate* t = pool ? pool->GetNextTemplate(BlackBoard()) : nullptr;
    if (t) {
        const engine::KindInfo* projectileKind = engine::Kinds::of<Projectile>();
        // Looks at the root's own components and compares the kind exactly, so a Projectile on a
        // child does not count and the template is treated as a graphic.
        for (const auto& c : t->root().components)
            if (c.kind == projectileKind) return pool->GetSceneObject(BlackBoard());
    }
    // Bodies are pooled per ability object, so two abilities never share one.
    engine::SceneObject* key = controller() ? &controller()->sceneObject() : nullptr;
    Projectile* p = RPG::Scripts::Core::RPGUltis::GenerateProjectile<Projectile>(key, newInstance);
    // A reused body that still has its graphic keeps it; otherwise each reuse would hang one more
    // child under it.
    if (t && !p->Graphic) {
        if (engine::SceneObject* graphic = pool->GetSceneObject(BlackBoard())) {
            graphic->transform().setParent(&p->transform(), false);
            graphic->transform().localPosition(pool->GetOffset());
            p->Graphic = graphic;
        }
    }
    p->Key = key;
    return &p->sceneObject();
}

// Fits out the body for a newborn particle. A pooled body still carries values from its last
// flight, so what a flight depends on is written again here, in an order that later steps rely on.
void ProjectileAbilityController::OnSpawnObject(engine::SceneObject* obj, int particleID) {
    if (!obj) return;
    Projectile* p = obj->getComponent<Projectile>();
    if (!p) return;  // templates must carry a projectile, or be plain graphics
    AbilityController* owner = controller();
    ::CombatRoot* root = CombatRoot();
    if (ISymbiotic* s = Symbotic()) s->AddReference(obj);
    // A body still listed keeps its first place as its slot.
    const size_t slot = p->spawnerSlot;
    // The old slot stands only if the entry there is this very body. A leftover slot of 7 in a
    // list of 3 is replaced by 3, the index that the next line fills.
    if (slot >= _projectiles.size() || _projectiles[slot] != engine::Ref<Projectile>(p)) p->spawnerSlot = _projectiles.size();
    _projectiles.emplace_back(p);
    p->Index = index_;
    // Off during set-up, so that switching it on below runs onEnable, which restarts the clock,
    // lowers ended_ and moves flight_ on. It also has to precede the ignore lists, because
    // onDisable clears them.
    obj->setActive(false);
    p->lifeTime = projectileLifeTime();
    p->DelayDestroy = data->delayDestroy;
    p->CombatRoot(root);
    p->ParentNode(root);
    p->SpawnerParent = this;

    const float scale = scaleProjectile();
    // Under a node root the factor applies to world scale: a root at 2 with a factor of 0.5 gives
    // a body of world size 1. Without one, the factor becomes the local scale directly.
    if (root && root->IsNode())
        RPG::Scripts::Core::RPGUltis::SetGlobalScale(p->transform(), root->transform().lossyScale() * scale);
    else
        p->transform().localScale({scale, scale, scale});
    // The owner's rotation as it was when the volley started, so later bursts of the volley keep
    // that heading even if the owner has turned since.
    p->transform().rotation(cacheRotation);

    if (impactInfo) {
        p->collisionConfigure = impactInfo->collisionConfigure;
        p->impactConfigure = impactInfo->impactConfigure;
        p->impactType = impactInfo->impactType;
    }
    p->BuildCollider();
    p->EnableCollider();
    // Runs the data updates and the ready event while the body is inactive and before its particle
    // id is written, so listeners cannot count on this flight's particle yet.
    p->Init(root, root);

    // Original copies the ignore list of the root's OriginalCombatRoot. Other modes start empty
    // and take the direct root's list if linkedIfParentIsNode is set and the root is a node.
    // Either way the list is gathered at birth and references that are gone are left out.
    if (data->ignoreModeProjectile == ProjectileImpactIgnoreSyncMode::Original) {
        p->ClearIgnore();
        if (root && root->OriginalCombatRoot()) {
            std::vector<engine::SceneObject*> ignored;
            for (auto& o : root->OriginalCombatRoot()->IgnoredObjects)
                if (o) ignored.push_back(o.get());
            p->AddIgnores(ignored);
        }
    } else {
        p->IgnoredObjects.clear();
        if (data->linkedIfParentIsNode && root && root->IsNode()) {
            std::vector<engine::SceneObject*> ignored;
            for (auto& o : root->IgnoredObjects)
                if (o) ignored.push_back(o.get());
            p->AddIgnores(ignored);
        }
    }

    // Needed before ParticleID, which publishes the target and projectile records only when a
    // dispatcher is set. Both precede the component and travel set-up, which can then find the
    // records on the particle.
    p->Dispatcher = Dispatcher();
    p->ParticleID(particleID);
    for (const auto& c : data->projectileComponents)
        if (c) c->SetUpComponent(p, this);
    if (data->travelType) data->travelType->SetUp(p, this);

    obj->setActive(true);
    // Written after activation because onEnable calls ConvertLayer; this way the projectile layer
    // has the last word.
    p->SetLayer(engine::Layers::nameToLayer("Projectile"));
    p->ImpactOnDestroy = data->impactTargetOnDestroy;
    if (onSpawnProjectileEvent_) onSpawnProjectileEvent_(obj);
    if (!data->onDestroyAction.empty())
        p->OnDestroyPlayer = RPG::Scripts::Core::RPGUltis::GenerateRPGPlayer(p->OnDestroyPlayer.get(), p, data->onDestroyAction);
    if (!data->onDeathAction.empty())
        p->OnDeathPlayer = RPG::Scripts::Core::RPGUltis::GenerateRPGPlayer(p->OnDeathPlayer.get(), p, data->onDeathAction);
    if (!data->onSpawnProjectileActions.empty() && owner) {
        engine::FeedbackPlayer* player =
            RPG::Scripts::Core::RPGUltis::GenerateRPGPlayer(cacheActionPlayer.get(), p, data->onSpawnProjectileActions);
        cacheActionPlayer = player;
        if (player) {
            // Hung on the owner rather than the body, so putting the body away does not switch the
            // player off. It plays at the owner's position but takes the projectile's rotation.
            player->transform().setParent(&owner->transform(), true);
            player->transform().localScale(engine::Vector3::one());
            player->transform().rotation(p->transform().rotation());
            player->playFeedbacks(owner->transform().position(), 1.0f);
        }
    }
    // A reused body may still carry effects from an earlier flight, so those already present are
    // skipped instead of being added twice.
    if (root)
        for (const auto& e : root->effectImpacts)
            if (std::find(p->effectImpacts.begin(), p->effectImpacts.end(), e) == p->effectImpacts.end())
                p->effectImpacts.push_back(e);
    // The early returns above skip this, so Index counts bodies that were really set up: 0, 1, 2
    // from the start of a volley.
    index_ += 1;
}

// Freezes the targets and their positions for the coming volley. CacheTargets and CacheTargetPoint
// run in parallel by index, and an empty target gets a zero point to keep them aligned. When the
// sizes already match, the existing lists are overwritten in place.
void ProjectileAbilityController::AbilityStartPreparingState() {
    if (requireTarget != RequireInput::Target) return;
    if (CacheTargets && CacheTargets->size() == targets.size() && CacheTargetPoint.size() == targets.size()) {
        for (size_t i = 0; i < targets.size(); ++i) {
            (*CacheTargets)[i] = targets[i];
            CacheTargetPoint[i] = targets[i] ? targets[i]->transform().position() : engine::Vector3::zero();
        }
        return;
    }
    CacheTargetPoint.assign(targets.size(), engine::Vector3::zero());
    CacheTargets = targets;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i]) CacheTargetPoint[i] = targets[i]->transform().position();
}

// Withdraws the damage announced on the remembered fighter. The reference is emptied afterwards,
// so repeated calls, such as one per ending projectile, do nothing more.
void ProjectileAbilityController::RemovePlannedDamage() {
    if (Character* c = cacheTargetAddDamage.get()) {
        ::CombatRoot* root = CombatRoot();
        if (root) c->RemovePlanDamage(&root->sceneObject());
    }
    cacheTargetAddDamage = nullptr;
}

void ProjectileAbilityController::AbilityStartPlayingState() {
    if (!ValidCacheTarget()) return;
    AbilityController* owner = controller();
    ::CombatRoot* root = CombatRoot();
    if (CacheTargets && !CacheTargets->empty() && root) {
        IStatContainer* stats = root->StatHolder();
        const double attack = stats ? stats->GetStatValue("Attack") : 0.0;
        // The old plan goes before a new one is made, since cacheTargetAddDamage remembers a
        // single fighter and an earlier one could no longer be reached. Only the first cached
        // target gets a plan.
        RemovePlannedDamage();
        if (engine::SceneObject* first = (*CacheTargets)[0].get()) {
            if (Character* c = first->getComponent<Character>()) {
                cacheTargetAddDamage = c;
                // A full list plans the target past its death already: one more entry would
                // change no choice of target, so it is dropped without a word.
                if (c->PlanDamage.Count() < Character::PlanDamageCapacity)
                    c->PlanDamage.Add(Character::PlanDamageInfo{&root->sceneObject(), static_cast<float>(attack), 3.0f});
            }
        }
    }
    if (!_spawner || !owner) return;
    Dirty(_spawner->isAlive(true) || _spawner->isPlaying());

    engine::Transform& emitter = _spawner->transform();
    // Back under the owner with the original offset before the space mode is applied, as the last
    // volley may have left the emitter elsewhere. With an offset of (0, 1, 0) and an unrotated,
    // unscaled owner at (3, 0, 0), Free leaves the emitter at (3, 1, 0) while the owner moves on.
    emitter.setParent(&owner->transform(), false);
    emitter.localRotation(engine::Quaternion::identity());
    emitter.localScale(engine::Vector3::one());
    emitter.localPosition(cacheLocalpos);
    switch (data->spawnerSpaceMode) {
        case SpaceMode::Owner:
            if (Character* fighter = Owner()) emitter.setParent(&fighter->transform(), true);
            break;
        case SpaceMode::Free: emitter.setParent(nullptr, true); break;
        default: break;
    }
    cacheScale = owner->transform().localScale().x;
    cacheRotation = owner->transform().rotation();
    index_ = 0;
    // Every Playing fires a new volley, even while the last one's particles still fly and the
    // emitter is still inside its cycle: stopping keeps the live particles.
    _spawner->stop(true);
    _spawner->play();
}

// Holds a reference to the ability's object for as long as the emitter is busy. Acting on changes
// alone keeps adds and removes paired.
void ProjectileAbilityController::Dirty(bool value) {
    if (value != isDirty) {
        if (ISymbiotic* s = Symbotic()) {
            engine::Object* self = controller() ? static_cast<engine::Object*>(&controller()->sceneObject()) : nullptr;
            if (value)
                s->AddReference(self);
            else
                s->RemoveReference(self);
        }
    }
    isDirty = value;
}

void ProjectileAbilityController::Update() {
    BaseAbilityController::Update();
    engine::ParticleSystem* emitter = _spawner.get();
    if (!emitter) return;
    // Both are plain reads; a playing emitter spares the walk over its descendants.
    const bool busy = emitter->isPlaying() || emitter->isAlive(true);
    if (busy != isDirty) Dirty(busy);
}

// Called by a projectile at its end, before the body is deactivated. The first one to end
// withdraws the planned damage for the whole volley.
void ProjectileAbilityController::OnDestroyProjectile(Projectile* p, bool) {
    if (!p) return;
    RemovePlannedDamage();
    if (ISymbiotic* s = Symbotic()) s->RemoveReference(&p->sceneObject());
    const engine::Ref<Projectile> ref(p);
    size_t k = p->spawnerSlot;
    // The slot is a shortcut and is checked against the entry; if it does not fit, a search
    // follows. A body that is not listed leaves k at the list size, and the block below is
    // skipped.
    if (k >= _projectiles.size() || _projectiles[k] != ref)
        k = static_cast<size_t>(std::find(_projectiles.begin(), _projectiles.end(), ref) - _projectiles.begin());
    if (k < _projectiles.size()) {
        // Emptied rather than erased, so the slots of the other bodies and a walk in
        // ClearProjectile stay valid.
        _projectiles[k] = nullptr;
        ++holes_;
        if (p->spawnerSlot == k) p->spawnerSlot = SIZE_MAX;
        // Closing the gaps once they exceed half the list keeps the average cost low: with 10
        // entries, 5 holes are left and the sixth triggers it.
        if (holes_ * 2 > _projectiles.size()) CompactProjectiles();
    }
    if (engine::ParticleEventDispatcher* d = Dispatcher()) d->detach(p->ParticleID(), p->sceneObject());
    if (OnDeSpawnProjectileEvent) OnDeSpawnProjectileEvent(&p->sceneObject());
}

// Closes the holes first, except during a clear. A body destroyed from outside keeps its entry,
// which then reads as null, so callers must still check entries. The list may shift on later
// calls.
const std::vector<engine::Ref<Projectile>>& ProjectileAbilityController::Projectiles() const {
    if (holes_ > 0) CompactProjectiles();
    return _projectiles;
}

void ProjectileAbilityController::CompactProjectiles() const {
    // ClearProjectile walks by index; moving entries under it would make it skip or repeat bodies.
    if (clearing_) return;
    size_t w = 0;
    for (size_t r = 0; r < _projectiles.size(); ++r) {
        engine::Ref<Projectile>& e = _projectiles[r];
        if (!e.wasSet()) continue;
        // Keeps order and moves slots along: A, hole, B, hole, C becomes A, B, C, with B going
        // from slot 2 to 1 and C from 4 to 2. For a body listed twice, only the entry its slot
        // names updates it.
        if (Projectile* p = e.get(); p && p->spawnerSlot == r) p->spawnerSlot = w;
        if (w != r) _projectiles[w] = std::move(e);
        ++w;
    }
    _projectiles.resize(w);
    holes_ = 0;
}

void ProjectileAbilityController::ClearProjectile() {
    if (!_spawner) return;
    RemovePlannedDamage();
    // Emission ends before the walk, so that no new births add to the list while it is being
    // emptied.
    _spawner->stop(true, engine::StopBehavior::StopEmitting);
    _spawner->clear(true);
    {
        // Lowers the flag however the block is left, an exception included; a flag left up would
        // stop compaction for good.
        struct Walking {
            bool& flag;
            ~Walking() { flag = false; }
        } walking{clearing_};
        clearing_ = true;
        // Last spawned first. Each Clear calls back OnDestroyProjectile, which takes the entry
        // off the list; an entry that did not (gone, or already ended) goes as well.
        for (size_t i = _projectiles.size(); i-- > 0;) {
            if (i >= _projectiles.size() || !_projectiles[i].wasSet()) continue;
            Projectile* p = _projectiles[i].get();
            if (p) p->Clear(false);
            if (i < _projectiles.size() && _projectiles[i].wasSet() && _projectiles[i].get() == p) {
                if (p && p->spawnerSlot == i) p->spawnerSlot = SIZE_MAX;
                _projectiles[i] = nullptr;
                ++holes_;
            }
        }
    }
    // Has to stand after the block, whose end lowers clearing_; inside it the call would return
    // without doing anything.
    CompactProjectiles();
}

void ProjectileAbilityController::CancelAbility() {
    BaseAbilityController::CancelAbility();
    if (data->clearWhenStop) ClearProjectile();
}

void ProjectileAbilityController::AbilityDestroy() {
    BaseAbilityController::AbilityDestroy();
    if (data->clearWhenStop) ClearProjectile();
}

// Clears whatever clearWhenStop says, unlike the two methods above, because flying bodies keep a
// bare SpawnerParent pointer to this controller and would call it at their end.
void ProjectileAbilityController::OnDestroy() {
    BaseAbilityController::OnDestroy();
    ClearProjectile();
}

void ProjectileAbilityController::RefreshData() {
    BaseAbilityController::RefreshData();
    if (_spawner) {
        engine::ParticleSystem* ps = _spawner.get();
        if (data->spawnMode == SpawnerMode::Template) {
            // In a template the dispatcher may sit on another particle system than the first one
            // found, and the new speed and lifetime belong on the one that gives birth to the
            // bodies.
            if (auto* d = Dispatcher()) ps = d->particleSystem();
        }
        if (ps) {
            ps->main.startSpeed = engine::MinMaxCurve(projectileSpeed());
            ps->main.startLifetime = engine::MinMaxCurve(projectileLifeTime());
            // Restores the pattern radius before the travel type reads it again. With speed 6,
            // pattern radius 2 and radiusOrbit 3, an orbit stays at 3 radians per second; reading
            // its own radius would slow it to 2.
            if (data->spawnMode == SpawnerMode::Manual) data->spawnConfigure.Setup(*ps);
        }
    }
    if (data->travelType) data->travelType->SetUp(this);
    for (const auto& c : data->components)
        if (c) c->SetUp(this);
    // Bodies in flight were fitted out with the old values, so they are ended rather than
    // adjusted.
    ClearProjectile();
    // Only a running Playing is cut short; other states keep their own timers.
    if (CurrentState() == StateAbility::Playing) currentDurationPlaying = 9999;
}

void ProjectileAbilityController::describe(engine::FieldList<ProjectileAbilityController>& f) {
    f.base<BaseAbilityController>();
    f.field("data", &ProjectileAbilityController::data);
}
