/*
 * Drives the battle screen from three sources: bus events, the hub's current wave and the hero's
 * attributes. Its start order matters: the text formats are read before the first values overwrite
 * them, and the board is sized only after the frame in which the hero is built. From then on a
 * change of wave redraws the wave text, a change of health or shield redraws the bars, and an
 * equipped weapon recounts the stat panel. The ends and starts of waves swap the bars with that
 * panel. Scene references and singletons are looked up again at each use and may be null, in which
 * case that part is skipped.
 */
#include "battle/BattleManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/DungeonMineConfig.h"
#include "battle/EnemySpawner.h"
#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/IBattleBoard.h"
#include "battle/InteractableObjectManager.h"
#include "battle/LevelData.h"
#include "battle/WeaponConfig.h"
#include "combat/fighter/Character.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/SlotInventory.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/StringUtils.h"
#include "framework/ui/UIElement.h"
// The hub names its inventory variables' type only; the type is a bare shared variable.
#include "heroes/InventoryVariable.h"

namespace Trovek {

namespace {

using Sabrel::UI::Battle::WeaponConfig;

// Without a hub the battle counts as Normal, so the layers and the wave total still have a mode to
// go by.
BattleMode currentMode() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->battleMode() : BattleMode::Normal;
}

Character* hero() { return GlobalBattleVariable::MainPlayer.get(); }

// A text the scene leaves unset is skipped, so callers need no check of their own.
void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text(value);
}

void showElement(const engine::Ref<UIElement>& element, bool shown) {
    if (UIElement* e = element.get()) {
        if (shown) e->show();
        else e->close(true);
    }
}

// The whole part of a value, as the texts show it.
long long whole(double value) { return static_cast<long long>(std::trunc(value)); }

// A scene text that is no valid format shows as it stands.
template <class... Args>
std::string formatted(const std::string& pattern, const Args&... args) {
    // The pattern comes from the scene, so a bad placeholder must not throw out of a HUD update.
    try {
        return engine::format(pattern, args...);
    } catch (const std::exception&) {
        return pattern;
    }
}

// The count-up tweens of one HUD, killed together when the panel counts anew.
std::string countUpId(const BattleManager& hud) {
    // The object's address makes the id its own for each living HUD, so killing one HUD's count-up
    // leaves another's running.
    return "BattleManager.countUp." + std::to_string(reinterpret_cast<std::uintptr_t>(&hud));
}

// A stat the weapon does not list gives 0; if an id is listed twice, the last entry wins because
// the loop does not stop at a match.
float statAt(const WeaponConfig& weapon, std::string_view id) {
    float value = 0;
    for (const auto& stat : weapon.StatConfigs())
        if (stat && stat->StatID == id) value = static_cast<float>(stat->GetValueAtLevel(weapon.Level()));
    return value;
}

}  // namespace

// ---- Counted-up panel values ----

void BattleManager::CurrentDamage(double value) {
    // The field keeps the fraction and only the text drops it: 12.7 is stored as 12.7 and shown as
    // 12.
    currentDamage_ = value;
    setText(damageText, formatted(damageFormat, whole(value)));
}

void BattleManager::CurrentArmor(double value) {
    currentArmor_ = value;
    setText(armorText, formatted(armorFormat, whole(value)));
}

void BattleManager::CurrentHealth(double value) {
    currentHealth_ = value;
    setText(hpText, formatted(hpFormat, whole(value)));
}

// ---- Board ----

IBattleBoard* BattleManager::Board() const {
    // The wired manager comes first if it also implements the board interface; otherwise the scene
    // is searched. Callers must still check for null.
    if (auto* board = dynamic_cast<IBattleBoard*>(_interactableObjectManager.get())) return board;
    return engine::World::current().findObjectOfType<IBattleBoard>();
}

