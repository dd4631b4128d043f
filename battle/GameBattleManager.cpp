/*
 * Runs one battle: sets up the level and the hero, keeps the enemies' movement table, answers wave
 * and death events, and opens the chests between waves. StartBattle goes first, since it empties
 * the table and makes the hero that the other parts reach through Hero(). An enemy enters through
 * AddCharacter or AddEnemy, which put it in the enemy list and in a movement slot of the same
 * index; OnDeathEvent takes it out of both and must keep those indices equal. Setters write each
 * slot's wishes during the frame, and onLateUpdate has Move turn them into positions in one batch.
 * EndWaveEvent stops the hero's abilities and shows a chest, and NextWaveEvent starts them again.
 */
#include "battle/GameBattleManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <new>

#include "battle/BattleContentCheck.h"
#include "battle/BattleManager.h"
#include "battle/BossModeConfig.h"
#include "battle/CrowdPush.h"
#include "battle/DamageBossEvent.h"
#include "battle/DungeonMineConfig.h"
#include "battle/EnemySpawner.h"
#include "battle/FailedEvent.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/IHudCounter.h"
#include "battle/ISceneTransition.h"
#include "battle/InteractableObjectManager.h"
#include "battle/LevelData.h"
#include "battle/RollWeapon.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterDeathEvent.h"
#include "combat/fighter/CharacterEquipmentController.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/AnimationText.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/HealthBehavior.h"
#include "combat/nodes/RPGUltis.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "data/ProgressValue.h"
#include "data/TrovekUtility.h"
#include "data/inventory/CharacterInventory.h"
#include "data/stats/IDisplayAttrInfo.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatModifer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Kinds.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Layers.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/scene/World.h"
#include "framework/AssetRefExtension.h"
#include "framework/PoolExtension.h"
#include "framework/SceneObjectExtensions.h"
// The hub names its inventory variables' type only; the type is a bare shared variable.
#include "heroes/InventoryVariable.h"
#include "services/AppEventTrackerManager.h"

