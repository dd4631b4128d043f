#pragma once
// The controller of one battle, a scene singleton of the battle scene. It builds the battle
// when the scene starts (map and waves of the mode, the hero from the in-battle record with
// its extra board cells, starting stars and health), builds every fighter of the battle,
// keeps the live enemies and their movement slots, reacts to deaths, to the beginning and
// the end of each wave (the end-of-wave chest), revives the hero, and tidies up when the
// scene goes.
//
// Start, in one frame (onStart): mine loot emptied; movement table emptied; the analytics level
// timer and boss damage 0; normal music; the "Game" assets preloaded; new objects go to the
// battle's scene; map and waves by mode (normal: the chapter's, a chapter past the last playing
// the last one; boss duel: the variant's map, the spawner makes the boss wave; mine: the
// level's); frame-rate target 60; the hub's main inventory is the hero record's; the hero is
// built at the hero attachment, gets a Flat "Slot" modifier of clamp(BestZone - 1, 0, 8) and
// the whole part of its "StartingStar" stat as "Star", full health, abilities off; the level
// start is reported to analytics. A chapter, boss variant or mine level outside its table, or
// a level whose content does not check, stops the start: the reason is logged and the battle
// leads home.
//
// Enemies: list position i is movement slot i, and enemies[i].IndexMove == i; a death moves
// the last enemy (and its slot) into the hole. At most 200 enemies are alive: past that,
// AddCharacter for an enemy and AddEnemy build and register nothing, log it and return null
// (the list keeps its capacity of 256).
//
// Deaths: an enemy's raises CharacterDeathEvent after it left the list; the hero's raises
// FailedEvent once per life (a revive re-arms it). In the mine every death adds a coin to
// the mine loot, flown to the HUD's coin counter when there is one.
//
// Wave begin (NextWaveEvent): maximum health gained during the placement phase is added to
// health; the hero's abilities go on and all trigger. Wave end (EndWaveEvent): unless last,
// the chapter's rate entry for the wave chooses the chest (card roll, else fortune wheel,
// else weapon chest) and promises its free slot piece; the chest opens on its tap, or by
// itself after 3 s of real time. In every case the abilities go off.
//
// Everything delayed that the battle starts (the boss landing, mine coin flights, the
// revive's ability triggers) belongs to this controller and does nothing once it is gone.
//
// The movement batch (Move), once per frame after all updates, in three passes over the
// slots in use (min(enemies, currentIndex)):
//   1. each pending step is taken and cleared; a step against the walking direction (a
//      knock-back) moves the enemy by the step's ground part as it is, any other step by the
//      ground part's length times the slot's speed along the unit direction;
//   2. overlapping enemies (3D distance below the sum of their radii) are pushed apart
//      horizontally by dt per visit, the first of a pair only when the other one moves;
//   3. an enemy within 1 unit of the hero is pushed away from it by dt, and none ends
//      nearer than the hero's depth (z).
// Slot writes (SetDirection, SetSpeed, SetDeltaPosition) ignore indices outside the slots in
// use (a negative one, a stale one after a death), so nothing writes outside the table.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/Agent.h"
#include "battle/CrowdPush.h"
#include "battle/EndWaveEvent.h"
#include "battle/NextWaveEvent.h"
#include "data/CharacterInstanceSave.h"
#include "data/stats/ChangeValueAttributeEvent.h"
#include "engine/core/EventBus.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Routine.h"
#include "framework/DynamicArray.h"
#include "framework/Singleton.h"

class Character;
class CharacterInstanceSaveVariable;
class GlobalVariables;

namespace engine {
class AudioSource;
class Camera;
class ObjectTemplate;
}  // namespace engine

