/*
 * Each frame onUpdate drops held targets that no longer qualify, then may let TryFindAnotherTarget
 * run FindOnce for the free places. FindOnce picks one fighter, through Scan or FindRandom in most
 * modes, and hands it to AddTarget. Append raises appended_, which tells FindOnce whether its
 * search added anything. Receivers and listeners are called in the middle of these steps and may
 * call back in, so the loops read the list's size afresh. onEnable gathers the receivers and
 * onDisable gives up the held targets.
 */
#include "combat/projectiles/AIFindTargetInRange.h"

#include <algorithm>
#include <limits>

#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {
constexpr float FloatMax = std::numeric_limits<float>::max();

// The live manager as it is, without copying its handle; the lookup only when there is none
// (every search asks).
Trovek::GameBattleManager* findTargetBattle() {
    if (Trovek::GameBattleManager* b = Trovek::GameBattleManager::_instance.get()) return b;
    return Trovek::GameBattleManager::Instance().get();
}

// A constant as RPGValue::GetValue reads it, without the call for the plain case: the limit
// and the range are read every frame.
double findTargetConstant(const RPGValue& value) {
    return value.finalMode == RPGFinalOperator::Normal ? value.constantValue : value.GetValue();
}
}  // namespace

// ---- Settings read with the node's stats ----

StatHolder* AIFindTargetInRange::RangeStats() {
    ::CombatNode* node = CombatNode();
    // An original root decides alone, even if its stats are null; the owner is asked only when
    // there is no such root.
    if (::CombatRoot* original = node ? node->OriginalCombatRoot() : nullptr) return original->StatHolder();
    Character* owner = Owner();
    return owner ? owner->StatHolder() : nullptr;
}

float AIFindTargetInRange::RangeRadius() {
    if (!findTargetData) return 0;
    const RPGValue& range = findTargetData->rangeRadius;
    // A constant needs no stats: the node lookups are skipped.
    const double value = range.mode == RPGValueMode::Constant ? findTargetConstant(range) : ReadWith(range, RangeStats());
    // The range grows with the object's X scale: a range of 5 at scale 2 reaches 10.
    return static_cast<float>(value) * transform().lossyScale().x;
}

namespace {
// The node is looked up only for a limit bound to stats (the limit is read every frame).
template <class NodeOf>
double FindTargetLimit(const std::shared_ptr<AIFindTargetInRangeData>& data, NodeOf nodeOf) {
    // Without settings the limit is 0, so IsFullTarget is true even for an empty list.
    if (!data) return 0;
    const RPGValue& limit = data->limitTargetFind;
    if (limit.mode == RPGValueMode::Constant) return findTargetConstant(limit);
    CombatNode* node = nodeOf();
    ::CombatRoot* original = node ? node->OriginalCombatRoot() : nullptr;
    // Unlike RangeStats, a limit bound to stats has no fallback to the owner: without an original
    // root it is read with null.
    return AIFindTargetInRange::ReadWith(limit, original ? original->StatHolder() : nullptr);
}
}  // namespace

double AIFindTargetInRange::ReadWith(const RPGValue& value, IStatContainer* stats) {
    // A constant reads the same with any container: no copy to make (asked every frame).
    if (value.mode == RPGValueMode::Constant) return findTargetConstant(value);
    // A copy, so that the shared settings are never bound to one node's stats.
    RPGValue bound = value;
    return bound.GetValue(stats);
}

const std::vector<engine::Ref<engine::SceneObject>>* AIFindTargetInRange::IgnoreObjects() {
    ::CombatNode* node = CombatNode();
    return node ? &node->IgnoredObjects : nullptr;
}

bool AIFindTargetInRange::IsFullTarget() {
    return FindTargetLimit(findTargetData, [this] { return CombatNode(); }) <= static_cast<double>(targetFoundCollection.size());
}

int AIFindTargetInRange::CountTarget() {
    // Negative when more are held than the limit allows: limit 2 with 3 held gives -1.
    return static_cast<int>(FindTargetLimit(findTargetData, [this] { return CombatNode(); })) - static_cast<int>(targetFoundCollection.size());
}

// ---- Searching ----

