/*
 * Carries a status effect from a cast to a running wrapper under the target. CastEffect picks or
 * makes a controller, fills it and hands it to ApplyEffect, which merges it into a running effect
 * or places it in a wrapper; RangeAreaEffect then sends clones back through ApplyEffect for the
 * fighters nearby. Character::poolEffect() is the shared state: wrappers are added there once and
 * found again by their controller. A small table of parent matrices spares repeated inversions
 * when wrappers are placed.
 */
#include "combat/fighter/EffectApplication.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/EffectController.h"
#include "combat/nodes/EffectItem.h"
#include "combat/nodes/IBaseEffectController.h"
#include "combat/nodes/RPGUltis.h"
#include "data/GlobalVariables.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Random.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using RPG::Scripts::Core::RPGUltis;

namespace {
// What a wrapper's placement under its fighter works out, kept by the bits it comes from: both
// answers are functions of those bits alone, and most hits land on a fighter that has not
// moved or turned since its last one.
struct EffectApplicationKept {
    // The world matrix is both the key and the input: inverse belongs to exactly these bits, and
    // so does the child part below.
    engine::Matrix4x4 world, inverse;
    bool set = false;
    // The world point of a child for the child's local place, turn and scale.
    engine::Vector3 childPlace;
    engine::Quaternion childTurn;
    engine::Vector3 childScale, childWorld;
    bool childSet = false;
};

// Finds or refills the table slot for a parent. The address only chooses the slot; the matrix bits
// decide whether its content is valid, so two parents sharing a slot merely overwrite each other,
// and a reused address cannot bring back a stale inverse. The returned reference is good until
// another call refills that slot. The table is an unsynchronised static, so calls must not run
// concurrently.
EffectApplicationKept& effectApplicationKept(const engine::Transform& parent) {
    static EffectApplicationKept kept[256];
    const engine::Matrix4x4& world = parent.localToWorldMatrix();
    const auto mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&parent)) * 0x9E3779B97F4A7C15ull;
    // The shift keeps the top 8 of 64 bits, giving 0 to 255, which matches the 256 slots.
    EffectApplicationKept& k = kept[mixed >> 56];
    if (!k.set || std::memcmp(k.world.m.data(), world.m.data(), sizeof world.m) != 0) {
        k.world = world;
        k.inverse = world.inverse();
        k.set = true;
        // The kept child point was worked out under the previous matrix, so it has to go with it.
        k.childSet = false;
    }
    return k;
}

// What t.position() reads.
engine::Vector3 effectApplicationWorld(engine::Transform& t) {
    const engine::Transform* parent = t.parent();
    if (!parent) return t.position();
    EffectApplicationKept& k = effectApplicationKept(*parent);
    const engine::Vector3 place = t.localPosition();
    const engine::Quaternion turn = t.localRotation();
    const engine::Vector3 scale = t.localScale();
    // A bitwise comparison can only err towards extra work: 0.0 and -0.0 count as different and
    // cause a recomputation. One child is kept per slot, so siblings with different local values
    // replace each other.
    if (!k.childSet || std::memcmp(&k.childPlace, &place, sizeof place) != 0 ||
        std::memcmp(&k.childTurn, &turn, sizeof turn) != 0 || std::memcmp(&k.childScale, &scale, sizeof scale) != 0) {
        k.childWorld = t.position();
        k.childPlace = place;
        k.childTurn = turn;
        k.childScale = scale;
        k.childSet = true;
    }
    return k.childWorld;
}

// What t.position(p) does.
void effectApplicationPlace(engine::Transform& t, const engine::Vector3& p) {
    const engine::Transform* parent = t.parent();
    if (!parent) {
        t.position(p);
        return;
    }
    // Brings the world point into the parent's space. With an unturned, unscaled parent at (2, 0,
    // 3), the point (2, 1, 3) becomes the local place (0, 1, 0).
    t.localPosition(effectApplicationKept(*parent).inverse.multiplyPoint3x4(p));
}
}  // namespace

