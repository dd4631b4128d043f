/*
 * Plays one fight of a saved hero against rows of enemies, frame by frame, until defeat, victory
 * or the time limit. The constructor checks the settings and builds the field, step advances the
 * world, moves the enemies, brings in replacements and judges the outcome, and run repeats step to
 * the end. A switched-off GameBattleManager is the shared store: spawnEnemy and onEnemyDeath must
 * keep its enemy list and movement slots in step, an enemy at list position i below MoveSlotCount
 * owning slot i.
 */
#include "battle/FightRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "battle/GameBattleManager.h"
#include "battle/GameScene.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterDeathEvent.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/HealthBehavior.h"
#include "combat/nodes/RPGUltis.h"
#include "data/GameDataVariable.h"
#include "data/ProgressValue.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatModifer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "engine/data/DeepCopy.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace Trovek {

struct FightRun::State {
    engine::Ref<GameBattleManager> battle;
    engine::Ref<Character> hero;
    // Fighters whose death this run listens to; reused fighters keep their subscription.
    std::vector<engine::Ref<Character>> listened;
    // Kinds of the dead waiting to be replaced (endless fights), taken after the frame.
    std::vector<int> replacements;
    // The world's clock need not start at 0, so time() counts from here.
    double startTime = 0;
    int heroLayer = 0;
    int enemyLayer = 0;
    int projectileLayer = 0;
    // The layer pairs' settings before the fight, put back after it.
    bool projectilesIgnoredBefore = false;
};

FightRun::FightRun(FightSettings settings) : settings_(std::move(settings)), state_(std::make_unique<State>()) {
    // Seeded before anything is built, so random draws made during the setup follow the seed too.
    engine::Random::seed(settings_.seed);
    engine::AssetDatabase& assets = engine::AssetDatabase::current();
    auto* saved = assets.find<GameDataVariable>(settings_.record);
    if (!saved) throw engine::DataError(settings_.record, {}, "no save record of that id");
    const GameData& game = saved->value();
    const auto chosen = std::find_if(game.characterInventory.begin(), game.characterInventory.end(),
                                     [&](const CharacterInstanceSave& c) { return c.characterID == game.selectCharacter; });
    if (chosen == game.characterInventory.end())
        throw engine::DataError(settings_.record, "selectCharacter", "the selected hero has no record");
    // The fight takes its own copy: deaths and unequips never touch the loaded record.
    auto record = std::make_shared<CharacterInstanceSave>(engine::deepCopy(*chosen));
    CharacterItem* heroKind = CharacterItem::Of(*record);
    if (!heroKind) throw engine::DataError(settings_.record, "selectCharacter", "no fighter kind " + record->characterID);
    for (const std::string& id : settings_.enemyKinds)
        if (!assets.find<CharacterItem>(id)) throw engine::DataError(id, {}, "no enemy kind of that id");
    // An empty list is allowed only with no enemies, because spawnEnemy takes the index modulo its
    // size.
    if (settings_.enemyKinds.empty() && settings_.enemyCount > 0)
        throw engine::DataError(settings_.record, "enemyKinds", "enemies without a kind");

    // The checks that throw stand above this point on purpose or not, but must stay there: a
    // constructor that throws gets no destructor call, so the layer setting changed below would
    // not be put back.
    state_->heroLayer = engine::Layers::nameToLayer("Player");
    state_->enemyLayer = engine::Layers::nameToLayer("Enemy");
    state_->projectileLayer = engine::Layers::nameToLayer("Projectile");
    state_->startTime = engine::Time::time();
    // Projectiles never act on one another (their impacts test fighters' layers only), and a
    // volley leaves its emitter as one overlapping heap: the battle keeps them out of contact.
    state_->projectilesIgnoredBefore =
        engine::Physics::getIgnoreLayerCollision(state_->projectileLayer, state_->projectileLayer);
    engine::Physics::ignoreLayerCollision(state_->projectileLayer, state_->projectileLayer);
    // The run plays the battle's part itself: the controller only holds the enemy list and
    // the movement table, so it is made switched off and never starts a battle of its own.
    engine::SceneObject& battleObject = engine::SceneObject::create("Battle", false);
    GameBattleManager& battle = battleObject.addComponent<GameBattleManager>();
    // Switched off while its object is still inactive, so activating the object does not enable
    // the controller.
    battle.enabled(false);
    battleObject.setActive(true);
    state_->battle = &battle;
    GameScene::ProvideTimeGroups();

    Character* hero = heroKind->BuildCharacter(record, state_->heroLayer, 0, nullptr, true);
    hero->transform().position(engine::Vector3::zero());
    hero->sceneObject().setActive(true);
    // A fighter with a HealthBehavior is revived through it; one without gets OnRevive directly.
    if (auto* health = hero->getComponent<HealthBehavior>()) health->Revive();
    else hero->OnRevive();
    hero->EnableCharacter();
    state_->hero = hero;
    GlobalBattleVariable::MainPlayer = hero;

    // At least 1, since the row count divides and is used as a modulus.
    const int perRow = std::max(1, settings_.perRow);
    // With 5 per row, a first row at 10 and a spacing of 2, enemy 7 falls in row 7 / 5 = 1, at
    // depth 12.
    for (int i = 0; i < settings_.enemyCount; ++i)
        spawnEnemy(i, settings_.firstRow + static_cast<float>(i / perRow) * settings_.rowSpacing);
}