bool AIFindTargetInRange::IsHeld(const Character* target) const {
    // A ref whose fighter is gone reads as null, so it matches no live candidate.
    return std::any_of(targetFoundCollection.begin(), targetFoundCollection.end(),
                       [&](const engine::Ref<Character>& held) { return held.get() == target; });
}

bool AIFindTargetInRange::Ignored(const engine::SceneObject& object) {
    const auto* ignored = IgnoreObjects();
    if (!ignored) return false;
    return std::any_of(ignored->begin(), ignored->end(),
                       [&](const engine::Ref<engine::SceneObject>& o) { return o.get() == &object; });
}

// One pass over the enemies that keeps the best score so far. Nearest and LowestHealth look for
// the smallest value, the other two for the largest, and null comes back when no candidate passes
// every test.
Character* AIFindTargetInRange::Scan(const engine::Vector3& point, float radius, Score score, bool ownRange) {
    Trovek::GameBattleManager* battle = findTargetBattle();
    if (!battle) return nullptr;
    const bool checkRange = findTargetData && findTargetData->checkRange;
    const bool lowest = score == Score::Nearest || score == Score::LowestHealth;
    // Starts at the far end of the scale, so that the first real score beats it.
    float best = lowest ? FloatMax : -FloatMax;
    Character* winner = nullptr;
    const auto& enemies = battle->enemies;
    // Every index below the count is valid: the list is read without its per-index check.
    for (int i = 0; i < enemies.Count(); ++i) {
        Character* candidate = enemies.items[static_cast<size_t>(i)].get();
        if (!candidate) continue;
        const engine::Vector3 position = candidate->transform().position();
        if (position.z > TargetableDepth) continue;
        if (candidate->IsDead || !candidate->IsTargetAble) continue;
        const float distance = (position - point).magnitude();
        // The radius counts only with checkRange set; without it, even a radius passed to the
        // public Find methods has no effect.
        if (checkRange) {
            // The range is a stat read and a scale walk: most searches meet no candidate at all.
            if (ownRange) {
                radius = RangeRadius();
                // Keeps the radius just read for the rest of the pass, so the stats are read at
                // most once per search.
                ownRange = false;
            }
            if (distance > radius) continue;
        }
        // Every test here only reads, so the cheap ones go first: most candidates lose on
        // distance before their planned damage is summed.
        double value = distance;
        const bool byHealth = score == Score::LowestHealth || score == Score::HighestHealth;
        // Written as a negated comparison so that an equal score loses, and so does a NaN, which
        // compares false either way.
        if (!byHealth && (lowest ? !(value < best) : !(value > best))) continue;
        if (candidate->PlanToDeath()) continue;
        if (Ignored(candidate->sceneObject())) continue;
        if (byHealth) {
            auto* health = candidate->getComponent<HealthBehavior>();
            if (!health) continue;
            value = health->CurrentValue();
            // The health modes skipped the earlier score test, as their value is known only here.
            if (lowest ? !(value < best) : !(value > best)) continue;
        }
        // Must come before best is written, or a held fighter would shut out the free ones behind
        // it. With a held enemy at distance 3 and a free one at 5, Nearest returns the one at 5.
        if (IsHeld(candidate)) continue;
        best = static_cast<float>(value);
        winner = candidate;
    }
    return winner;
}

// This and the three searches below only return a fighter and leave the held list as it is. Their
// radius is used as given, without the object's scale.
Character* AIFindTargetInRange::FindClosetThisPoint(const engine::Vector3& point, float radius) {
    return Scan(point, radius, Score::Nearest);
}

Character* AIFindTargetInRange::FindLowestHP(const engine::Vector3& point, float radius) {
    return Scan(point, radius, Score::LowestHealth);
}

Character* AIFindTargetInRange::FindHighestHP(const engine::Vector3& point, float radius) {
    return Scan(point, radius, Score::HighestHealth);
}

Character* AIFindTargetInRange::FindFarthestThisPoint(const engine::Vector3& point, float radius) {
    return Scan(point, radius, Score::Farthest);
}