namespace Trovek {

class LevelData;
class LevelElementData;

class GameBattleManager : public Singleton<GameBattleManager>,
                          public engine::IBusListener<EndWaveEvent>,
                          public engine::IBusListener<NextWaveEvent> {
public:
    static constexpr int EnemyCapacity = 256;
    static constexpr int MoveSlotCount = 200;
    static constexpr int MaxExtraSlots = 8;
    // Real-time seconds before a shown chest opens by itself.
    static constexpr float ChestWait = 3.0f;
    // Game-time seconds between the revive's ability triggers grow by this.
    static constexpr float AbilityStep = 0.3f;
    static constexpr float EnemyRadius = 0.2f;
    static constexpr int FrameRateTarget = 60;

    // ---- Set in the scene ----
    engine::Ref<::GlobalVariables> globalVariables;
    // The hero is parented here and placed at its position.
    engine::Ref<engine::SceneObject> attachmentPlayer;
    // The in-battle hero record (a copy of the selected hero, made by the home scene).
    engine::Ref<CharacterInstanceSaveVariable> mainCharacterData;
    engine::Ref<LevelData> levelData;
    // Counted from 1.
    engine::Ref<engine::SharedVariable<int>> currentChapter;
    engine::Ref<engine::ObjectTemplate> prefabStar;
    // Exactly one of them is on.
    engine::Ref<engine::AudioSource> normalMusic;
    engine::Ref<engine::AudioSource> bossMusic;
    // The end-of-wave chests: weapons, card roll, fortune wheel.
    engine::Ref<engine::SceneObject> chestEndWave;
    engine::Ref<engine::SceneObject> chestRollCard;
    engine::Ref<engine::SceneObject> rollFortune;
    engine::Ref<engine::SceneObject> attachmentMap;
    // Where the duel boss lands; its feedback plays on landing.
    engine::Ref<engine::SceneObject> bossPos;
    engine::Ref<engine::ObjectTemplate> coinPrefab;
    // Open the card roll and the fortune wheel.
    engine::Ref<engine::SharedEvent<>> _rollEvent;
    engine::Ref<engine::SharedEvent<>> _rollFortune;

    // ---- Run time ----
    // The live enemies in slot order.
    DynamicArray<engine::Ref<Character>> enemies{EnemyCapacity};
    // The "Game" assets preloaded for the battle.
    std::vector<engine::Ref<engine::Object>> holdReference;
    // The hero's death has been reported; cleared by a revive.
    bool endgame = false;
    bool isQuitting = false;
    engine::Ref<engine::Camera> _camera;
    // indexWave of the last EndWaveEvent.
    int cacheWave = 0;
    // Real-time seconds until the shown chest opens by itself; 0: none pending.
    float waitAction = 0;
    double cacheMaxHp = 0;

    // The movement table: slot i belongs to the enemy at position i of `enemies`, whose
    // transform is transformMove[i]; the first currentIndex slots are in use. Slots past
    // currentIndex keep stale values and are never read.
    std::array<Agent, MoveSlotCount> agentsEnemy{};
    std::vector<engine::Ref<engine::Transform>> transformMove;
    int currentIndex = 0;

    // ---- Process-wide ----
    // The battle speed factor (1, or 1.5 in fast mode); setting it sets the time scale.
    static float FactorTimeScale() { return factorTimeScale_; }
    static void FactorTimeScale(float value);
    // The hero's damage to the duel boss in this battle; 0 at every battle start.
    inline static double DamageBoss = 0;
    // Failed normal battles since the last victory, kept in the save store ("LoseCount").
    static int LoseCount();
    static void LoseCount(int value);

    // ---- Fighters ----
    // Builds (or reuses) and places a fighter of the record's kind: team 0 the hero, 1 an
    // enemy (registered with a movement slot). Null when the record names no fighter kind,
    // or for an enemy while 200 are alive.
    Character* AddCharacter(const std::shared_ptr<CharacterInstanceSave>& record, int team, int layer,
                            const engine::Vector3& position);
    // Registers an existing enemy again (a reborn one); refused while 200 are alive.
    bool AddEnemy(Character* character);
    // Kills every enemy whose object name, in any case, does not contain "boss".
    void KillAll();
    void ReviveMainCharacter();
    // Triggers the hero's ability i after i x 0.3 s more of game time than ability i - 1.
    engine::Routine TriggerAbility();
    // Grants n stars with a floating text above the hero.
    void BonusStar(int n);

    // ---- Chests ----
    void OpenChestRollWeapon();
    void RollCard();
    void RollFortune();
    // Shows the weapon chest (after a card roll or a fortune spin).
    void Next();
    void ShowChestRoll();
    void ShowFortune();

    // Mine coins still flying to the HUD join the loot at once (the result grants it).
    void LandMineCoins();

    void HitMainCharacter();
    // Loads the home scene alone, without the loading overlay.
    void BackHome();
    void LoadSceneObjects();
    engine::Camera* MainCamera();

    // ---- Movement table ----
    // Takes slot currentIndex for the enemy (refused when the table is full).
    bool AddEnemyMove(Character* character);
    // Moves the last slot into the enemy's; nothing without slots in use.
    void RemoveEnemyMove(Character* character);
    void SetDirection(int index, float x, float y, float z);
    void SetSpeed(int index, float speed);
    void SetDeltaPosition(int index, float x, float y, float z);
    void Move(float dt, const engine::Vector3& hero);

    // ---- Handlers ----
    void OnDeathEvent(Character* character);
    void ChangeBossHP(const ChangeValueAttributeEvent& change);
    void OnBusEvent(const NextWaveEvent& e) override;
    void OnBusEvent(const EndWaveEvent& e) override;

    // The 0-based chapter the battle plays (for its rates and the board).
    int ChapterIndex() const { return chapterIndex_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    static void describe(engine::FieldList<GameBattleManager>& f);

private:
    bool StartBattle();
    bool PlaceLevel();
    void PlaceMap(engine::ObjectTemplate* map);
    void LeadHome(const std::string& why);
    bool TableFull() const;
    void ShowChest(engine::SceneObject* chest);
    void RegisterEnemy(Character& enemy);
    void AddHealthBar(Character& enemy);
    void LandBoss(Character& boss);
    void MineCoin(Character& dead);
    void AddMineCoin();
    Character* Hero() const;
    bool inUse(int index) const { return index >= 0 && index < std::min(currentIndex, MoveSlotCount); }
    engine::Transform* slotTransform(int index) const;
    int slotsInUse() const;

    inline static float factorTimeScale_ = 1.0f;
    int chapterIndex_ = 0;
    // Mine coins in flight, put away when the battle goes.
    std::vector<engine::Ref<engine::SceneObject>> flyingCoins_;
    // The batch move's pair pass, with the near pairs it keeps between frames.
    CrowdPush crowd_;
};

}  // namespace Trovek