FightRun::~FightRun() {
    engine::Physics::ignoreLayerCollision(state_->projectileLayer, state_->projectileLayer,
                                          state_->projectilesIgnoredBefore);
    // The death callbacks capture this run, so they must be gone before it is.
    for (const auto& fighter : state_->listened)
        if (Character* c = fighter.get()) c->OnDeathEvent.removeAll(this);
}

// The index picks both kind and column, while the depth comes from the caller: the first rows pass
// their own, replacements the back row's.
void FightRun::spawnEnemy(int index, float depth) {
    engine::AssetDatabase& assets = engine::AssetDatabase::current();
    const std::string& id = settings_.enemyKinds[static_cast<size_t>(index) % settings_.enemyKinds.size()];
    CharacterItem* kind = assets.find<CharacterItem>(id);
    auto record = kind->NewRecord();
    record->levelCharacter = settings_.enemyLevel;
    Character* enemy = kind->BuildCharacter(record, state_->enemyLayer, 1);
    ++spawned_;

    const int perRow = std::max(1, settings_.perRow);
    // Centres the row on x = 0. With 5 per row the columns run from -2 to 2, and index 7 gives 2 -
    // 2 = 0, the middle.
    const float column = static_cast<float>(index % perRow) - static_cast<float>(perRow - 1) * 0.5f;
    enemy->transform().position({column * settings_.columnSpacing, 0, depth});
    // Half a turn about y, in line with the starting direction (0, 0, -1) of its agent below.
    enemy->transform().rotation(engine::Quaternion::euler(0, 180, 0));

    GameBattleManager& battle = *state_->battle;
    // Read before the Add, so it is the position the enemy is about to take in the list.
    const int slot = battle.enemies.Count();
    battle.enemies.Add(enemy);
    enemy->IsRemoved = false;
    // Enemies past the last slot fight without one, marked by -1, until a death moves them to a
    // lower position.
    enemy->IndexMove = slot < GameBattleManager::MoveSlotCount ? slot : -1;
    if (enemy->IndexMove >= 0) {
        battle.agentsEnemy[static_cast<size_t>(slot)] = Agent{{0, 0, -1}, {}, GameBattleManager::EnemyRadius, 0, true};
        if (battle.transformMove.size() <= static_cast<size_t>(slot)) battle.transformMove.resize(static_cast<size_t>(slot) + 1);
        battle.transformMove[static_cast<size_t>(slot)] = &enemy->transform();
        battle.currentIndex = std::min(battle.enemies.Count(), GameBattleManager::MoveSlotCount);
    }

    if (settings_.enemyHealthScale != 1.0) {
        // Before the revive, which fills the health up to the raised maximum.
        enemy->StatHolder()->RemoveAllStatModifierFromSource(ObjectKey(this));
        enemy->StatHolder()->AddStatModifer(
            "MaxHP", std::make_shared<StatModifer>(std::make_shared<ProgressValue>(settings_.enemyHealthScale - 1.0, nullptr),
                                                   StatModType::PercentMult, ObjectKey(this)));
    }
    enemy->sceneObject().setActive(true);
    if (auto* health = enemy->getComponent<HealthBehavior>()) health->Revive();
    else enemy->OnRevive();
    enemy->EnableCharacter();

    const engine::Ref<Character> handle(enemy);
    // A reused fighter keeps its callback, so it is registered only the first time; a second
    // registration would run onEnemyDeath twice for one death.
    if (std::find(state_->listened.begin(), state_->listened.end(), handle) == state_->listened.end()) {
        state_->listened.push_back(handle);
        enemy->OnDeathEvent.add([this](Character* dead) { onEnemyDeath(dead); }, this);
    }
}