Character* AIFindTargetInRange::FindRandom() {
    // The buffer is made on first use and kept for later searches. It is cleared before the battle
    // is looked up, so no candidates of the previous search stay behind when there is no battle.
    if (!randomEnemies) randomEnemies = std::make_unique<DynamicArray<engine::Ref<Character>>>(RandomCapacity);
    randomEnemies->Clear();
    Trovek::GameBattleManager* battle = findTargetBattle();
    if (!battle) return nullptr;
    const auto& enemies = battle->enemies;
    for (int i = 0; i < enemies.Count(); ++i) {
        Character* candidate = enemies[i].get();
        if (!candidate || candidate->IsDead || !candidate->IsTargetAble) continue;
        if (!(candidate->transform().position().z < TargetableDepth)) continue;
        if (candidate->PlanToDeath()) continue;
        randomEnemies->Add(enemies[i]);
    }
    // Leaves before the draw, since an empty buffer has no index to pick.
    if (randomEnemies->Count() == 0) return nullptr;
    return (*randomEnemies)[engine::Random::range(0, randomEnemies->Count())].get();
}

namespace {
// The "Enemy" layer (asked at every search).
engine::KeptLayer findTargetEnemyLayer("Enemy");
}  // namespace

// Runs one search without looking at the limit; TryFindAnotherTarget is the one that applies it.
void AIFindTargetInRange::ForceFindTarget() { FindOnce(); }

bool AIFindTargetInRange::FindOnce() {
    Character* owner = Owner();
    Character* target = nullptr;
    const int enemyLayer = findTargetEnemyLayer.get();
    // This branch needs no settings, so a finder owned by an enemy gets the hero even when
    // findTargetData is null.
    if (owner && owner->sceneObject().layer() == enemyLayer) {
        target = Trovek::GlobalBattleVariable::MainPlayer.get();
    } else if (findTargetData) {
        const engine::Vector3 point = transform().position();
        switch (findTargetData->targetMode) {
            // The 0 is only a placeholder: ownRange makes Scan replace it with RangeRadius before
            // the first distance test.
            case TargetMode::Nearest: target = Scan(point, 0, Score::Nearest, true); break;
            case TargetMode::LowestHealth: target = Scan(point, 0, Score::LowestHealth, true); break;
            case TargetMode::HighestHealth: target = Scan(point, 0, Score::HighestHealth, true); break;
            case TargetMode::Farthest: target = Scan(point, 0, Score::Farthest, true); break;
            case TargetMode::Random: target = FindRandom(); break;
            case TargetMode::Myself: target = owner; break;
        }
    }
    if (!target) return false;
    // The counter is compared, not the list's size: a receiver may remove the new target again
    // while it is being told. AddTarget refuses a dead fighter, and then the counter stays as it
    // was.
    const size_t appended = appended_;
    AddTarget(target);
    return appended_ != appended;
}

void AIFindTargetInRange::TryFindAnotherTarget() {
    if (!findTargetData) return;
    // The owner is the only possible result in this mode, so once something is held another round
    // would just add the owner again.
    if (findTargetData->targetMode == TargetMode::Myself && !targetFoundCollection.empty()) return;
    const auto nodeOf = [this] { return CombatNode(); };
    double limit = FindTargetLimit(findTargetData, nodeOf);
    // Comes before the clearing below, so a full list of random picks stays as it is and is not
    // drawn anew at each call.
    if (findTargetData->targetMode == TargetMode::Random && limit <= static_cast<double>(targetFoundCollection.size())) return;
    if (findTargetData->tryFindBestTarget) {
        // Scan passes over held fighters, so they have to be let go before they can compete with
        // the new candidates.
        RemoveAllTarget();
        limit = FindTargetLimit(findTargetData, nodeOf);  // receivers were told
    }
    // A search that added nothing changed nothing: the rounds left would find nothing either.
    // Only an addition tells receivers, so only then is the limit read again.
    for (int round = 0; round < static_cast<int>(limit) - static_cast<int>(targetFoundCollection.size()); ++round) {
        // The bound shrinks as round grows. With limit 5 and an empty list the tests are 0 < 5, 1
        // < 4 and 2 < 3, then 3 < 2 fails, so 3 are added. Without tryFindBestTarget the next
        // calls bring the list to 4 and then 5.
        if (!FindOnce()) break;
        limit = FindTargetLimit(findTargetData, nodeOf);
    }
}

// ---- Held list ----