// Needs the hero's stats, which is why DelayStart calls it after the end of the frame. Without a
// hero the board gets 0 cells; a "Slot" value of 9.8 gives 9.
void BattleManager::Init() {
    Character* fighter = hero();
    StatHolder* stats = fighter ? fighter->StatHolder() : nullptr;
    const int cells = stats ? static_cast<int>(std::trunc(stats->GetStatValue("Slot"))) : 0;
    if (IBattleBoard* board = Board()) board->InitBoard(cells);
}

void BattleManager::BeginBattle() {
    if (IBattleBoard* board = Board()) {
        // The treasure call has to come before the board's own BeginBattle.
        board->ActiveTreasureOnBeginBattle();
        board->BeginBattle();
    }
    // Raised even when no board was found, so listeners must not take it as proof that one exists.
    OnBoardOpened.invoke();
}

void BattleManager::Next() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const int wave = hub && hub->currentWave ? hub->currentWave->value() : 0;
    // Goes to the wired manager directly, without the scene search of Board(). With the current
    // wave at 3 it passes 4.
    if (InteractableObjectManager* board = _interactableObjectManager.get()) board->AdjustWeapon(0, wave + 1);
}

// ---- Wave text and progress ----

int BattleManager::TotalWaves() {
    // Each mode has its own source: the mine a constant, a normal battle the zone of the current
    // chapter, and anything else the spawner's wave list.
    if (currentMode() == BattleMode::Mine) return DungeonMineConfig::WavesToVictory;
    if (currentMode() == BattleMode::Normal) {
        const GlobalVariables* hub = GlobalVariables::Instance().get();
        const LevelData* levels = LevelData::Instance().get();
        const int chapter = hub && hub->currentChapter ? hub->currentChapter->value() : 0;
        // A chapter with no zone gives a negative index, which must be caught before the cast to
        // size_t turns it into a huge one.
        const int index = levels ? levels->ZoneIndexOfChapter(chapter) : -1;
        return index >= 0 ? static_cast<int>(levels->zones[static_cast<size_t>(index)].waves.size()) : 0;
    }
    const EnemySpawner* spawner = EnemySpawner::Instance().get();
    return spawner ? static_cast<int>(spawner->waves.size()) : 0;
}

// Both checks matter: indexWave must be above 0 for a wave to count as running, and waveIndex must
// lie inside the list before it is used as a subscript. Any failure gives 0, which the kill
// progress takes as an empty bar.
int BattleManager::RunningWaveTotal() {
    const EnemySpawner* spawner = EnemySpawner::Instance().get();
    if (!spawner || spawner->indexWave <= 0) return 0;
    const int index = spawner->waveIndex;
    if (index < 0 || index >= static_cast<int>(spawner->waves.size())) return 0;
    return spawner->waves[static_cast<size_t>(index)].TotalEnemy();
}

void BattleManager::UpdateInfoBattle() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const int wave = hub && hub->currentWave ? hub->currentWave->value() : 0;
    setText(waveText, formatted(waveFormat, wave, TotalWaves()));
    // The bar runs back to empty over ProgressReset instead of jumping.
    if (engine::Image* fill = fillProcess.get()) engine::Tweens::fillAmount(*fill, 0, ProgressReset).target(this);
}

void BattleManager::Revive() {
    if (engine::Image* fill = fillProcess.get()) engine::Tweens::fillAmount(*fill, 0, ProgressReset).target(this);
}

// ---- Health ----

void BattleManager::UpdateHPBar() {
    Character* fighter = hero();
    StatHolder* stats = fighter ? fighter->StatHolder() : nullptr;
    AttributeInstance* health = stats ? stats->GetAttribute("Health") : nullptr;
    if (!health) return;
    const double h = health->CurrentValue();
    const double max = health->maxValue.GetValue(stats);
    // Read before the bar is overwritten below, since the flash has to show the length the bar had
    // before the change. Without a bar it starts from full.
    const float old = hpBar ? hpBar->fillAmount() : 1.0f;
    const BarFills fills = Bars(h, max, stats->GetAttributeCurrentValue("Shield"));
    const float fill = fills.health;
    if (engine::Image* bar = hpBar.get()) bar->fillAmount(fill);
    // Only a fill below the flash's own starts a flash. The running fade is killed first, or it
    // would hide the new flash too early.
    if (engine::Image* flash = flashHP.get(); flash && fill < flash->fillAmount()) {
        engine::Tweens::kill(*flash);
        flash->alpha(1);
        flash->fillAmount(old);
        // A fade of zero length after a delay: the flash stays fully visible for FlashTime and
        // then vanishes at once.
        engine::Tweens::fade(*flash, 0, 0).delay(FlashTime);
    }
    setText(currentHpText, std::to_string(whole(h)));
    if (engine::Image* bar = shield.get()) bar->fillAmount(fills.shield);
    if (engine::Image* bar = shield1.get()) bar->fillAmount(fills.shield1);
}