void FightRun::onEnemyDeath(Character* enemy) {
    GameBattleManager* battle = state_->battle.get();
    if (!battle || !enemy) return;
    const int index = battle->enemies.IndexOf(enemy);
    // A fighter no longer in the list has been dealt with already, so a repeated call counts no
    // second kill.
    if (index < 0) return;
    const int last = battle->enemies.Count() - 1;
    battle->enemies.RemoveAt(index);
    enemy->IndexMove = -1;
    enemy->IsRemoved = true;

    // The last enemy moved into the hole: its slot follows it.
    constexpr int slots = GameBattleManager::MoveSlotCount;
    // With 5 enemies and the one at 1 dying, the enemy from position 4 now stands at 1: agent 4 is
    // copied to slot 1, the transform and IndexMove follow, and slot 4 is cleared. A death at the
    // last position only needs the clearing.
    if (index < slots) {
        auto& agents = battle->agentsEnemy;
        if (index != last) {
            Character* moved = battle->enemies[index].get();
            if (last < slots) {
                agents[static_cast<size_t>(index)] = agents[static_cast<size_t>(last)];
            } else {
                // The moved enemy comes from beyond the slots and has no agent to copy, so one is
                // made from its current direction and speed.
                CharacterMovement* movement = moved ? moved->getComponent<CharacterMovement>() : nullptr;
                agents[static_cast<size_t>(index)] =
                    Agent{movement ? movement->direction : engine::Vector3(0, 0, -1), {}, GameBattleManager::EnemyRadius,
                          movement ? movement->CurrentSpeed() : 0.0f, true};
            }
            battle->transformMove[static_cast<size_t>(index)] = moved ? &moved->transform() : nullptr;
            if (moved) moved->IndexMove = index;
        }
        if (last < slots) {
            agents[static_cast<size_t>(last)] = Agent{};
            battle->transformMove[static_cast<size_t>(last)] = nullptr;
        }
        battle->currentIndex = std::min(battle->enemies.Count(), slots);
    }

    // Counted and announced only after list and slots agree again, so listeners to the event find
    // the enemy already gone from both.
    ++kills_;
    engine::EventBus::Raise(CharacterDeathEvent{enemy});
    if (settings_.endless) state_->replacements.push_back(spawned_);
}

void FightRun::step() {
    if (finished()) return;
    engine::World& world = engine::World::current();
    // A manual wall clock advances with the game: a delta of 0.02 s adds 20,000,000 ns, rounded
    // because the float is not exact. Delays on wall time then keep pace with the fight however
    // fast it is computed. Another kind of clock is left alone.
    if (auto* wall = dynamic_cast<engine::ManualWallClock*>(&world.wallClock()))
        wall->advance(std::chrono::nanoseconds(static_cast<long long>(std::llround(double(settings_.delta) * 1e9))));
    world.step(settings_.delta);

    Character* hero = state_->hero.get();
    // The controller is switched off, so the run makes its movement call itself, after the world
    // step and towards the hero's new position.
    if (GameBattleManager* battle = state_->battle.get())
        battle->Move(engine::Time::deltaTime(), hero ? hero->transform().position() : engine::Vector3::zero());
    // The refill comes once a frame, after the world step. A hero who dies within the step is not
    // brought back, and the fight still ends in defeat.
    if (hero && settings_.heroImmortal && !hero->IsDead)
        if (StatHolder* stats = hero->StatHolder())
            stats->ModifyAttribute("Health", 1e12, nullptr, nullptr);

    // New enemies come in at the back rows, behind the ones still walking.
    const int perRow = std::max(1, settings_.perRow);
    // The depth of the last starting row: 12 enemies at 5 per row give 11 / 5 = 2, the third row.
    const float back = settings_.firstRow + static_cast<float>((settings_.enemyCount - 1) / perRow) * settings_.rowSpacing;
    std::vector<int> replacements;
    // Takes the queue out before spawning, so a death during the spawns goes to the next step's
    // queue and leaves the list being walked unchanged.
    replacements.swap(state_->replacements);
    for (int index : replacements) spawnEnemy(index, back);

    ++frames_;
    updateOutcome();
}

// Relies on time moving forward: with a delta of 0 the time limit would never be reached.
FightOutcome FightRun::run() {
    while (!finished()) step();
    return outcome_;
}

void FightRun::updateOutcome() {
    const Character* hero = state_->hero.get();
    // The order settles ties: a hero who falls in the same frame as the last enemy is defeated,
    // and a victory in the last frame beats the time limit. The small tolerance accepts a sum of
    // steps that lands just short, such as 59.99995 for a limit of 60.
    if (!hero || hero->IsDead) outcome_ = FightOutcome::Defeat;
    else if (!settings_.endless && enemiesAlive() == 0) outcome_ = FightOutcome::Victory;
    else if (time() >= settings_.timeLimit - 1e-4f) outcome_ = FightOutcome::TimeUp;
}

int FightRun::enemiesAlive() const {
    const GameBattleManager* battle = state_->battle.get();
    return battle ? battle->enemies.Count() : 0;
}

// Counts only active bodies, since the pool also holds inactive ones.
int FightRun::projectilesLive() const {
    int live = 0;
    for (const auto& [key, bodies] : RPG::Scripts::Core::RPGUltis::poolProjectile)
        for (const auto& body : bodies)
            if (const CombatNode* node = body.get(); node && node->sceneObject().activeSelf()) ++live;
    return live;
}

// Reads 0 when the hero or his stats are gone, the same as for an empty health bar.
double FightRun::heroHealth() const {
    Character* hero = state_->hero.get();
    StatHolder* stats = hero ? hero->StatHolder() : nullptr;
    return stats ? stats->GetAttributeCurrentValue("Health") : 0.0;
}

// Subtracts in double and narrows afterwards, which keeps short fights exact on a clock that has
// run for long.
float FightRun::time() const { return static_cast<float>(engine::Time::time() - state_->startTime); }

Character* FightRun::hero() const { return state_->hero.get(); }

}  // namespace Trovek
