#pragma once
// The combat engine's toolbox: the process-wide combat pools (effect wrappers, projectile
// bodies per key, world abilities), the action players of nodes, effects and health, item
// look-ups and the combat string constants. The pools only hold handles; the objects belong
// to the battle scene. ClearPool empties them when the battle ends (and forgets the effect
// kinds' text overrides).
//
// Action players: a scene object "Action" carrying an RPG_Player whose steps are clones of the
// given actions. Each holder keeps the player it got back and passes it again, so it is built
// once and replayed with the steps it was built with.
#include <functional>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/nodes/GameActionList.h"
#include "combat/projectiles/PoolSlotWatch.h"
#include "data/ObjectKey.h"
#include "data/inventory/BaseItem.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

class AbilityController;
class CategoryItem;
class CharacterAbilityController;
class EffectImpact;
class PooledObjectBehavior;
class Character;
class CombatNode;
class EffectController;
class IOwnerInventory;
class SlotInventory;

namespace RPG::Scripts::Core {

class RPGUltis {
public:
    class Constant {
    public:
        inline static const std::string COIN_ID = "Coin";
        inline static const std::string EXP_ID = "Exp";
        inline static const std::string GEM_ID = "Gem";
        inline static const std::string STAT_DAMAGE_ID = "Damage";
        inline static const std::string STAT_RANGE_DAMAGE_ID = "RangeDamage";
        inline static const std::string STAT_RANGE_ATTACK_ID = "RangeAttack";
        inline static const std::string STAT_DODGE_ID = "Dodge";
        inline static const std::string STAT_ARMOR_ID = "Armor";
        inline static const std::string STAT_BREAK_ARMOR_ID = "BreakArmor";
        inline static const std::string STAT_CRITICAL_ID = "Critical";
        inline static const std::string STAT_CRITICAL_DAMAGE_ID = "CriticalDamage";
        inline static const std::string STAT_SPEED_MOVE_ID = "moveSpd";
        inline static const std::string STAT_LIVES_PROJECTILE_ID = "LivesProjectile";
        inline static const std::string STAT_KNOCK_BACK_ID = "ForceBackRange";
        inline static const std::string STAT_SPEED_ATTACK_ID = "SpeedAttack";
        inline static const std::string STAT_DURATION_ID = "Duration";
        inline static const std::string STAT_COIN_BONUS_ID = "RangeCollect";
        inline static const std::string POOL_COMMON = "Common";
        inline static const std::string POOL_BULLET = "Bullets";
        inline static const std::string POOL_VFX = "VFX";
        inline static const std::string POOL_CHARACTER = "Characters";
        inline static const std::string POOL_DROP_ITEM = "DropItem";
        inline static const std::string POOL_EFFECT = "Effect";
        inline static const std::string POOL_WEAPON = "Weapon";

        enum class PoolEnum {
            POOL_COMMON = 0,
            POOL_BULLET = 1,
            POOL_VFX = 2,
            POOL_CHARACTER = 3,
            POOL_DROP_ITEM = 4,
            POOL_EFFECT = 5,
            POOL_WEAPON = 6
        };
        // The pool name of the number; "" for any other number.
        static std::string GetPoolNameFromEnum(int pool);
        static std::string GetPoolNameFromEnum(PoolEnum pool) { return GetPoolNameFromEnum(static_cast<int>(pool)); }
    };

    // ---- Pools ----
    // The key of an ability generated on the spot: the item's ID, "-" and the owner object's
    // instance number. The same text is stored on the ability and looked up, so a free one
    // is found again.
    static std::string AbilityKey(std::string_view itemID, const engine::Object* ownerObject);
    // World abilities generated on the spot.
    inline static std::vector<engine::Ref<AbilityController>> poolAbility;

    // The ability layer's types, as GenerateAbility uses them (tests put their own in).
    struct AbilityTypes {
        using Controller = AbilityController;
        using Pooled = PooledObjectBehavior;
        using Impact = EffectImpact;
        static std::vector<engine::Ref<AbilityController>>& Pool() { return poolAbility; }
        // The owner's ability module (null without one).
        template <class C>
        static auto* OwnerAbilities(C& owner) {
            return owner.AbilityController();
        }
    };

