/*
 * Shared helpers for the combat layer: building and replaying action players, emptying the pools,
 * finding targets and using items. A player is built on its own scene object, bound to an owner, a
 * node and perhaps a target where there are any, initialised, and then played; callers hand the
 * returned pointer back on the next call to replay it. The pools are static and so outlive a
 * battle, which is why ClearPool is also registered to run when the engine world resets.
 */
#include "combat/nodes/RPGUltis.h"

#include <typeinfo>

#include "combat/actions/RPG_Player.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/BaseEffectController.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/EffectController.h"
#include "combat/nodes/IActionPlayerBindings.h"
#include "data/CategoryItem.h"
#include "data/inventory/IBaseUseItemController.h"
#include "data/inventory/IOwnerInventory.h"
#include "data/inventory/RPGUltis.h"
#include "data/inventory/SlotInventory.h"

namespace RPG::Scripts::Core {

std::string RPGUltis::Constant::GetPoolNameFromEnum(int pool) {
    switch (pool) {
        case 0: return POOL_COMMON;
        case 1: return POOL_BULLET;
        case 2: return POOL_VFX;
        case 3: return POOL_CHARACTER;
        case 4: return POOL_DROP_ITEM;
        case 5: return POOL_EFFECT;
        case 6: return POOL_WEAPON;
        default: return "";
    }
}

// An item Sword with an owner of instance 42 gives Sword-42; without an owner the number is 0.
std::string RPGUltis::AbilityKey(std::string_view itemID, const engine::Object* ownerObject) {
    return std::string(itemID) + "-" + (ownerObject ? std::to_string(ownerObject->instanceId()) : std::string("0"));
}

namespace {
// A new world starts with empty pools, as a battle scene that ended leaves them.
[[maybe_unused]] const bool poolsReset = (engine::World::onReset(&RPGUltis::ClearPool), true);
}  // namespace

// A body that is gone does not count as waiting: a null node gives false.
bool RPGUltis::Waiting(const CombatNode* node) { return node && !node->sceneObject().activeSelf(); }

void RPGUltis::ClearPool() {
    poolEffect.clear();
    poolProjectile.clear();
    poolAbility.clear();
    EffectControllerCommon::ResetTextTemplateOverrides();
}

void RPGUltis::DeSpawn(EffectController* effectController) {
    // Skips an object already marked for destruction, so it is not asked to go twice.
    if (effectController && !effectController->sceneObject().destroyRequested())
        engine::Object::destroy(&effectController->sceneObject());
}

namespace {
// Every action player the toolbox builds is an RPG_Player: the exact type is a far cheaper test
// than the cross cast, which a hit would otherwise pay at each replay.
IActionPlayerBindings* BindingsOf(engine::FeedbackPlayer* player) {
    // The null test must come first, since typeid on a dereferenced null pointer throws.
    if (!player) return nullptr;
    if (typeid(*player) == typeid(RPG_Player)) return static_cast<RPG_Player*>(player);
    return dynamic_cast<IActionPlayerBindings*>(player);
}
}  // namespace

void RPGUltis::Bind(engine::FeedbackPlayer* player, Character* owner, CombatNode* node, Character* target,
                    bool setTarget) {
    auto* bindings = BindingsOf(player);
    if (!bindings) return;
    bindings->OwnerCharacter(owner);
    bindings->CombatNode(node);
    // Without setTarget the target of the last binding is left in place; with it, even a null
    // target is passed on.
    if (setTarget) bindings->Target(target);
}

static engine::FeedbackPlayer* Build(engine::SceneObject& host, const GameActionList& actions) {
    return &RPG_Player::Build(host, actions);
}

static engine::SceneObject& ActionObject(engine::SceneObject* parent) {
    if (parent) return engine::SceneObject::create("Action", parent->transform());
    return engine::SceneObject::create("Action");
}

engine::FeedbackPlayer* RPGUltis::GenerateFeedbackPlayer(CombatNode* node, const GameActionList& actions) {
    engine::FeedbackPlayer* player = Build(ActionObject(node ? &node->sceneObject() : nullptr), actions);
    // Binding comes before initialization, so the owner and node are already in place when the
    // player is set up.
    Bind(player, node ? node->Owner() : nullptr, node, nullptr, false);
    player->initialization();
    return player;
}

engine::FeedbackPlayer* RPGUltis::GenerateFeedbackPlayer(Character* owner, const GameActionList& actions) {
    engine::FeedbackPlayer* player = Build(ActionObject(owner ? &owner->sceneObject() : nullptr), actions);
    Bind(player, owner, nullptr, nullptr, false);
    player->initialization();
    return player;
}

engine::FeedbackPlayer* RPGUltis::GenerateFeedbackPlayer(CombatNode* node, const GameActionList& actions,
                                                         Character* target) {
    engine::FeedbackPlayer* player = Build(ActionObject(node ? &node->sceneObject() : nullptr), actions);
    Bind(player, node ? node->Owner() : nullptr, node, target, true);
    player->initialization();
    return player;
}

engine::FeedbackPlayer* RPGUltis::GenerateFeedbackPlayer(const GameActionList& actions) {
    engine::FeedbackPlayer* player = Build(ActionObject(nullptr), actions);
    player->initialization();
    return player;
}

engine::FeedbackPlayer* RPGUltis::GenerateRPGPlayer(engine::FeedbackPlayer* player, CombatNode* node,
                                                    const GameActionList& actions) {
    // The actions matter only when there is no player yet: an existing one keeps its steps, and a
    // changed list is not picked up.
    if (!player) return GenerateFeedbackPlayer(node, actions);
    Bind(player, node ? node->Owner() : nullptr, node, nullptr, false);
    player->initialization();
    return player;
}

engine::FeedbackPlayer* RPGUltis::GenerateRPGPlayer(engine::FeedbackPlayer* player, Character* owner,
                                                    const GameActionList& actions) {
    if (!player) return GenerateFeedbackPlayer(owner, actions);
    // Replaces only the owner; the node and target from an earlier binding stay.
    if (auto* bindings = BindingsOf(player)) bindings->OwnerCharacter(owner);
    player->initialization();
    return player;
}

engine::FeedbackPlayer* RPGUltis::PlayGameAction(engine::FeedbackPlayer* player, CombatNode* node,
                                                 const GameActionList& actions, Character* target,
                                                 const engine::Vector3& position) {
    if (player) {
        // The target is handed over even when null, so a replay does not keep aiming at the
        // previous one.
        Bind(player, node ? node->Owner() : nullptr, node, target, true);
        player->initialization();
    } else {
        player = GenerateFeedbackPlayer(node, actions, target);
    }
    player->playFeedbacks(position, 1.0f);
    return player;
}

engine::FeedbackPlayer* RPGUltis::PlayGameAction(engine::FeedbackPlayer* player, CombatNode* node,
                                                 const GameActionList& actions, const engine::Vector3& position) {
    if (!player) return PlayGameAction(node, actions, position);
    // Replays without initialization and leaves the target alone; the owner comes from
    // CharacterOwner here, not from Owner as in the other overloads.
    Bind(player, node ? node->CharacterOwner() : nullptr, node, nullptr, false);
    player->playFeedbacks(position, 1.0f);
    return player;
}

engine::FeedbackPlayer* RPGUltis::PlayGameAction(CombatNode* node, const GameActionList& actions,
                                                 const engine::Vector3& position) {
    // Builds a new player on every call, so a caller that repeats this should keep the result and
    // use an overload that takes a player.
    engine::FeedbackPlayer* player = GenerateFeedbackPlayer(node, actions);
    player->playFeedbacks(position, 1.0f);
    return player;
}

engine::FeedbackPlayer* RPGUltis::PlayGameAction(CombatNode* node, const GameActionList& actions, Character* target,
                                                 const engine::Vector3& position) {
    engine::FeedbackPlayer* player = GenerateFeedbackPlayer(node, actions, target);
    player->playFeedbacks(position, 1.0f);
    return player;
}

void RPGUltis::SetGlobalScale(engine::Transform& transform, const engine::Vector3& scale) {
    // The local scale is the wanted one seen from the parent: under an unrotated parent scaled by
    // 2, a wanted 1 becomes 0.5.
    if (engine::Transform* parent = transform.parent()) transform.localScale(parent->inverseTransformVector(scale));
    else transform.localScale(scale);
}

engine::SceneObject* RPGUltis::FindClosetThisPoint(const engine::Vector2& point, const Character* owner, float range,
                                                   const std::vector<engine::SceneObject*>& entities,
                                                   const std::vector<engine::SceneObject*>& ignoreObjects) {
    // Without an owner the layer is -1, so entities on layers from 0 up are all considered.
    const int ownerLayer = owner ? owner->sceneObject().layer() : -1;
    engine::SceneObject* best = nullptr;
    // Caps the search: an entity 99999 or farther away is not found, whatever the range.
    float bestDistance = 99999.0f;
    for (engine::SceneObject* e : entities) {
        if (!e || e->layer() == ownerLayer) continue;
        if (std::find(ignoreObjects.begin(), ignoreObjects.end(), e) != ignoreObjects.end()) continue;
        const engine::Vector3 p = e->transform().position();
        const float dx = p.x - point.x, dy = p.y - point.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Strictly nearer, so of two entities at the same distance the first in the list wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    // Range is tested once, on the nearest, and includes its edge: at range 5, a distance of 5
    // qualifies.
    return best && bestDistance <= range ? best : nullptr;
}

RPG::Scripts::Inventory::BaseItem* RPGUltis::GetItem(const SlotInventory& slot) {
    return RPG::Scripts::Inventory::RPGUltis::GetItem(slot.item, slot.category);
}

RPG::Scripts::Inventory::BaseItem* RPGUltis::GetItem(std::string_view id, const CategoryItem* categoryItem) {
    return RPG::Scripts::Inventory::RPGUltis::GetItem(id, categoryItem);
}

void RPGUltis::UseItem(RPG::Scripts::Inventory::BaseItem* item, IOwnerInventory* owner,
                       engine::SceneObject* instanceObject, std::shared_ptr<SlotInventory> slot) {
    if (!item) return;
    // A local copy of the list, so a controller that changes the item's own list does not disturb
    // the loop.
    auto controllers = item->GetUseItemControllers(slot.get());
    for (const auto& prototype : controllers) {
        if (!prototype) continue;
        // A clone keeps its own state while it runs; a controller that needs no updates is shared,
        // so each use gives the same object a new instance object and Init.
        std::shared_ptr<IBaseUseItemController> controller = prototype->NeedUpdate() ? prototype->Clone() : prototype;
        controller->InstanceObject(instanceObject);
        controller->Init(owner, item, slot);
        if (owner) {
            owner->AddUseItemController(controller);
        } else {
            // With no owner to hand it to, nothing here would end it later, so start and end
            // happen back to back.
            controller->OnStart();
            controller->OnDestroy();
        }
    }
}

}  // namespace RPG::Scripts::Core