// Health and shield are added and measured against the maximum, then split at 1. With health 80,
// shield 50 and maximum 100, r is 1.3 and the fills are 0.8, 1 and 0.3. With health 60 and shield
// 20 they are 0.6, 0.8 and 0, so the first shield bar reaches past the health bar by the shield's
// share.
BattleManager::BarFills BattleManager::Bars(double health, double max, double shieldValue) {
    // Written as a negation so that a maximum that is not a number is turned away along with 0 and
    // negative ones.
    if (!(max > 0)) return {};
    const double r = (health + shieldValue) / max;
    return {static_cast<float>(health / max), static_cast<float>(std::clamp(r, 0.0, 1.0)),
            static_cast<float>(std::clamp(r - 1, 0.0, 1.0))};
}

void BattleManager::OnChangeValueCallBack(const ChangeValueAttributeEvent&) { UpdateHPBar(); }

// ---- Stat panel ----

BattleManager::WeaponStats BattleManager::SumWeaponStats() {
    WeaponStats sums;
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const InventoryVariable* variable = hub ? hub->mainInventory.get() : nullptr;
    const Inventory* inventory = variable ? variable->value().get() : nullptr;
    if (!inventory) return sums;
    float heal = 0;
    for (const auto& stack : inventory->slots) {
        const WeaponConfig* weapon = stack ? stack->GetItem<WeaponConfig>() : nullptr;
        if (!weapon || stack->quantity <= 0) continue;
        // Each stack counts by its quantity: two copies with an "Attack" of 10 add 20.
        const auto n = static_cast<float>(stack->quantity);
        sums.damage += n * statAt(*weapon, "Attack");
        sums.armor += n * statAt(*weapon, "Armor");
        const float cooldown = statAt(*weapon, "CoolDown");
        // Six "HealPoint" on a cooldown of 4 add 1.5 per copy.
        if (cooldown > 0) heal += n * statAt(*weapon, "HealPoint") / cooldown;
    }
    // Rounded once on the total, not per weapon: two weapons healing 0.4 each make 0.8 and show 1,
    // where rounding each would show 2.
    sums.heal = std::ceil(heal);
    return sums;
}

void BattleManager::UpdateStat() {
    if (!hero()) return;
    const WeaponStats sums = SumWeaponStats();
    // The tween callbacks hold this reference rather than the bare pointer, so a step that comes
    // after the HUD is gone does nothing.
    const engine::Ref<BattleManager> self(this);
    const auto countUp = [&](double from, double to, void (BattleManager::*set)(double)) {
        (this->*set)(from);
        // The start value is captured by copy, because the cache fields it came from are
        // overwritten before the tweens run on.
        engine::Tweens::to([from] { return static_cast<float>(from); },
                           [self, set](const float& v) {
                               if (BattleManager* hud = self.get()) (hud->*set)(v);
                           },
                           static_cast<float>(to), CountUpTime)
            .id(countUpId(*this))
            .target(this);
    };
    // Must come before the new count-ups, or the old ones would go on writing to the same three
    // texts.
    engine::Tweens::kill(countUpId(*this));
    countUp(cacheDamage, sums.damage, &BattleManager::CurrentDamage);
    countUp(cacheArmor, sums.armor, &BattleManager::CurrentArmor);
    countUp(cacheHealth, sums.heal, &BattleManager::CurrentHealth);
    // The caches take the targets at once, not when the count ends. An update halfway from 0 to 20
    // therefore starts its next count at 20, not at the 10 on screen.
    cacheDamage = sums.damage;
    cacheArmor = sums.armor;
    cacheHealth = sums.heal;
}