void AIFindTargetInRange::Append(Character& target) {
    ++appended_;
    engine::SceneObject* object = &target.sceneObject();
    // Listeners run while the list does not yet hold the target; receivers are told once it is in.
    onAddTarget.invoke(object);
    targetFoundCollection.emplace_back(&target);
    TellAdded(object);
}

void AIFindTargetInRange::AddTarget(Character* target) {
    if (!target) return;
    if (auto* character = target->getComponent<Character>(); character && character->IsDead) return;
    Append(*target);
}

// Leaves out AddTarget's test for death, though the next onUpdate drops a dead fighter again.
// Neither method checks whether the target is already held, so a caller that wants no second entry
// must look first, as ForceAddTarget does.
void AIFindTargetInRange::ForceTarget(Character* target) {
    if (target) Append(*target);
}

void AIFindTargetInRange::ForceAddTarget(Character* target) {
    if (!target || IsHeld(target)) return;
    // The list is emptied before AddTarget tests for death, so a dead fighter leaves the finder
    // with no target.
    RemoveAllTarget();
    AddTarget(target);
}

void AIFindTargetInRange::RemoveTarget(Character* target) {
    if (!target) return;
    engine::SceneObject* object = &target->sceneObject();
    // Listeners and receivers are told even when the fighter is not in the list.
    onRemoveTarget.invoke(object);
    // Searched only after the listeners ran, because a change they make to the list would
    // invalidate an earlier iterator. One entry is erased, so a fighter held twice stays held
    // once.
    auto it = std::find_if(targetFoundCollection.begin(), targetFoundCollection.end(),
                           [&](const engine::Ref<Character>& held) { return held.get() == target; });
    if (it != targetFoundCollection.end()) targetFoundCollection.erase(it);
    TellRemoved(object);
}

void AIFindTargetInRange::RemoveAllTarget() {
    // By index from the end, looking again after every call: a receiver may change the list.
    for (size_t i = targetFoundCollection.size(); i-- > 0;) {
        // Say A, B and C are held. If a receiver empties the list while told of C, indexes 1 and 0
        // are skipped here. If it adds D instead, B and A still go and D stays.
        if (i >= targetFoundCollection.size()) continue;
        const engine::Ref<Character> held = targetFoundCollection[i];
        targetFoundCollection.erase(targetFoundCollection.begin() + static_cast<std::ptrdiff_t>(i));
        Character* target = held.get();
        // A fighter that is gone has no object to report, so its entry goes without a call.
        if (!target) continue;
        engine::SceneObject* object = &target->sceneObject();
        TellRemoved(object);
        onRemoveTarget.invoke(object);
    }
}

// ---- Receivers ----

void AIFindTargetInRange::TellAdded(engine::SceneObject* object) {
    // Copied because a receiver may call AddReceiveTarget or RemoveReceiveTarget, which would
    // change the vector under the loop. A receiver removed meanwhile but still alive is told in
    // this round all the same.
    const auto receivers = receiveTargets;
    for (const auto& receiver : receivers)
        if (IReceiveTarget* r = receiver.get()) r->AddTarget(object);
}

void AIFindTargetInRange::TellRemoved(engine::SceneObject* object) {
    const auto receivers = receiveTargets;
    for (const auto& receiver : receivers)
        if (IReceiveTarget* r = receiver.get()) r->RemoveTarget(object);
}

void AIFindTargetInRange::SortReceivers() {
    std::sort(receiveTargets.begin(), receiveTargets.end(),
              [](const engine::Ref<IReceiveTarget>& a, const engine::Ref<IReceiveTarget>& b) {
                  // A receiver that is gone counts as the lowest order and so sorts towards the
                  // end, which gives the comparison a value without reading through null.
                  // Receivers of equal order come in no fixed sequence.
                  const int orderA = a ? a->OrderComponent() : std::numeric_limits<int>::min();
                  const int orderB = b ? b->OrderComponent() : std::numeric_limits<int>::min();
                  return orderA > orderB;
              });
}

void AIFindTargetInRange::AddReceiveTarget(IReceiveTarget* receiver) {
    const engine::Ref<IReceiveTarget> ref(receiver);
    if (!ref) return;
    if (std::find(receiveTargets.begin(), receiveTargets.end(), ref) != receiveTargets.end()) return;
    receiveTargets.push_back(ref);
    // A receiver that joins late is told of the targets already held. The loop goes by index and
    // rereads the size, since the receiver may change the list.
    for (size_t i = 0; i < targetFoundCollection.size(); ++i)
        if (Character* target = targetFoundCollection[i].get()) receiver->AddTarget(&target->sceneObject());
    SortReceivers();
}