// The draw is taken first, so each call uses one random number even for a fighter without stats. A
// dodge of 0.25 succeeds on draws below 0.25; 0 never succeeds, because the draw is not negative,
// and a value above 1 always does.
bool EffectApplication::Dodged(Character& target) {
    const float r = engine::Random::range(0.0f, 1.0f);
    StatHolder* stats = target.StatHolder();
    const double dodge = stats ? stats->GetStatValue(RPGUltis::Constant::STAT_DODGE_ID) : 0.0;
    if (dodge <= r) return false;
    if (auto* variables = GlobalVariables::Instance().get()) target.ShowText(variables->dodgeText.get());
    return true;
}

void EffectApplication::CastEffect(Character& caster, Character* affected, IEffectInstance& effectInstance,
                                   CombatNode* weaponCause, int level) {
    if (!affected || affected->IsDead) return;
    EffectItem* item = effectInstance.Effect();
    IBaseEffectController* prototype = effectInstance.EffectController();
    if (!item || !prototype) return;
    // Tested before a controller is chosen, so a dodged cast takes nothing from the pool and
    // raises no CastEffectEvent.
    if (!item->isHelpful && Dodged(*affected)) return;

    std::shared_ptr<IBaseEffectController> controller;
    // There is no break, so a later match replaces an earlier one.
    for (const auto& wrapperRef : Character::poolEffect()) {
        EffectController* wrapper = wrapperRef.get();
        if (wrapper && wrapper->IsFree() && wrapper->Controller &&
            wrapper->Controller->ParentPrototypeController() == prototype)
            controller = wrapper->Controller;
    }
    if (!controller) {
        std::shared_ptr<IBaseEffectController> shared = prototype->weak_from_this().lock();
        // A kind that does not clone serves every cast from its prototype, which is only
        // sound when it ends at once; a lasting one gets a clone all the same.
        const bool lasting = !prototype->HaveToClone() && [&] {
            // The causes go in before DurationEffect is asked, so a duration that depends on them
            // is worked out for this cast.
            prototype->CharacterCause(&caster);
            prototype->CombatRootCause(weaponCause ? weaponCause->CombatRoot() : nullptr);
            return prototype->DurationEffect() > 0;
        }();
        // A prototype that no shared_ptr owns cannot be shared with a wrapper, so it is cloned
        // too.
        if (prototype->HaveToClone() || lasting || !shared) controller = prototype->Clone();
        else controller = shared;
        // A shared prototype becomes its own parent, which lets the pool search above find its
        // wrapper on the next cast.
        controller->ParentPrototypeController(prototype);
    }

    GameActionList actions = effectInstance.ActionOnEffect();
    actions.insert(actions.end(), item->actionOnEffect.begin(), item->actionOnEffect.end());
    if (!actions.empty()) controller->GameActions(std::move(actions));

    controller->Level(level);
    controller->DataEffect(item);
    controller->CharacterCause(&caster);
    controller->InitData(affected, weaponCause, item);

    // Raised before ApplyEffect, so listeners also hear of casts that the target's blocking weight
    // then rejects. The info holds a bare pointer, kept alive here by the local shared pointer.
    CastEffectInfo info;
    info.controllerEffect = controller.get();
    info.weaponCause = weaponCause;
    info.owner = &caster;
    caster.CastEffectEvent(info);

    ApplyEffect(*affected, std::move(controller));
}