void BattleManager::OnBusEvent(const EquipWeaponConfigEvent&) { UpdateStat(); }

// ---- Boss ----

void BattleManager::ShowBoss() {
    UIElement* warning = warningLayer.get();
    if (!warning) return;
    warning->show();
    const engine::Ref<UIElement> layer = warningLayer;
    // The callback captures the layer's reference by value, so it needs nothing from the HUD and
    // copes with a layer that is gone.
    engine::Tweens::delayedCall(WarningTime, [layer] {
        if (UIElement* w = layer.get()) w->close();
    }).target(this);
}

// ---- Start ----

engine::Routine BattleManager::DelayStart() {
    // The controller's start builds the hero in this frame.
    co_await engine::WaitForEndOfFrame{};
    // Adds the callback only where it is not yet registered, so one change of an attribute redraws
    // the bars once. An attribute the hero lacks is skipped.
    if (Character* fighter = hero()) {
        if (StatHolder* stats = fighter->StatHolder())
            for (const char* id : {"Health", "Shield"})
                if (AttributeInstance* attribute = stats->GetAttribute(id);
                    attribute &&
                    !attribute->OnChangeValueCallBack.contains(this, &BattleManager::OnChangeValueCallBack))
                    attribute->OnChangeValueCallBack.add(this, &BattleManager::OnChangeValueCallBack);
        // Marks that the callbacks were added; onDisable looks at it before removing them.
        listenedHero_ = &fighter->sceneObject();
    }
    // Drawn once by hand, since the callbacks report only later changes.
    UpdateHPBar();
    Init();
    const BattleMode mode = currentMode();
    if (mode == BattleMode::Normal || mode == BattleMode::Mine) {
        co_await engine::WaitForSeconds{BoardDelay};
        BeginBattle();
    } else if (mode == BattleMode::Boss) {
        // A duel does not open the board here; it goes to the chest roll after the same delay.
        co_await engine::WaitForSeconds{BoardDelay};
        if (GameBattleManager* battle = GameBattleManager::Instance().get()) battle->ShowChestRoll();
    }
}

void BattleManager::onCreate() {
    Singleton::onCreate();
    // Both flags are static, so a result left by an earlier battle has to be cleared before this
    // one starts.
    TrovekUtility::IsWinGame(false);
    TrovekUtility::IsSurender(false);
    // These three are read here because UpdateStat in onStart replaces the placeholders with
    // numbers.
    if (damageText) damageFormat = damageText->text();
    if (armorText) armorFormat = armorText->text();
    if (hpText) hpFormat = hpText->text();
    const BattleMode mode = currentMode();
    showElement(layerNormal, mode == BattleMode::Normal);
    showElement(layerBoss, mode == BattleMode::Boss);
    showElement(layerMine, mode == BattleMode::Mine);
}

void BattleManager::onStart() {
    if (engine::Image* flash = flashHP.get()) flash->fillAmount(1);
    // Has to be read before the next call writes the wave numbers over it.
    if (waveText) waveFormat = waveText->text();
    UpdateInfoBattle();
    UpdateStat();
    startRoutine(DelayStart());
}

// Each subscription here has its counterpart in onDisable; add or drop them in pairs, or the bus
// keeps a listener that is no longer active.
void BattleManager::onEnable() {
    engine::EventBus::Subscribe<EndWaveEvent>(this);
    engine::EventBus::Subscribe<NextWaveEvent>(this);
    engine::EventBus::Subscribe<CharacterDeathEvent>(this);
    engine::EventBus::Subscribe<DamageBossEvent>(this);
    engine::EventBus::Subscribe<EquipWeaponConfigEvent>(this);
    if (GlobalVariables* hub = GlobalVariables::Instance().get())
        if (auto* wave = hub->currentWave.get()) wave->changed.add(this, &BattleManager::UpdateInfoBattle);
}

