#pragma once
// The battle HUD, a scene singleton of the battle scene: the mode's layer, the wave text and
// the running wave's kill progress, the hero's health and shield bars, the stat panel of the
// placed weapons between waves, the boss warning and the duel's damage total. It also opens
// the weapon board 5 s of game time after the start (in a duel, the card roll instead).
//
// Texts take their format from what the scene wrote in them: "{0}" receives the value, the
// wave text's "{1}" the number of waves. The kill progress counts against the running wave of
// the wave runner (its own count, enemies added at wave start included), in every mode; a
// wave of no enemies, a hero of no maximum health or a weapon of no cooldown shows 0, never a
// division by zero.
//
// The stat panel sums the weapons equipped in the battle inventory (a weapon held in a drag
// has left it): "Attack" and "Armor" at the weapon's board level (counted from 0), healing
// per second ("HealPoint" / "CoolDown") raised to the next whole number, all in single
// precision, counted up over 0.5 s. It is recomputed whenever the board attaches or takes off
// a weapon (EquipWeaponConfigEvent).

#include <string>

#include "battle/DamageBossEvent.h"
#include "battle/EndWaveEvent.h"
#include "battle/EquipWeaponConfigEvent.h"
#include "battle/NextWaveEvent.h"
#include "combat/fighter/CharacterDeathEvent.h"
#include "data/stats/ChangeValueAttributeEvent.h"
#include "engine/core/EventBus.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/time/Routine.h"
#include "framework/Singleton.h"

class UIElement;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Trovek {

class IBattleBoard;
class InteractableObjectManager;

class BattleManager : public Singleton<BattleManager>,
                      public engine::IBusListener<EndWaveEvent>,
                      public engine::IBusListener<NextWaveEvent>,
                      public engine::IBusListener<CharacterDeathEvent>,
                      public engine::IBusListener<DamageBossEvent>,
                      public engine::IBusListener<EquipWeaponConfigEvent> {
public:
    static constexpr float BoardDelay = 5.0f;   // game time
    static constexpr float WarningTime = 1.5f;  // game time
    static constexpr float ProgressReset = 0.3f;
    static constexpr float FlashTime = 0.1f;
    static constexpr float CountUpTime = 0.5f;

    // ---- Set in the scene ----
    engine::Ref<InteractableObjectManager> _interactableObjectManager;
    engine::Ref<engine::Image> fillProcess;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::Image> flashHP;
    engine::Ref<engine::Image> shield;
    engine::Ref<engine::Image> shield1;
    engine::Ref<engine::SceneObject> statHolder;
    engine::Ref<engine::Text> currentHpText;
    engine::Ref<engine::Text> waveText;
    engine::Ref<engine::Text> damageText;
    engine::Ref<engine::Text> armorText;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Text> damageBoss;
    engine::Ref<UIElement> warningLayer;
    engine::Ref<UIElement> layerNormal;
    engine::Ref<UIElement> layerBoss;
    engine::Ref<UIElement> layerMine;

    // ---- Run time ----
    std::string damageFormat = "{0}";
    std::string armorFormat = "{0}";
    std::string hpFormat = "{0}";
    std::string waveFormat = "{0}/{1}";
    double cacheDamage = 0;
    double cacheArmor = 0;
    double cacheHealth = 0;
    int countDeathEvent = 0;
    // Raised once the board has been opened for the first placement phase.
    engine::Signal<> OnBoardOpened;

    double CurrentDamage() const { return currentDamage_; }
    void CurrentDamage(double value);
    double CurrentArmor() const { return currentArmor_; }
    void CurrentArmor(double value);
    double CurrentHealth() const { return currentHealth_; }
    void CurrentHealth(double value);

    // The three sums of the stat panel for what the battle inventory holds now.
    struct WeaponStats {
        float damage = 0;
        float armor = 0;
        float heal = 0;
    };
    static WeaponStats SumWeaponStats();
    // The fills of the health bar and the two shield bars (a shield beyond the maximum health
    // fills the second); all 0 without a maximum.
    struct BarFills {
        float health = 0;
        float shield = 0;
        float shield1 = 0;
    };
    static BarFills Bars(double health, double max, double shield);

    // Sizes the board to the hero's cells and prepares it.
    void Init();
    // First opening of the board: the open-chest button, then the board's reset.
    virtual void BeginBattle();
    // A scene binding: the board's next placement phase for the wave after the current one.
    void Next();
    // Wave text and progress reset.
    void UpdateInfoBattle();
    // Redraws the hero's health and shield bars.
    virtual void UpdateHPBar();
    void OnChangeValueCallBack(const ChangeValueAttributeEvent& change);
    void UpdateStat();
    // Shows the boss warning for 1.5 s of game time.
    virtual void ShowBoss();
    // Resets the wave's kill progress after a revive.
    virtual void Revive();
    engine::Routine DelayStart();

    // The running wave's number of enemies (0 when no wave runs).
    static int RunningWaveTotal();
    // The number of waves of the battle: the mine's six, else the chapter's.
    static int TotalWaves();
    // The board the HUD opens; null when the battle has none.
    IBattleBoard* Board() const;

    void OnBusEvent(const EndWaveEvent& e) override;
    void OnBusEvent(const NextWaveEvent& e) override;
    void OnBusEvent(const CharacterDeathEvent& e) override;
    void OnBusEvent(const DamageBossEvent& e) override;
    void OnBusEvent(const EquipWeaponConfigEvent& e) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    static void describe(engine::FieldList<BattleManager>& f);

private:
    void ShowHealthBars(bool shown);

    double currentDamage_ = 0;
    double currentArmor_ = 0;
    double currentHealth_ = 0;
    // The hero's attributes the bars listen to.
    engine::Ref<engine::Object> listenedHero_;
};

}  // namespace Trovek