void AIFindTargetInRange::RemoveReceiveTarget(IReceiveTarget* receiver) {
    const engine::Ref<IReceiveTarget> ref(receiver);
    auto it = std::find(receiveTargets.begin(), receiveTargets.end(), ref);
    // Erasing keeps the others in order, so no new sort is needed.
    if (it != receiveTargets.end()) receiveTargets.erase(it);
}

// ---- Life ----

void AIFindTargetInRange::onEnable() {
    // Starts from nothing: a receiver registered earlier through AddReceiveTarget that is not
    // found on or below this object has to be added again after each enabling.
    receiveTargets.clear();
    for (IReceiveTarget* receiver : sceneObject().getComponentsInChildren<IReceiveTarget>(true))
        receiveTargets.emplace_back(receiver);
    SortReceivers();
    stopAllRoutines();
}

void AIFindTargetInRange::onDisable() {
    // The same walk as RemoveAllTarget, so that receivers do not go on aiming at targets of a
    // disabled finder. The receivers themselves stay listed until the next onEnable.
    for (size_t i = targetFoundCollection.size(); i-- > 0;) {
        if (i >= targetFoundCollection.size()) continue;
        const engine::Ref<Character> held = targetFoundCollection[i];
        targetFoundCollection.erase(targetFoundCollection.begin() + static_cast<std::ptrdiff_t>(i));
        if (Character* target = held.get()) {
            engine::SceneObject* object = &target->sceneObject();
            TellRemoved(object);
            onRemoveTarget.invoke(object);
        }
    }
    stopAllRoutines();
}

void AIFindTargetInRange::onUpdate() {
    // The ignore list is looked up when first needed, and again after each removal: only the
    // receivers it tells could change the node.
    const std::vector<engine::Ref<engine::SceneObject>>* ignored = nullptr;
    bool ignoredRead = false;
    // Walking from the end means that erasing an entry does not shift those still to be checked.
    for (size_t i = targetFoundCollection.size(); i-- > 0;) {
        if (i >= targetFoundCollection.size()) continue;
        Character* target = targetFoundCollection[i].get();
        if (!target) {
            // Erased directly, because RemoveTarget needs a live fighter and would return at once
            // on null.
            targetFoundCollection.erase(targetFoundCollection.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const auto ignoredHere = [&] {
            if (!ignoredRead) {
                ignored = IgnoreObjects();
                ignoredRead = true;
            }
            const engine::SceneObject* object = &target->sceneObject();
            return ignored && std::any_of(ignored->begin(), ignored->end(),
                                          [&](const engine::Ref<engine::SceneObject>& o) { return o.get() == object; });
        };
        // The ignore test comes last, so the node is not looked up for a target that is dropped
        // anyway.
        if (target->IsDead || target->PlanToDeath() || ignoredHere()) {
            RemoveTarget(target);
            ignoredRead = false;
        }
    }
    const AIFindTargetInRangeData* data = findTargetData.get();
    if (!data || !data->updateContinuous) return;
    // Most finders already hold their constant limit: the top-up would run no round and
    // change nothing, so it is not called.
    const RPGValue& limit = data->limitTargetFind;
    // A finder with tryFindBestTarget must go on even with a full list, because it chooses afresh,
    // and a limit bound to stats needs the node to be read. With a constant limit of 1 and 1 held
    // the difference is 0, and the frame ends here.
    if (!data->tryFindBestTarget && limit.mode == RPGValueMode::Constant &&
        static_cast<int>(findTargetConstant(limit)) - static_cast<int>(targetFoundCollection.size()) <= 0)
        return;
    TryFindAnotherTarget();
}

void AIFindTargetInRange::describe(engine::FieldList<AIFindTargetInRange>& f) {
    // Only the settings are described; the held targets and the receivers are run-time state,
    // filled by the searches and by onEnable.
    f.field("findTargetData", &AIFindTargetInRange::findTargetData);
}

ENGINE_KIND_NAMED(AIFindTargetInRange, "AIFindTargetInRange");