void BattleManager::onDisable() {
    engine::EventBus::Unsubscribe<EndWaveEvent>(this);
    engine::EventBus::Unsubscribe<NextWaveEvent>(this);
    engine::EventBus::Unsubscribe<CharacterDeathEvent>(this);
    engine::EventBus::Unsubscribe<DamageBossEvent>(this);
    engine::EventBus::Unsubscribe<EquipWeaponConfigEvent>(this);
    if (GlobalVariables* hub = GlobalVariables::Instance().get())
        if (auto* wave = hub->currentWave.get()) wave->changed.remove(this, &BattleManager::UpdateInfoBattle);
    // The hero outlives neither the scene nor this HUD, but its attributes are plain data.
    if (listenedHero_)
        if (Character* fighter = hero())
            if (StatHolder* stats = fighter->StatHolder())
                for (const char* id : {"Health", "Shield"})
                    if (AttributeInstance* attribute = stats->GetAttribute(id))
                        attribute->OnChangeValueCallBack.remove(this, &BattleManager::OnChangeValueCallBack);
}

// ---- Bus ----

void BattleManager::ShowHealthBars(bool shown) {
    // Switches the bar's parent object, so everything grouped with the health bar goes with it.
    // The stat panel always gets the opposite state.
    if (engine::Image* bar = hpBar.get())
        if (engine::Transform* group = bar->transform().parent()) group->sceneObject().setActive(shown);
    if (engine::SceneObject* panel = statHolder.get()) panel->setActive(!shown);
}

void BattleManager::OnBusEvent(const EndWaveEvent& e) {
    // The count starts over for the next wave; after the last wave it is kept.
    if (!e.lastWave) countDeathEvent = 0;
    ShowHealthBars(false);
}

void BattleManager::OnBusEvent(const NextWaveEvent&) { ShowHealthBars(true); }

void BattleManager::OnBusEvent(const CharacterDeathEvent&) {
    ++countDeathEvent;
    const int total = RunningWaveTotal();
    // Both numbers are cast before dividing, as integers would give 0 until the wave is done: 3 of
    // 12 fills 0.25.
    if (engine::Image* fill = fillProcess.get())
        fill->fillAmount(total > 0 ? static_cast<float>(countDeathEvent) / static_cast<float>(total) : 0.0f);
}

// The event's own content is not used. The text shows the running total, so DamageBoss must be up
// to date before the event is raised.
void BattleManager::OnBusEvent(const DamageBossEvent&) {
    setText(damageBoss,
            StringUtils::convertMoneyAndAddDot(static_cast<std::int64_t>(std::trunc(GameBattleManager::DamageBoss))));
}

// Registers the references set in the scene. Formats, caches and the death count are run-time
// state and stay out.
void BattleManager::describe(engine::FieldList<BattleManager>& f) {
    f.field("_interactableObjectManager", &BattleManager::_interactableObjectManager);
    f.field("fillProcess", &BattleManager::fillProcess);
    f.field("hpBar", &BattleManager::hpBar);
    f.field("flashHP", &BattleManager::flashHP);
    f.field("shield", &BattleManager::shield);
    f.field("shield1", &BattleManager::shield1);
    f.field("statHolder", &BattleManager::statHolder);
    f.field("currentHpText", &BattleManager::currentHpText);
    f.field("waveText", &BattleManager::waveText);
    f.field("damageText", &BattleManager::damageText);
    f.field("armorText", &BattleManager::armorText);
    f.field("hpText", &BattleManager::hpText);
    f.field("damageBoss", &BattleManager::damageBoss);
    f.field("warningLayer", &BattleManager::warningLayer);
    f.field("layerNormal", &BattleManager::layerNormal);
    f.field("layerBoss", &BattleManager::layerBoss);
    f.field("layerMine", &BattleManager::layerMine);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::BattleManager);
