/*
 * Turns an ability item and a cast's settings into a running ability under a combat node. An
 * owner-space cast goes to the fighter's own abilities; other casts get an object of their own,
 * and world-space ones are pooled and reused by key once inactive. GenerateAbility switches the
 * object off, places its root, then sets up stats, transform, impacts and ignore list before
 * switching it on. GenerateWorldAbility first makes a root to cast from.
 */
#pragma once
// The body of RPGUltis::GenerateAbility and of the ability-pool look-ups, included by
// RPGUltis.h. They are templates over the ability layer's types, which are complete where
// that layer calls them.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatItem.h"
#include "data/stats/StatModifer.h"

namespace RPG::Scripts::Core {

template <class Types>
typename Types::Controller* RPGUltis::FindInActiveAbility(std::string_view key) {
    auto& pool = Types::Pool();
    // Runs backwards so that an erase does not shift the entries still to visit: with A, a dead
    // entry and C, index 2 is kept, 1 is erased and 0 is still A.
    for (size_t i = pool.size(); i-- > 0;)
        if (!pool[i]) pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    for (auto& entry : pool) {
        auto* controller = entry.get();
        // An ability still running under the same key is passed over, so overlapping casts get
        // separate objects.
        if (controller && controller->Key == key && !controller->sceneObject().activeSelf()) return controller;
    }
    return nullptr;
}

template <class Types>
typename Types::Controller* RPGUltis::FindAbility(std::string_view key) {
    // Unlike FindInActiveAbility this also returns a running ability, and it skips dead entries
    // without erasing them.
    for (auto& entry : Types::Pool())
        if (auto* controller = entry.get(); controller && controller->Key == key) return controller;
    return nullptr;
}

template <class InstantData, class Types>
typename Types::Controller* RPGUltis::GenerateAbility(CombatNode* node, const InstantData& instantData) {
    using Controller = typename Types::Controller;
    auto* item = instantData.ability.get();
    Character* owner = node ? node->Owner() : nullptr;
    if (!node || !item || !owner) return nullptr;

    // worldSpace wins when both flags are set: the cast then takes the pooled path below.
    if (!instantData.worldSpace && instantData.ownerSpace) {
        auto* abilities = Types::OwnerAbilities(*owner);
        if (!abilities) return nullptr;
        // The node's object is the source (held, not owned), so the ability can be taken
        // back by it.
        std::shared_ptr<void> source(std::shared_ptr<void>(), &node->sceneObject());
        return abilities->AddAbility(item, source, 1);
    }

    const std::string key = AbilityKey(item->ID, &owner->sceneObject());
    Controller* controller = FindInActiveAbility<Types>(key);
    if (!controller) {
        engine::SceneObject& made = engine::SceneObject::create(item->ID);
        controller = item->abilityType ? item->abilityType->Init(made) : nullptr;
        // An item without an ability type, or a type that yields no controller, would leave an
        // empty object behind, so it is destroyed here.
        if (!controller) {
            engine::Object::destroy(&made);
            return nullptr;
        }
        if (instantData.worldSpace) Types::Pool().emplace_back(controller);
    }
    engine::SceneObject& object = controller->sceneObject();
    // Off during the setup, so the setActive(true) near the end is a real switch from off to on
    // for new and reused objects alike.
    object.setActive(false);
    auto& pooled = object.template getOrAddComponent<typename Types::Pooled>();
    pooled.haveLifeTime = instantData.haveLifeTime;
    if (instantData.haveLifeTime) pooled.lifeTime = static_cast<float>(instantData.lifeTime.GetValue());
    controller->Key = key;

    CombatRoot* root = controller->CombatRoot();
    if (!root) root = &object.template getOrAddComponent<CombatRoot>();
    // Replaces the parent, owner and original root that a reused ability still holds from its
    // earlier cast.
    root->Initialization(node);

    StatHolder* stats = root->StatHolder();
    // A reused ability took its modifiers on its first use: take them back before adding.
    stats->RemoveAllStatModifierFromSource(ObjectKey(root));
    for (const auto& config : item->stats) {
        if (!config) continue;
        // A stat already in the holder takes the config as a modifier, a missing one is created
        // from it. With two configs for one StatID on a fresh holder, the first creates the stat
        // and the second modifies it.
        if (IStatController* existing = stats->GetStat(config->StatID)) {
            // Made from this very config on an earlier use: already in place.
            if (existing->statConfig() == config) continue;
            auto amount = std::make_shared<ProgressValue>(config->GetValueAtLevel(1), nullptr);
            existing->AddStatModifer(std::make_shared<StatModifer>(
                amount, config->percent ? StatModType::PercentAdd : StatModType::Flat, ObjectKey(root)));
        } else if (StatItem* statItem = config->statItem()) {
            statItem->InitData(stats, StatInstance{config->StatID, 1}, config);
        }
    }
    CombatRoot* original = node->OriginalCombatRoot();
    // Linked again on each use, since a reused ability may now come from another weapon of the
    // same fighter.
    stats->ParentLinked(original ? static_cast<IStatContainer*>(original->StatHolder())
                                 : static_cast<IStatContainer*>(owner->StatHolder()));

    engine::Transform& t = object.transform();
    // The parent is settled before the scale, because a global scale has to be worked out against
    // the final parent.
    if (!instantData.worldSpace) t.setParent(&node->transform(), true);
    else t.setParent(nullptr, true);
    if (instantData.syncPosition) t.position(node->transform().position());
    if (instantData.syncRotation) t.rotation(node->transform().rotation());
    if (instantData.syncScale) SetGlobalScale(t, node->transform().lossyScale());

    controller->Initialization(item);
    if (instantData.linkedImpact && controller->abilityControler) {
        std::vector<std::shared_ptr<typename Types::Impact>> impacts;
        // Impacts of other types are left out; the list shares the node's own impact objects
        // instead of cloning them.
        for (const auto& impact : node->effectImpacts)
            if (auto typed = std::dynamic_pointer_cast<typename Types::Impact>(impact)) impacts.push_back(typed);
        controller->abilityControler->AddEffectImpact(impacts);
    }

    // Objects ignored in an earlier cast must not carry over. Mode 1 then copies the casting
    // node's list, mode 2 the original root's, and other modes add nothing.
    root->ClearIgnore();
    switch (static_cast<int>(instantData.ignoreMode)) {
        case 1:
            for (const auto& o : node->IgnoredObjects) root->IgnoredObjects.push_back(o);
            break;
        case 2:
            if (original)
                for (const auto& o : original->IgnoredObjects) root->IgnoredObjects.push_back(o);
            break;
        default:
            break;
    }

    object.setActive(true);
    controller->RefreshData();
    controller->EnableAbility(true);
    return controller;
}

template <class InstantData, class Types>
typename Types::Controller* RPGUltis::GenerateWorldAbility(Character* owner, const InstantData& instantData) {
    auto* item = instantData.ability.get();
    if (!owner || !item) return nullptr;
    auto& root = engine::SceneObject::create(item->ID).template addComponent<CombatRoot>();
    // Being its own parent and original root, this root can serve as the casting node, with the
    // owner and stats resolving through it.
    root.Initialization(owner);
    return GenerateAbility<InstantData, Types>(&root, instantData);
}

}  // namespace RPG::Scripts::Core