    // Abilities made on the spot while another is being made or triggered. Content whose
    // abilities make each other (or themselves) would never end: past MaxGenerationDepth
    // nested makings, GenerationTooDeep() says to stop.
    static constexpr int MaxGenerationDepth = 8;
    class GenerationScope {
    public:
        GenerationScope() { ++depth_; }
        ~GenerationScope() { --depth_; }
        GenerationScope(const GenerationScope&) = delete;
        GenerationScope& operator=(const GenerationScope&) = delete;
        static int depth() { return depth_; }

    private:
        inline static int depth_ = 0;
    };
    static bool GenerationTooDeep() { return GenerationScope::depth() >= MaxGenerationDepth; }

    // The first pooled ability with that key whose object is off, after dropping the entries
    // whose objects are gone; null when none.
    template <class Types = AbilityTypes>
    static typename Types::Controller* FindInActiveAbility(std::string_view key);
    // The first pooled ability with that key; null when none.
    template <class Types = AbilityTypes>
    static typename Types::Controller* FindAbility(std::string_view key);

    // Creates an ability object on the spot for a node (InstantData: the ability item, how it
    // takes the node's ignore list, impacts and placement, and its lifetime):
    //   owner space (not world space): the owner's ability module adds it, with the node's
    //     object as its source, and that is the result;
    //   otherwise a free pooled one of the same key (item ID, "-", the owner object's number)
    //     is reused, else a new top-level object gets the item's controller (world-space ones
    //     are pooled); it is switched off, gets its lifetime and key, a root hung under the
    //     node (its stat modifiers from an earlier use taken back first, so reuse does not
    //     pile them up), the item's stats, the stats of the node's original root (the owner's
    //     without one) as parent, its placement, its initialisation, the node's impacts when
    //     linked, its ignore list; then it is switched on, refreshed and enabled.
    // Null without a node, an item or an owner.
    template <class InstantData, class Types = AbilityTypes>
    static typename Types::Controller* GenerateAbility(CombatNode* node, const InstantData& instantData);
    // The same under a new top-level root owned by the fighter (named by the item's ID).
    template <class InstantData, class Types = AbilityTypes>
    static typename Types::Controller* GenerateWorldAbility(Character* owner, const InstantData& instantData);
    // Every effect wrapper ever made; a wrapper whose object is off is free.
    inline static std::vector<engine::Ref<EffectController>> poolEffect;
    // The bodies of one key, in the order they were made, and where the search for a free one
    // starts: every body before it is gone, or is on and watched (it cannot become free
    // without lowering the start).
    struct ProjectilePool {
        std::vector<engine::Ref<CombatNode>> bodies;
        std::vector<const PoolSlotWatch*> watches;  // null for bodies that do not report
        std::shared_ptr<size_t> lowest = std::make_shared<size_t>(0);

        size_t size() const { return bodies.size(); }
        auto begin() const { return bodies.begin(); }
        auto end() const { return bodies.end(); }
    };
    // Projectile bodies per key object (active or not), held as their node. Keyed by handle,
    // not address: a new key object at a dead one's address must not get its bodies.
    inline static std::unordered_map<engine::Ref<const engine::Object>, ProjectilePool> poolProjectile;

    // Empties the three pools (the objects are not touched) and forgets the effect kinds'
    // text template overrides.
    static void ClearPool();
    static std::vector<engine::Ref<AbilityController>>& PoolAbility() { return poolAbility; }
    static std::vector<engine::Ref<EffectController>>& PoolEffect() { return poolEffect; }
    // Destroys the wrapper's object unless it is gone already.
    static void DeSpawn(EffectController* effectController);

    // A free body of the key, put away at least two frames ago, unless a new one is asked
    // for; otherwise a new object named by the key's name ("Projectile" without a key) with a
    // P, listed under the key. P is the projectile type (a CombatNode with LastTimeDespawn).
    template <class P>
    static P* GenerateProjectile(const engine::Object* key, bool newInstance);
    // A pooled body whose object is off.
    static bool Waiting(const CombatNode* node);