void EffectApplication::ApplyEffect(Character& target, std::shared_ptr<IBaseEffectController> controller) {
    if (!controller || target.IsDead) return;
    EffectItem* item = controller->DataEffect();
    // Equal weight passes: against a BockEffect of 3, a harmful item of weight 2 is dropped and
    // one of weight 3 goes on.
    if (item && !item->isHelpful && item->weightEffect < target.BockEffect) return;

    // Kinds that act once at their start (damage, heals, kills) never merge: a merge only
    // restarts the time, so a second hit would be swallowed by the first one still showing.
    for (const auto& runningRef : target.effectControllers) {
        if (!controller->HaveToClone()) break;
        // Every wrapper is an EffectController (final): the exact type is a cheaper test.
        IEffectWrapper* any = runningRef.get();
        auto* running = any && typeid(*any) == typeid(EffectController) ? static_cast<EffectController*>(any) : nullptr;
        if (!running || !running->Controller || running->Controller == controller) continue;
        // Two controllers without an item also compare equal here, so they merge when their
        // channels match.
        if (running->Controller->DataEffect() == item && running->Controller->Chanel() == controller->Chanel()) {
            running->Controller->MergeNewEffect(controller.get());
            RangeAreaEffect(*running);
            return;
        }
    }

    controller->AffectedCharacter(&target);
    EffectController* wrapper = nullptr;
    for (const auto& wrapperRef : Character::poolEffect()) {
        EffectController* candidate = wrapperRef.get();
        if (candidate && candidate->IsFree() && candidate->Controller == controller) wrapper = candidate;
    }
    CombatNode* node = nullptr;
    if (wrapper) {
        wrapper->sceneObject().setActive(false);
        node = wrapper->Node();
    } else {
        auto& object = engine::SceneObject::create(item ? item->ID : std::string("Effect"), target.transform(), false);
        wrapper = &object.addComponent<EffectController>();
        node = &object.addComponent<CombatNode>();
        Character::poolEffect().emplace_back(wrapper);
    }

    CombatNode* cause = controller->CombatNodeCause();
    node->Init(controller->CombatRootCause(), cause);
    if (cause) {
        // Cleared first, since a reused node may still hold the ignored objects of its previous
        // use.
        node->ClearIgnore();
        for (const auto& ignored : cause->IgnoredObjects) node->IgnoredObjects.push_back(ignored);
    }

    engine::Transform& t = wrapper->transform();
    t.setParent(&target.transform(), false);
    t.localPosition(engine::Vector3::zero());
    wrapper->Controller = controller;
    controller->CombatNodeParent(node);

    if (node->CombatRoot() == node) {
        effectApplicationPlace(t, target.transform().position());
    } else if (cause) {
        // Keeps the target's x and z but takes the cause's height: a target at (2, 0, 3) and a
        // cause at height 1.5 give (2, 1.5, 3).
        engine::Vector3 p = effectApplicationWorld(t);
        p.y = cause->transform().position().y;
        effectApplicationPlace(t, p);
    }

    // Listed before it starts, so an effect that stops during its own start already has an entry
    // to remove.
    target.effectControllers.push_back(wrapper->WrapperRef());
    wrapper->sceneObject().setActive(true);
    wrapper->ActiveEffect();
    RangeAreaEffect(*wrapper);

    // Checked after the spread, so a range effect that ends at once still reaches its neighbours.
    if (controller->EndEffect()) {
        target.RemoveEffect(wrapper);
        wrapper->DeActiveEffect();
    }
}

void EffectApplication::RangeAreaEffect(EffectController& wrapper) {
    // Most effects do not spread: they need no hold on the controller.
    if (!wrapper.Controller || !wrapper.Controller->IsRangeEffect()) return;
    // This hold keeps the controller alive through the loop even if the wrapper is given another
    // one meanwhile.
    std::shared_ptr<IBaseEffectController> controller = wrapper.Controller;
    CombatNode* cause = controller->CombatNodeCause();
    // Copies never spread again; without a cause node there are no target layers.
    if (!cause || cause->getComponent<EffectController>()) return;
    EffectItem* item = controller->DataEffect();
    const float radius = controller->RangeEffect();
    auto colliders = engine::Physics::overlapSphere(wrapper.transform().position(), radius, cause->MaskImpactTarget());
    // Collected as weak references before anything is applied, because one copy's effect may kill
    // or destroy a fighter later in the list; the second loop checks again.
    std::vector<engine::Ref<Character>> fighters;
    std::unordered_set<const Character*> seen;
    for (engine::Collider* c : colliders) {
        Character* fighter = c ? c->getComponent<Character>() : nullptr;
        if (!fighter || fighter->IsDead || !seen.insert(fighter).second) continue;
        fighters.emplace_back(fighter);
    }
    CombatNode* wrapperNode = wrapper.Node();
    for (auto& ref : fighters) {
        Character* fighter = ref.get();
        if (!fighter || fighter->IsDead) continue;
        // A missing item counts as harmful, so such a copy can be dodged.
        if ((!item || !item->isHelpful) && Dodged(*fighter)) continue;
        std::shared_ptr<IBaseEffectController> clone = controller->Clone();
        // The wrapper's node becomes the cause. It sits on an object with an EffectController,
        // which is what the test above uses to stop copies from spreading.
        clone->CombatNodeCause(wrapperNode);
        ApplyEffect(*fighter, clone);
    }
}