namespace Trovek {

namespace {

// The hero's ring: enemies nearer than this are pushed away.
constexpr float HeroRing = 1.0f;
// Distance per second of a mine coin's flight, so the flight time depends on the way to go: 15
// units take 1.5 seconds.
constexpr float CoinSpeed = 10.0f;
// How far above its landing point a boss-duel boss is put before it drops.
constexpr float BossDropHeight = 20.0f;
// Gap between the top of the model and its health bar.
constexpr float HealthBarLift = 0.3f;

using crowd::Ground;
using crowd::DirectionOrZero;

// Looks for "boss" anywhere in the object's name, in any case, so "MiniBoss_2" counts too. The
// object name alone decides which enemies KillAll spares and which one switches the music, so
// renaming an object changes both.
bool namedBoss(const engine::SceneObject& object) {
    std::string name = object.name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("boss") != std::string::npos;
}

// Without the variables hub the battle counts as a normal one.
BattleMode modeOf(const GlobalVariables* hub) { return hub ? hub->battleMode() : BattleMode::Normal; }

void showObject(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// Reads the object's own switch, not its parents': a chest that is switched on under a hidden
// parent still counts as shown.
bool shown(const engine::Ref<engine::SceneObject>& object) { return object && object->activeSelf(); }

// The enabled HUD counter of an item, when one is loaded.
IHudCounter* counterOf(std::string_view item) {
    // The search is by interface, which has no enabled state of its own, so each hit is cast to a
    // component to ask for it. A disabled counter is passed over, and the first enabled one for
    // the item wins.
    for (IHudCounter* counter : engine::World::current().findObjectsOfType<IHudCounter>()) {
        const auto* component = dynamic_cast<const engine::Component*>(counter);
        if (component && component->isActiveAndEnabled() && counter->CountedItemID() == item) return counter;
    }
    return nullptr;
}

}  // namespace

// ---- Process-wide values ----

void GameBattleManager::FactorTimeScale(float value) {
    // The factor is remembered as well as applied, so both must be set through here to stay equal.
    factorTimeScale_ = value;
    engine::Time::timeScale(value);
}

// Kept in the save store and not in this object, so it outlives the battle; it reads 0 until
// something has been saved.
int GameBattleManager::LoseCount() { return engine::SaveStore::current().load("LoseCount", 0); }

void GameBattleManager::LoseCount(int value) { engine::SaveStore::current().save("LoseCount", value); }

// ---- Start ----

void GameBattleManager::onStart() { StartBattle(); }

// Each step leans on the one before: tables are emptied before any fighter is added, the level is
// checked before the hero is built, and the hero's stats are complete before the last Revive and
// the health snapshot. A false result means that LeadHome has already been called, so the caller
// has nothing left to do.
bool GameBattleManager::StartBattle() {
    GlobalVariables* hub = globalVariables.get();
    // The mine loot starts from a new, empty inventory in every battle.
    if (hub)
        if (auto* mine = hub->mineInventory.get()) mine->value(std::make_shared<Inventory>());

    // The agents, the transforms and the count of used slots describe one table and have to be
    // emptied together; a count left above zero would give the first enemy a slot in the middle.
    agentsEnemy.fill(Agent{});
    crowd_.forget();
    transformMove.clear();
    // Room for the full table is taken once, so adding enemies later does not reallocate.
    transformMove.reserve(MoveSlotCount);
    currentIndex = 0;
    Ixel::Pellora::AppEventTrackerManager::startLevel = 0;
    DamageBoss = 0;

    if (auto* music = normalMusic.get()) music->enabled(true);
    if (auto* music = bossMusic.get()) music->enabled(false);
    LoadSceneObjects();
    if (engine::Scene* scene = sceneObject().scene()) engine::World::current().setActiveScene(*scene);

    // PlaceLevel has reported the reason and started the way home by itself.
    if (!PlaceLevel()) return false;
    engine::Time::targetFrameRate(FrameRateTarget);

    CharacterInstanceSaveVariable* variable = mainCharacterData.get();
    if (!variable) {
        LeadHome("the battle has no hero record");
        return false;
    }
    // The fighter works on the record itself, as the board and the card roll do: no owner,
    // the variable keeps it for the whole run.
    std::shared_ptr<CharacterInstanceSave> record(std::shared_ptr<void>(), &variable->value());
    if (hub)
        if (auto* inventory = hub->mainInventory.get()) inventory->value(record->inventory);

    // Team 0 keeps the hero out of the enemy list and the movement table, and gives it no health
    // bar over its head.
    Character* hero = AddCharacter(record, 0, engine::Layers::nameToLayer("Player"), engine::Vector3::zero());
    if (!hero) {
        LeadHome("the hero record names no fighter kind (\"" + record->characterID + "\")");
        return false;
    }
    // Hero() reads this variable, so until this line the death handler cannot tell the hero from
    // an enemy.
    GlobalBattleVariable::MainPlayer = hero;
    StatHolder* stats = hero->StatHolder();

    const GameData* save = hub ? hub->Record() : nullptr;
    // One extra slot for each zone beyond the first: best zone 1 gives 0 and best zone 4 gives 3,
    // up to MaxExtraSlots. Without a save record the zone counts as 1, and the clamp also turns a
    // zone of 0 into no extra slots.
    const int extraCells = std::clamp((save ? save->BestZone : 1) - 1, 0, MaxExtraSlots);
    if (stats)
        stats->AddStatModifer("Slot", std::make_shared<StatModifer>(std::make_shared<ProgressValue>(extraCells, nullptr),
                                                                    StatModType::Flat, ObjectKey(this)));
    // The parent comes first and the position second, so the hero ends on the attachment point
    // whatever the change of parent did to its position.
    if (engine::SceneObject* attachment = attachmentPlayer.get()) {
        hero->transform().setParent(&attachment->transform());
        hero->transform().position(attachment->transform().position());
    }
    HealthBehavior* health = hero->getComponent<HealthBehavior>();
    // Clearing first leaves HitMainCharacter as the one hit listener, however often the battle is
    // started on the same fighter.
    if (health) {
        health->onHitEvent.clear();
        health->onHitEvent.add(this, &GameBattleManager::HitMainCharacter);
    }
    // Abilities stay off until the first NextWaveEvent enables and triggers them.
    if (auto* abilities = hero->AbilityController()) abilities->DisableAbility();
    // The fraction is cut off, not rounded: a stat of 2.9 gives 2 stars. Zero or less adds no
    // item.
    const int stars = stats ? static_cast<int>(std::trunc(stats->GetStatValue("StartingStar"))) : 0;
    if (stars > 0 && record->inventory) record->inventory->AddItem("Star", "Currency", stars);
    // AddCharacter has revived the hero once already; this second call comes after the slot
    // modifier is in place.
    if (health) health->Revive();
    const char* mode = engine::enumName(modeOf(hub));
    Ixel::Pellora::AppEventTrackerManager::PushLevelStart(mode ? mode : "", currentChapter ? currentChapter->value() : 0);
    // The starting mark for the wave handler, which heals the hero by whatever the maximum has
    // grown since.
    cacheMaxHp = stats ? stats->GetStatValue("MaxHP") : 0;
    return true;
}

// Picks the map and the waves by battle mode. Normal and Mine check the level record before using
// it and hand its waves to the spawner; Boss loads a map alone and leaves the spawner's waves as
// they are; Dravon places nothing and still succeeds. Each false result follows a LeadHome call.
bool GameBattleManager::PlaceLevel() {
    GlobalVariables* hub = globalVariables.get();
    EnemySpawner* spawner = EnemySpawner::Instance().get();
    // Logs every problem found in the record, not just the first, so that broken content can be
    // mended in one go. The path names the record's place inside its asset file, such as
    // "/zones/2".
    const auto checked = [this](const LevelElementData& level, const engine::Asset& owner, const std::string& path,
                                int minimumWaves) {
        const auto problems =
            BattleContentCheck::CheckLevel(level, engine::AssetDatabase::current().fileOf(owner), path, minimumWaves);
        if (problems.empty()) return true;
        for (const auto& problem : problems) engine::Log::error(problem.what());
        LeadHome("the level " + path + " does not check");
        return false;
    };
    // Loading may end after this object has gone, so the callback holds a checked reference
    // instead of a bare this.
    const auto place = [self = engine::Ref<GameBattleManager>(this)](engine::ObjectTemplate* map) {
        if (GameBattleManager* battle = self.get()) battle->PlaceMap(map);
    };

    switch (modeOf(hub)) {
        case BattleMode::Normal: {
            LevelData* levels = levelData.get();
            const int chapter = currentChapter ? currentChapter->value() : 0;
            // A chapter number is not a position in the table, so it is looked up; -1 stands for
            // an unknown chapter and for missing level data alike.
            const int index = levels ? levels->ZoneIndexOfChapter(chapter) : -1;
            if (index < 0) {
                LeadHome("chapter " + std::to_string(chapter) + " is not in the level data");
                return false;
            }
            LevelElementData& zone = levels->zones[static_cast<size_t>(index)];
            if (!checked(zone, *levels, "/zones/" + std::to_string(index), 1)) return false;
            // Stores the table position, not the chapter number. The roll rates and the weapon
            // board are later asked with this same index.
            chapterIndex_ = index;
            zone.map.LoadAsset(place);
            if (spawner) spawner->waves = zone.waves;
            return true;
        }
        case BattleMode::Boss: {
            const GameConfig* config = GameConfig::Instance().get();
            // The variant comes from outside this class, so its range and the entry itself are
            // both checked before use.
            const int variant = TrovekUtility::VarientBoss();
            if (!config || variant < 0 || variant >= static_cast<int>(config->bossModeConfigs.size()) ||
                !config->bossModeConfigs[static_cast<size_t>(variant)]) {
                LeadHome("boss-duel variant " + std::to_string(variant) + " is not configured");
                return false;
            }
            engine::AssetReference& map = config->bossModeConfigs[static_cast<size_t>(variant)]->bossMap;
            // An entry without a map key is allowed: the duel then goes on with no map placed.
            if (!map.key().empty()) AssetRefExtension::LoadAsyncAssets<engine::ObjectTemplate>(map, place);
            return true;
        }
        case BattleMode::Mine: {
            DungeonMineConfig* mine = DungeonMineConfig::Instance().get();
            const int level = TrovekUtility::LevelChallenge();
            if (!mine || level < 0 || level >= static_cast<int>(mine->levels.size())) {
                LeadHome("mine level index " + std::to_string(level) + " is not configured");
                return false;
            }
            LevelElementData& record = mine->levels[static_cast<size_t>(level)];
            // A mine level must have at least WavesToVictory waves, where a normal zone gets by
            // with one.
            if (!checked(record, *mine, "/levels/" + std::to_string(level), DungeonMineConfig::WavesToVictory))
                return false;
            // In the mine the level index takes the place of the zone index, so roll rates are
            // looked up by mine level.
            chapterIndex_ = level;
            record.map.LoadAsset(place);
            if (spawner) spawner->waves = record.waves;
            return true;
        }
        case BattleMode::Dravon: return true;
    }
    return true;
}

// Also receives the result of a load, so a map that did not arrive is simply not placed; the same
// goes for a scene without an attachment point.
void GameBattleManager::PlaceMap(engine::ObjectTemplate* map) {
    engine::SceneObject* parent = attachmentMap.get();
    if (!map || !parent) return;
    map->instantiate(&parent->transform());
}

// The one way out for a battle that cannot start. It logs the reason, then leaves through the
// loading screen if one exists, or else by a plain scene load. It returns to its caller, which
// must stop its own setup.
void GameBattleManager::LeadHome(const std::string& why) {
    engine::Log::error("GameBattleManager: " + why + "; back home");
    if (ISceneTransition* loading = engine::World::current().findObjectOfType<ISceneTransition>())
        loading->LoadScene("HomeScene", engine::LoadSceneMode::Single);
    else
        BackHome();
}

// Waits for everything labelled "Game" to finish loading before the level and the fighters are
// made, and keeps a reference to each asset for as long as this object holds the list.
void GameBattleManager::LoadSceneObjects() {
    engine::AssetDatabase& assets = engine::AssetDatabase::current();
    engine::AssetLoadHandle loading = assets.loadLabelAsync("Game");
    assets.complete(loading);
    for (engine::Asset* asset : loading.results()) holdReference.emplace_back(asset);
}

// ---- Fighters ----

bool GameBattleManager::TableFull() const { return enemies.Count() >= MoveSlotCount; }

Character* GameBattleManager::Hero() const { return GlobalBattleVariable::MainPlayer.get(); }

// Builds a fighter from its record and puts it into play. Returns null for a missing record, an
// unknown kind, or an enemy when the table is full; the hero's team is not held to that limit. The
// model, the bar, the components and the layer are set before EnableCharacter, so the fighter
// starts complete.
Character* GameBattleManager::AddCharacter(const std::shared_ptr<CharacterInstanceSave>& record, int team, int layer,
                                           const engine::Vector3& position) {
    if (!record) return nullptr;
    // Tested before the fighter is built, so a refusal leaves no object behind to remove.
    if (team == 1 && TableFull()) {
        engine::Log::warning("GameBattleManager: " + std::to_string(MoveSlotCount) + " enemies are alive; no " +
                             record->characterID + " is added");
        return nullptr;
    }
    CharacterItem* kind = CharacterItem::Of(*record);
    Character* fighter = kind ? kind->BuildCharacter(record, layer, team) : nullptr;
    if (!fighter) {
        engine::Log::error("GameBattleManager: no fighter kind \"" + record->characterID + "\"");
        return nullptr;
    }
    // The slot holds the transform and not a position, so the position set below is what the next
    // Move reads.
    if (team == 1) RegisterEnemy(*fighter);
    // The check keeps a fighter that is already wired from getting a second listener, which would
    // handle one death twice.
    if (!fighter->OnDeathEvent.contains(this, &GameBattleManager::OnDeathEvent))
        fighter->OnDeathEvent.add(this, &GameBattleManager::OnDeathEvent);

    fighter->transform().position(position);
    fighter->teamID = team;
    fighter->IsRemoved = false;
    if (engine::SceneObject* model = fighter->modelCharacter.get()) {
        model->transform().setParent(&fighter->transform());
        model->transform().localPosition(engine::Vector3::zero());
    }
    const GlobalVariables* hub = globalVariables.get();
    const BattleMode mode = modeOf(hub);
    // A boss-duel enemy gets no bar of its own; its health loss is reported through ChangeBossHP
    // instead.
    if (team == 1 && mode != BattleMode::Boss) AddHealthBar(*fighter);

    fighter->sceneObject().setActive(true);
    // Health is filled after the object is switched on, and before EnableCharacter lets it act.
    if (auto* health = fighter->getComponent<HealthBehavior>()) health->Revive();
    fighter->sceneObject().getOrAddComponent<RPG::Scripts::Inventory::CharacterInventory>();
    fighter->sceneObject().getOrAddComponent<CharacterEquipmentController>();
    // Done once the model and the health bar hang below the enemy, so the layer reaches them as
    // well.
    if (team == 1) SceneObjectExtensions::SetLayerRecursively(fighter->sceneObject(), engine::Layers::nameToLayer("Enemy"));
    fighter->EnableCharacter();

    if (mode == BattleMode::Normal && namedBoss(fighter->sceneObject())) {
        if (auto* music = bossMusic.get()) music->enabled(true);
        if (auto* music = normalMusic.get()) music->enabled(false);
        if (BattleManager* hud = BattleManager::Instance().get()) hud->ShowBoss();
    }
    // Has to follow EnableCharacter, because LandBoss disables the boss again until it has landed.
    if (mode == BattleMode::Boss && team == 1) LandBoss(*fighter);
    return fighter;
}

// Both calls append at the end, which is what makes an enemy's list index and its IndexMove the
// same number. Adding to one without the other breaks that pairing.
void GameBattleManager::RegisterEnemy(Character& enemy) {
    enemies.Add(&enemy);
    AddEnemyMove(&enemy);
}

// Puts an existing character back among the enemies. Unlike AddCharacter it builds nothing and
// does not place, heal or enable the character; it restores the death listener, the list entry and
// the movement slot, which are what OnDeathEvent takes away.
bool GameBattleManager::AddEnemy(Character* character) {
    if (!character) return false;
    if (TableFull()) {
        engine::Log::warning("GameBattleManager: " + std::to_string(MoveSlotCount) + " enemies are alive; " +
                             character->sceneObject().name() + " is not registered again");
        return false;
    }
    if (!character->OnDeathEvent.contains(this, &GameBattleManager::OnDeathEvent))
        character->OnDeathEvent.add(this, &GameBattleManager::OnDeathEvent);
    enemies.Add(character);
    character->IsRemoved = false;
    AddEnemyMove(character);
    return true;
}

void GameBattleManager::AddHealthBar(Character& enemy) {
    const GlobalVariables* hub = globalVariables.get();
    const engine::ObjectTemplate* bar = hub ? hub->healthTemplate.get() : nullptr;
    auto* health = enemy.getComponent<HealthBehavior>();
    // A health component that already has a display keeps it, so a reused enemy does not collect a
    // second bar.
    if (!bar || !health || health->displayAttributeInfo) return;
    // Made hidden: a bar shows itself once its fighter is hurt.
    engine::SceneObject& display = bar->instantiate(&enemy.transform(), false);
    // The bounds give half the model's height. With 0.9 the bar sits at 2 * 0.9 + 0.3 = 2.1 above
    // the enemy's origin; without a skinned mesh the half height stays 0 and the bar sits at 0.3.
    // The bar's x and z come from its template.
    float halfHeight = 0;
    if (engine::SceneObject* model = enemy.modelCharacter.get())
        if (auto* skin = model->getComponentInChildren<engine::SkinnedMeshRenderer>(true))
            halfHeight = skin->bounds().extents.y;
    const engine::Vector3 placed = bar->root().localPosition;
    display.transform().localPosition({placed.x, 2 * halfHeight + HealthBarLift, placed.z});
    display.transform().eulerAngles({60, 180, 0});
    if (auto* info = display.getComponent<IDisplayAttrInfo>()) {
        // This link is what OnDeathEvent follows to hide the bar.
        health->displayAttributeInfo = info;
        info->SetOwner(&enemy.sceneObject());
    }
}

void GameBattleManager::LandBoss(Character& boss) {
    engine::Transform& body = boss.transform();
    const engine::Vector3 landing = bossPos ? bossPos->transform().position() : engine::Vector3::zero();
    body.position(landing + engine::Vector3(0, BossDropHeight, 0));
    body.eulerAngles({0, 180, 0});
    boss.IsTargetAble = false;
    boss.DisableCharacter();

    // The callbacks run up to 2 seconds later, when the boss or the landing point may be gone, so
    // they hold checked references.
    const engine::Ref<Character> handle(&boss);
    const engine::Ref<engine::SceneObject> point = bossPos;
    engine::Sequence& landingSequence = engine::Tweens::sequence();
    // Tied to the controller: it ends, doing nothing more, when the battle goes.
    landingSequence.target(this);
    landingSequence.appendInterval(0.5f);
    landingSequence.append(engine::Tweens::localMoveY(body, 0, 0.5f).ease(engine::Ease::InExpo));
    landingSequence.appendCallback([point] {
        if (engine::SceneObject* p = point.get())
            if (auto* feedback = p->getComponent<engine::FeedbackPlayer>()) feedback->playFeedbacks();
    });
    landingSequence.appendInterval(1.0f);
    landingSequence.appendCallback([handle] {
        if (Character* b = handle.get()) {
            b->EnableCharacter();
            b->IsTargetAble = true;
        }
    });

    // Each health change of the boss goes to ChangeBossHP; the contains test keeps one hit from
    // being counted twice.
    if (StatHolder* stats = boss.StatHolder())
        if (AttributeInstance* life = stats->GetAttribute("Health");
            life && !life->OnChangeValueCallBack.contains(this, &GameBattleManager::ChangeBossHP))
            life->OnChangeValueCallBack.add(this, &GameBattleManager::ChangeBossHP);
}

// Counts only health changes whose source is a combat node owned by the hero. A fall from 500 to
// 470 adds 30 to DamageBoss and raises an event with that 30, not with the running total.
void GameBattleManager::ChangeBossHP(const ChangeValueAttributeEvent& change) {
    if (!change.sourceObject) return;
    const CombatNode* node = change.sourceObject->getComponent<CombatNode>();
    Character* hero = Hero();
    if (!node || !hero || node->Owner() != hero) return;
    const double lost = change.previousValue - change.currentValue;
    DamageBoss += lost;
    engine::EventBus::Raise(DamageBossEvent{lost});
}

void GameBattleManager::KillAll() {
    // Backwards: each death moves the last enemy into the hole, which was visited already.
    for (int i = enemies.Count() - 1; i >= 0; --i) {
        // One death can set off others, so the list may have shrunk past this index since the last
        // turn.
        if (i >= enemies.Count()) continue;
        Character* enemy = enemies[i].get();
        if (!enemy || namedBoss(enemy->sceneObject())) continue;
        // Abilities are stopped first, while the enemy is still alive and listed.
        if (auto* abilities = enemy->AbilityController()) abilities->StopAll();
        if (auto* health = enemy->getComponent<HealthBehavior>()) health->Die();
    }
}

// Brings the hero back into the running battle and clears the field of everything but bosses. The
// abilities are enabled before the routine starts, because it triggers them one after another.
void GameBattleManager::ReviveMainCharacter() {
    // Without this a second death after the revival would not raise FailedEvent.
    endgame = false;
    Character* hero = Hero();
    if (!hero) return;
    hero->sceneObject().setActive(true);
    if (auto* health = hero->getComponent<HealthBehavior>()) health->Revive();
    hero->EnableCharacter();
    KillAll();
    if (BattleManager* hud = BattleManager::Instance().get()) hud->Revive();
    hero->RemoveAllFillColor();
    hero->EnableCharacter();
    if (auto* abilities = hero->AbilityController()) abilities->EnableAbility();
    startRoutine(TriggerAbility());
}

// Triggers the hero's abilities one by one with growing gaps. Each turn waits i steps after the
// one before, so the abilities fire at 0, 1, 3 and 6 steps from the start. The list size is read
// anew each turn, so an ability added meanwhile gets its turn too.
engine::Routine GameBattleManager::TriggerAbility() {
    const engine::Ref<Character> hero(Hero());
    for (int i = 0;; ++i) {
        Character* fighter = hero.get();
        CharacterAbilityController* abilities = fighter ? fighter->AbilityController() : nullptr;
        if (!abilities || i >= static_cast<int>(abilities->controllerAbilities.size())) co_return;
        co_await engine::WaitForSeconds{static_cast<float>(i) * AbilityStep};
        // The wait may have outlived the hero or its controller, so both are looked up again.
        if (Character* still = hero.get())
            if (auto* now = still->AbilityController()) now->TriggerAbilityIndex(i);
    }
}

// Shows a floating number over the hero and adds the stars to the hub. The two are independent:
// with no pooled text to show, the stars are still added.
void GameBattleManager::BonusStar(int n) {
    GlobalVariables* hub = globalVariables.get();
    Character* hero = Hero();
    if (engine::SceneObject* star = PoolExtension::SpawnFromPool(prefabStar.get(), PoolExtension::CommonPoolName, 1)) {
        auto* text = star->getComponentInChildren<engine::TextMesh>(true);
        // Switched off while it is being placed, so that switching it on below starts the
        // animation from the new position.
        star->setActive(false);
        if (auto* mesh = star->getComponentInChildren<engine::MeshRenderer>(true)) mesh->enabled(true);
        AnimationText& animation = star->getOrAddComponent<AnimationText>();
        const engine::Vector3 origin = hero ? hero->transform().position() : engine::Vector3::zero();
        // One unit above the hero, with up to 0.3 of scatter so that several numbers in a row do
        // not cover each other.
        const engine::Vector3 at = origin + engine::Vector3(0, 1, 0) + engine::Random::insideUnitSphere() * 0.3f;
        star->transform().position(at);
        animation.cachePos = at;
        // Switching it on plays the opening again, a recycled text included.
        star->setActive(true);
        if (text) text->text(std::to_string(n));
    }
    if (hub) hub->Star(hub->Star() + n);
}

// ---- Deaths ----

void GameBattleManager::OnDeathEvent(Character* character) {
    // An enemy is taken off the list and out of its slot before CharacterDeathEvent goes out, so
    // subscribers find the tables already settled. The hero keeps its listener, since it can be
    // revived and die again.
    if (!character) return;
    Character* hero = Hero();
    if (character != hero) {
        if (auto* health = character->getComponent<HealthBehavior>())
            if (IDisplayAttrInfo* display = health->displayAttributeInfo.get()) display->sceneObject().setActive(false);
        character->OnDeathEvent.remove(this, &GameBattleManager::OnDeathEvent);
        const int index = enemies.IndexOf(character);
        if (index >= 0) {
            // The last enemy fills the gap, just as RemoveEnemyMove does with the slots. If enemy
            // 1 of 4 dies, enemy 3 becomes number 1 in both tables. A removal that shifted the
            // rest down would pair enemies with the wrong slots.
            enemies.RemoveAt(index);
            character->IsRemoved = true;
            for (int i = 0; i < enemies.Count(); ++i)
                if (Character* enemy = enemies[i].get()) enemy->IndexMove = i;
            // The dead enemy has left the list, so the renumbering above did not touch its
            // IndexMove, which still names the slot to free. Clearing it to -1 has to wait until
            // after this call.
            RemoveEnemyMove(character);
            character->IndexMove = -1;
        }
        engine::EventBus::Raise(CharacterDeathEvent{character});
    } else if (!endgame) {
        // Holds back further FailedEvents until ReviveMainCharacter clears the flag.
        endgame = true;
        engine::EventBus::Raise(FailedEvent{});
    }
    if (modeOf(globalVariables.get()) == BattleMode::Mine) MineCoin(*character);
}

void GameBattleManager::AddMineCoin() {
    GlobalVariables* hub = globalVariables.get();
    auto* loot = hub ? hub->mineInventory.get() : nullptr;
    // With no hub or no mine variable there is nowhere to put the loot. A variable that holds no
    // inventory yet is given one below.
    if (!loot) return;
    if (!loot->value()) loot->value(std::make_shared<Inventory>());
    loot->value()->AddItem("Coin", "Currency", 1);
}

// Sends a coin from the dead fighter to the HUD counter. The coin is credited when it lands, not
// when it starts; if there is no counter, layer, target or pooled coin, it is credited at once.
void GameBattleManager::MineCoin(Character& dead) {
    IHudCounter* counter = counterOf("Coin");
    engine::Transform* layer = counter ? counter->FlightLayer() : nullptr;
    engine::Transform* target = counter ? counter->FlyTarget() : nullptr;
    engine::Ref<engine::SpawnPool> pool;
    engine::SceneObject* coin =
        layer && target ? PoolExtension::SpawnFromPool(coinPrefab.get(), PoolExtension::CommonPoolName, pool, 1, layer)
                        : nullptr;
    if (!coin) {
        AddMineCoin();
        return;
    }
    engine::Camera* camera = MainCamera();
    const engine::Vector3 world = dead.transform().position();
    // The coin lives in the HUD layer, so the place of death is converted to screen coordinates.
    // Without a camera the world position is used as it is.
    coin->transform().position(camera ? camera->worldToScreenPoint(world) : world);
    // The tweens move the local position, so the target is converted into the layer's space. The
    // duration below compares the two positions before that conversion.
    const engine::Vector3 goal = layer->inverseTransformPoint(target->position());
    const float duration = engine::Vector3::distance(coin->transform().position(), target->position()) / CoinSpeed;

    const engine::Ref<GameBattleManager> self(this);
    const engine::Ref<engine::SceneObject> flying(coin);
    const engine::Ref<IHudCounter> display(counter);
    // The sideways and upward moves last equally long, but this one speeds up while the other is
    // even, which bends the path. Only this one has a completion callback, so each coin is
    // credited once.
    engine::Tweens::localMoveX(coin->transform(), goal.x, duration)
        .ease(engine::Ease::InSine)
        .onComplete([self, flying, pool, display] {
            // The coin goes back to its pool even when the battle is gone; only the credit needs
            // the battle.
            if (engine::SpawnPool* owner = pool.get())
                if (engine::SceneObject* c = flying.get()) owner->despawn(*c);
            GameBattleManager* battle = self.get();
            if (!battle) return;
            // Taken off the list before it is credited, so LandMineCoins cannot count the same
            // coin again.
            std::erase(battle->flyingCoins_, flying);
            battle->AddMineCoin();
            if (IHudCounter* shownCounter = display.get()) shownCounter->AddAnimation(false);
        });
    engine::Tweens::localMoveY(coin->transform(), goal.y, duration).ease(engine::Ease::Linear);
    flyingCoins_.push_back(flying);
}

// ---- Waves ----

void GameBattleManager::OnBusEvent(const NextWaveEvent&) {
    // Begins the next wave for the hero: health first, then abilities. Growth of the maximum since
    // the last snapshot is added to the current health as well. If it rose from 100 to 130, a hero
    // at 40 goes to 70; a lower or equal maximum changes nothing.
    Character* hero = Hero();
    if (!hero) return;
    if (StatHolder* stats = hero->StatHolder()) {
        const double max = stats->GetStatValue("MaxHP");
        if (max > cacheMaxHp) {
            stats->ModifyAttribute("Health", max - cacheMaxHp, ObjectKey(this), nullptr);
            if (auto* health = hero->getComponent<HealthBehavior>()) health->ClaimHP();
            if (BattleManager* hud = BattleManager::Instance().get()) hud->UpdateHPBar();
        }
    }
    if (auto* abilities = hero->AbilityController()) {
        abilities->EnableAbility();
        abilities->TriggerAll();
    }
}

void GameBattleManager::OnBusEvent(const EndWaveEvent& e) {
    // Remembered for OpenChestRollWeapon, which runs later, on a tap or when the wait ends.
    cacheWave = e.indexWave;
    if (!e.lastWave) {
        // The hub's own roll table goes before the shared one. With neither, a default RatePerWave
        // decides.
        const RollWeapon* rates = globalVariables && globalVariables->rollWeapon ? globalVariables->rollWeapon.get()
                                                                                 : RollWeapon::Instance().get();
        // Declared outside the choice below because rate may refer to it until the end of the
        // block.
        const RatePerWave fallbackRate;
        const RatePerWave& rate = rates ? rates->GetTargetRatePerWave(chapterIndex_, e.indexWave) : fallbackRate;
        RollWeapon::SlotRandom = rate.slot;
        // At most one chest is shown: the card roll goes before the fortune roll, and the plain
        // end-of-wave chest is what remains. After the last wave there is none.
        if (rate.rollCard) ShowChestRoll();
        else if (rate.rollMine) ShowFortune();
        else Next();
    }
    if (Character* hero = Hero()) {
        if (auto* abilities = hero->AbilityController()) abilities->DisableAbility();
        // The mark for the next NextWaveEvent: whatever the chests add to the maximum from here on
        // is healed when that event comes.
        if (StatHolder* stats = hero->StatHolder()) cacheMaxHp = stats->GetStatValue("MaxHP");
    }
}

// ---- Chests ----

void GameBattleManager::ShowChest(engine::SceneObject* chest) {
    // Starts the countdown along with showing the chest. The player can tap it, or onLateUpdate
    // opens it after ChestWait.
    showObject(chest, true);
    waitAction = ChestWait;
}

void GameBattleManager::OpenChestRollWeapon() {
    // Stops the countdown, so a tapped chest is not opened a second time by the timer.
    waitAction = 0;
    if (modeOf(globalVariables.get()) == BattleMode::Boss) {
        if (BattleManager* hud = BattleManager::Instance().get()) hud->BeginBattle();
    } else if (InteractableObjectManager* board = InteractableObjectManager::Instance().get()) {
        // The board is given the wave index less one: after an EndWaveEvent with index 3 it gets
        // 2.
        board->AdjustWeapon(chapterIndex_, cacheWave - 1);
    }
    showObject(chestEndWave.get(), false);
}

void GameBattleManager::RollCard() {
    if (auto* roll = _rollEvent.get()) roll->raise();
    // Hiding the chest is what keeps onLateUpdate from opening it again, as it only opens chests
    // that are shown.
    showObject(chestRollCard.get(), false);
    waitAction = 0;
}

void GameBattleManager::RollFortune() {
    if (auto* roll = _rollFortune.get()) roll->raise();
    showObject(rollFortune.get(), false);
    waitAction = 0;
}

void GameBattleManager::Next() { ShowChest(chestEndWave.get()); }

void GameBattleManager::ShowChestRoll() { ShowChest(chestRollCard.get()); }

void GameBattleManager::ShowFortune() { ShowChest(rollFortune.get()); }

void GameBattleManager::HitMainCharacter() {
    if (GlobalVariables* hub = globalVariables.get())
        if (auto* hit = hub->hitCharacter.get()) hit->raise();
}

void GameBattleManager::BackHome() { engine::SceneManager::current().loadSceneAsync("HomeScene", engine::LoadSceneMode::Single); }

engine::Camera* GameBattleManager::MainCamera() {
    // Looked up on first use and again whenever the remembered camera has gone.
    if (!_camera) _camera = engine::Camera::main();
    return _camera.get();
}

// ---- Frame ----

void GameBattleManager::onLateUpdate() {
    // Moving in the late update lets the setters called earlier in the frame take effect in that
    // same frame. Without a hero the enemies are moved against the origin.
    const Character* hero = Hero();
    Move(engine::Time::deltaTime(), hero ? hero->transform().position() : engine::Vector3::zero());
    // Game time: a pause is not counted, fast mode counts game seconds.
    Ixel::Pellora::AppEventTrackerManager::startLevel += engine::Time::deltaTime();
    if (waitAction <= 0) return;
    // Real time, unlike the battle clock above: a chest waits equally long in fast mode and goes
    // on counting while the game is paused.
    waitAction -= engine::Time::unscaledDeltaTime();
    if (waitAction > 0) return;
    waitAction = 0;
    // The countdown does not record which chest it belongs to, so the one that is shown is opened.
    if (shown(chestEndWave)) OpenChestRollWeapon();
    if (shown(chestRollCard)) RollCard();
    if (shown(rollFortune)) RollFortune();
}

void GameBattleManager::onCreate() {
    Singleton::onCreate();
    // The chests' tap bindings.
    const auto wire = [this](engine::SceneObject* chest, void (GameBattleManager::*open)()) {
        // A chest without a button cannot be tapped but still opens when its wait ends.
        if (auto* button = chest ? chest->getComponent<engine::Button>() : nullptr) button->onClick.add(this, open);
    };
    wire(chestEndWave.get(), &GameBattleManager::OpenChestRollWeapon);
    wire(chestRollCard.get(), &GameBattleManager::RollCard);
    wire(rollFortune.get(), &GameBattleManager::RollFortune);
}

void GameBattleManager::onEnable() {
    engine::EventBus::Subscribe<EndWaveEvent>(this);
    engine::EventBus::Subscribe<NextWaveEvent>(this);
}

void GameBattleManager::onDisable() {
    // Unlocks features from the save's progress on the way out of a battle, then clears what the
    // battle shared with others.
    GlobalVariables* hub = globalVariables.get();
    GameData* save = hub ? hub->Record() : nullptr;
    const GameConfig* config = GameConfig::Instance().get();
    // Skipped while the application quits. A row with chapter 2 and level 5 is met by any wave
    // once the best zone is 3, while at best zone 2 it takes a best wave of 5 or more.
    if (!isQuitting && !engine::World::current().quitting() && save && config)
        for (const FeatureConfig& row : config->featureConfig)
            if (row.chapterUnlock < save->BestZone || (row.chapterUnlock == save->BestZone && save->BestWave >= row.levelUnlock))
                save->AddFeature(row.feature);
    RPG::Scripts::Core::RPGUltis::ClearPool();
    engine::EventBus::Unsubscribe<EndWaveEvent>(this);
    engine::EventBus::Unsubscribe<NextWaveEvent>(this);
    // Put back without a notification, so listeners to the wave number do not react to a battle
    // that is closing.
    if (hub)
        if (auto* wave = hub->currentWave.get()) wave->setValueWithoutNotify(1);
}

void GameBattleManager::LandMineCoins() {
    // Credits the coins still in flight without waiting for them to land. The list is moved out
    // first, so nothing that runs during the loop can change what is being walked.
    std::vector<engine::Ref<engine::SceneObject>> flying = std::move(flyingCoins_);
    flyingCoins_.clear();
    for (const auto& coin : flying) {
        if (engine::SceneObject* object = coin.get()) {
            // Ending the tweens keeps the landing callback from crediting the coin again after the
            // line below has done so.
            engine::Tweens::kill(*object);
            engine::Object::destroy(object);
        }
        AddMineCoin();
    }
}

void GameBattleManager::onDestroy() {
    RPG::Scripts::Core::RPGUltis::ClearPool();
    // Coins still in flight are removed here without being credited; to count them, LandMineCoins
    // has to be called earlier.
    transformMove.clear();
    currentIndex = 0;
    // Coins in flight live under the HUD, outside the battle scene: they stop with it.
    for (const auto& flying : flyingCoins_)
        if (engine::SceneObject* coin = flying.get()) {
            engine::Tweens::kill(*coin);
            engine::Object::destroy(coin);
        }
    flyingCoins_.clear();
}

// Tells onDisable to leave the save record alone.
void GameBattleManager::onApplicationQuit() { isQuitting = true; }

// ---- Movement table ----

bool GameBattleManager::AddEnemyMove(Character* character) {
    // Gives the character the first free slot, which is always the one after the last in use. When
    // the table is full, IndexMove becomes -1 and the character is not moved by the batch.
    if (!character) return false;
    if (currentIndex >= MoveSlotCount) {
        engine::Log::warning("GameBattleManager: every movement slot is in use; " + character->sceneObject().name() +
                             " gets none");
        character->IndexMove = -1;
        return false;
    }
    const auto* movement = character->getComponent<CharacterMovement>();
    character->IndexMove = currentIndex;
    // A new agent faces down the field with no step pending. The speed is read once here, so later
    // changes must come through SetSpeed; without a movement component it is 0.
    agentsEnemy[static_cast<size_t>(currentIndex)] =
        Agent{{0, 0, -1}, {}, EnemyRadius, movement ? static_cast<float>(movement->SpeedMove) : 0.0f, true};
    // Cut or padded to the slot count, so the transform appended next lands at exactly the agent's
    // index.
    transformMove.resize(static_cast<size_t>(currentIndex));
    transformMove.emplace_back(&character->transform());
    ++currentIndex;
    return true;
}

// Frees a slot by copying the last one into it, so the used slots stay gapless. With 5 in use,
// freeing slot 1 moves slot 4 there and leaves 4. It changes no IndexMove: OnDeathEvent renumbers
// the moved enemy.
void GameBattleManager::RemoveEnemyMove(Character* character) {
    if (currentIndex <= 0 || !character) return;
    const int index = character->IndexMove;
    if (index < 0 || index >= currentIndex) return;
    const int last = currentIndex - 1;
    agentsEnemy[static_cast<size_t>(index)] = agentsEnemy[static_cast<size_t>(last)];
    if (static_cast<size_t>(last) < transformMove.size()) {
        transformMove[static_cast<size_t>(index)] = transformMove[static_cast<size_t>(last)];
        transformMove.resize(static_cast<size_t>(last));
    }
    currentIndex = last;
}

void GameBattleManager::SetDirection(int index, float x, float y, float z) {
    // Calls with an index outside the used slots, such as the -1 of a dead or slotless enemy,
    // change nothing.
    if (inUse(index)) agentsEnemy[static_cast<size_t>(index)].direction = {x, y, z};
}

void GameBattleManager::SetSpeed(int index, float speed) {
    if (inUse(index)) agentsEnemy[static_cast<size_t>(index)].speed = speed;
}

void GameBattleManager::SetDeltaPosition(int index, float x, float y, float z) {
    // Replaces the pending step rather than adding to it, and Move clears it, so a walking enemy
    // has to set it every frame.
    if (inUse(index)) agentsEnemy[static_cast<size_t>(index)].deltaPosition = {x, y, z};
}

engine::Transform* GameBattleManager::slotTransform(int index) const {
    // A negative index turns into a huge unsigned number here and fails the same size test, giving
    // null.
    return static_cast<size_t>(index) < transformMove.size() ? transformMove[static_cast<size_t>(index)].get() : nullptr;
}

// The smaller of the two counts, so Move does not reach past either table if they should differ
// for a moment.
int GameBattleManager::slotsInUse() const { return std::clamp(std::min(currentIndex, enemies.Count()), 0, MoveSlotCount); }

// Moves all enemies in fixed stages: read positions, apply each pending step, push the crowd
// apart, keep enemies off the hero and in front of it, write back. The later stages correct the
// earlier ones, so the hero's limits must stay last.
void GameBattleManager::Move(float dt, const engine::Vector3& hero) {
    using engine::Vector3;
    const int n = slotsInUse();

    // Positions are read once and written once at the end: only these transforms move here,
    // so the cache holds what the transform would report, and a transform's position set
    // last is all that stays of the ones set before. Only the slots in use are filled: a
    // battle mostly has a few enemies, and clearing the whole table cost more than moving them.
    alignas(Vector3) std::byte atBytes[sizeof(Vector3) * MoveSlotCount];
    // Raw memory seen as vectors. Only the first n are constructed below, so nothing may read
    // at[n] or beyond; slot and present are likewise left unset there.
    Vector3* const at = reinterpret_cast<Vector3*>(atBytes);
    std::array<engine::Transform*, MoveSlotCount> slot;
    std::array<bool, MoveSlotCount> present;  // filled below for the slots in use, all the push reads
    for (int i = 0; i < n; ++i) {
        // An unfilled slot or a destroyed transform gives null, and every later stage passes over
        // it while the indices stay aligned.
        engine::Transform* t = agentsEnemy[static_cast<size_t>(i)].filled ? slotTransform(i) : nullptr;
        slot[static_cast<size_t>(i)] = t;
        present[static_cast<size_t>(i)] = t != nullptr;
        new (&at[i]) Vector3(t ? t->position() : Vector3::zero());
    }
    const auto place = [&](int i, const Vector3& p) { at[i] = p; };

    for (int i = 0; i < n; ++i) {
        Agent& agent = agentsEnemy[static_cast<size_t>(i)];
        if (!slot[static_cast<size_t>(i)]) continue;
        const Vector3 step = Ground(agent.deltaPosition);
        // A step counts for one frame; left in place it would be walked again on the next.
        agent.deltaPosition = Vector3::zero();
        const Vector3 p = at[i];
        // A step against the facing direction is taken as it is, without the speed. Facing (0, 0,
        // -1), a step of (0, 0, 0.2) moves the enemy back by 0.2. Any other step gives only its
        // length: (0, 0, -0.02) at speed 2 moves it 0.04 along the direction, whichever way the
        // step itself pointed.
        if (Vector3::dot(agent.direction, step) < 0) {
            place(i, Vector3(p.x + step.x, p.y, p.z + step.z));
        } else {
            const Vector3 forward = DirectionOrZero(agent.direction) * (step.magnitude() * agent.speed);
            place(i, p + forward);
        }
    }

    // Runs on the stepped positions and before the hero's checks, so enemies pushed toward the
    // hero are still corrected below.
    crowd_.push(agentsEnemy.data(), at, present.data(), n, dt);

    for (int i = 0; i < n; ++i) {
        if (!slot[static_cast<size_t>(i)]) continue;
        Vector3 p = at[i];
        // Eases the enemy out instead of setting it on the ring: it moves one unit per second, so
        // with a dt of 0.02 an enemy at distance 0.5 gains 0.02 this frame. While the game is
        // paused dt is 0 and it stays put.
        if (Vector3::distance(hero, p) < HeroRing) {
            p = p - DirectionOrZero(Ground(hero - p)) * dt;
            place(i, p);
        }
        // Uses the position after the ring's push. With the hero at z 0, an enemy at z -0.5 is put
        // back to 0, so none ends a frame behind the hero.
        if (p.z < hero.z) place(i, Vector3(p.x, p.y, hero.z));
    }
    for (int i = 0; i < n; ++i)
        if (engine::Transform* t = slot[static_cast<size_t>(i)]) t->position(at[i]);
}

// Lists the references that are set from outside, each under its name. The strings are data: a
// member can be renamed freely while its string stays as it is.
void GameBattleManager::describe(engine::FieldList<GameBattleManager>& f) {
    f.field("globalVariables", &GameBattleManager::globalVariables);
    f.field("attachmentPlayer", &GameBattleManager::attachmentPlayer);
    f.field("mainCharacterData", &GameBattleManager::mainCharacterData);
    f.field("levelData", &GameBattleManager::levelData);
    f.field("currentChapter", &GameBattleManager::currentChapter);
    f.field("prefabStar", &GameBattleManager::prefabStar);
    f.field("normalMusic", &GameBattleManager::normalMusic);
    f.field("bossMusic", &GameBattleManager::bossMusic);
    f.field("chestEndWave", &GameBattleManager::chestEndWave);
    f.field("chestRollCard", &GameBattleManager::chestRollCard);
    f.field("rollFortune", &GameBattleManager::rollFortune);
    f.field("attachmentMap", &GameBattleManager::attachmentMap);
    f.field("bossPos", &GameBattleManager::bossPos);
    f.field("coinPrefab", &GameBattleManager::coinPrefab);
    f.field("_rollEvent", &GameBattleManager::_rollEvent);
    f.field("_rollFortune", &GameBattleManager::_rollFortune);
}

namespace {
// What one battle leaves for the next belongs to the world it ran in.
[[maybe_unused]] const bool battleStaticsReset = (engine::World::onReset([] {
                                                      // Registered during static initialisation, with the
                                                      // comma expression giving the constant its value.
                                                      // These values are static and would otherwise carry
                                                      // over into the next world; going through
                                                      // FactorTimeScale also puts the engine's own time
                                                      // scale back to 1.
                                                      GameBattleManager::DamageBoss = 0;
                                                      GameBattleManager::FactorTimeScale(1.0f);
                                                      RollWeapon::SlotRandom = 0;
                                                  }),
                                                  true);
}  // namespace

}  // namespace Trovek

ENGINE_KIND(Trovek::GameBattleManager);