    // ---- Action players ----
    // A new child "Action" of the node's object (top level without a node), bound to the node
    // and its owner, then initialised.
    static engine::FeedbackPlayer* GenerateFeedbackPlayer(CombatNode* node, const GameActionList& actions);
    // The same under the owner fighter's object, bound to the owner.
    static engine::FeedbackPlayer* GenerateFeedbackPlayer(Character* owner, const GameActionList& actions);
    static engine::FeedbackPlayer* GenerateFeedbackPlayer(CombatNode* node, const GameActionList& actions,
                                                          Character* target);
    // On a new top-level object, with no bindings.
    static engine::FeedbackPlayer* GenerateFeedbackPlayer(const GameActionList& actions);
    // An existing player is bound again and initialised (its steps stay); else a new one.
    static engine::FeedbackPlayer* GenerateRPGPlayer(engine::FeedbackPlayer* player, CombatNode* node,
                                                     const GameActionList& actions);
    static engine::FeedbackPlayer* GenerateRPGPlayer(engine::FeedbackPlayer* player, Character* owner,
                                                     const GameActionList& actions);
    // Binds (or builds) the player for the node and target, plays it at the position with
    // intensity 1 and returns it for the caller to keep.
    static engine::FeedbackPlayer* PlayGameAction(engine::FeedbackPlayer* player, CombatNode* node,
                                                  const GameActionList& actions, Character* target,
                                                  const engine::Vector3& position);
    // Binds an existing player without initialising it again, or builds one; then plays.
    static engine::FeedbackPlayer* PlayGameAction(engine::FeedbackPlayer* player, CombatNode* node,
                                                  const GameActionList& actions, const engine::Vector3& position);
    static engine::FeedbackPlayer* PlayGameAction(CombatNode* node, const GameActionList& actions,
                                                  const engine::Vector3& position);
    static engine::FeedbackPlayer* PlayGameAction(CombatNode* node, const GameActionList& actions, Character* target,
                                                  const engine::Vector3& position);
    // Binds the player's owner, node and target when it carries bindings.
    static void Bind(engine::FeedbackPlayer* player, Character* owner, CombatNode* node, Character* target,
                     bool setTarget);

    // ---- Transforms and points ----
    // Sets the local scale so that the world scale becomes `scale` under the parent.
    static void SetGlobalScale(engine::Transform& transform, const engine::Vector3& scale);
    // The nearest entity in the x-y plane within range, skipping the owner's layer and the
    // ignored objects; null when none qualifies.
    static engine::SceneObject* FindClosetThisPoint(const engine::Vector2& point, const Character* owner, float range,
                                                    const std::vector<engine::SceneObject*>& entities,
                                                    const std::vector<engine::SceneObject*>& ignoreObjects);

    // ---- Items ----
    static RPG::Scripts::Inventory::BaseItem* GetItem(const SlotInventory& slot);
    static RPG::Scripts::Inventory::BaseItem* GetItem(std::string_view id, const CategoryItem* categoryItem);
    // Each use controller of the item for the stack (a clone when it needs updates) gets the
    // instance object and Init; an owner runs it, without one it starts and ends at once.
    static void UseItem(RPG::Scripts::Inventory::BaseItem* item, IOwnerInventory* owner,
                        engine::SceneObject* instanceObject, std::shared_ptr<SlotInventory> slot);
};

template <class P>
P* RPGUltis::GenerateProjectile(const engine::Object* key, bool newInstance) {
    ProjectilePool& pool = poolProjectile[engine::Ref<const engine::Object>(key)];
    if (!newInstance) {
        // Most of the list is in flight: those are passed over before any cast, and the watched
        // ones at the start are not looked at again until one of them reports.
        size_t& lowest = *pool.lowest;
        for (size_t i = lowest; i < pool.bodies.size(); ++i) {
            CombatNode* node = pool.bodies[i].get();
            if (!Waiting(node)) {
                if (i == lowest && (!node || (pool.watches[i] && pool.watches[i]->on))) lowest = i + 1;
                continue;
            }
            auto* p = dynamic_cast<P*>(node);
            if (p && engine::Time::frameCount() > p->LastTimeDespawn + 1) return p;
        }
    }
    auto& object = engine::SceneObject::create(key ? key->name() : std::string("Projectile"));
    P& body = object.template getOrAddComponent<P>();
    pool.bodies.emplace_back(&body);
    if constexpr (requires { body.poolSlot; }) {
        body.poolSlot.lowest = pool.lowest;
        body.poolSlot.slot = pool.bodies.size() - 1;
        pool.watches.push_back(&body.poolSlot);
    } else {
        pool.watches.push_back(nullptr);
    }
    return &body;
}

}  // namespace RPG::Scripts::Core

#include "combat/nodes/GenerateAbility.h"
