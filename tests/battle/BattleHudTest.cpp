// The battle HUD in a battle of the content: the stat panel, the bars, the kill progress, the
// duel's damage, the board's opening; and the weapon stat popup and the wave display.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "BattleTest.h"
#include "battle/BattleManager.h"
#include "battle/BoardContentCheck.h"
#include "battle/ButtonAnimation.h"
#include "battle/DamageBossEvent.h"
#include "battle/DungeonMineConfig.h"
#include "battle/InteractableObjectManager.h"
#include "battle/PopupWeaponStat.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "battle/WeaponUI.h"
#include "battle/WaveInfoUI.h"
#include "battle/WeaponConfig.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/fighter/CharacterDeathEvent.h"
#include "data/AddictiveLevel.h"
#include "data/GlobalVariables.h"
#include "data/inventory/Inventory.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "heroes/InventoryVariable.h"
#include "home/TransitionLoading.h"

namespace {

using battle_test::BattleTest;
using Sabrel::UI::Battle::WeaponConfig;
using Trovek::BattleManager;

// A board that notes what the HUD asks of it, with the game time of each call.
std::shared_ptr<StatConfig> stat(const char* id, double value) {
    // The null second argument leaves the value without a level progression, so a popup at level 1
    // shows the plain number, such as 40 for an Attack of 40.
    return std::make_shared<StatConfig>(id, std::make_shared<ProgressValue>(value, nullptr));
}

// Runs the HUD against a real battle of the loaded content. The helpers change weapon configs and
// the battle inventory in place, so a weapon's stats have to be replaced before place() announces
// it.
class BattleHudTest : public BattleTest {
protected:
    BattleManager& hud() const { return *BattleManager::Instance(); }
    Inventory& battleInventory() const { return *hub().mainInventory->value(); }
    // A missing label reads as "(none)", so a test fails on a text mismatch instead of
    // dereferencing an empty reference.
    std::string text(const engine::Ref<engine::Text>& t) const { return t ? t->text() : "(none)"; }
    // The content's weapon of that id, its stats replaced.
    WeaponConfig& weapon(const char* id, std::vector<std::shared_ptr<StatConfig>> stats) {
        auto* w = engine::AssetDatabase::current().find<WeaponConfig>(id);
        EXPECT_NE(w, nullptr) << id;
        w->statConfigs = std::move(stats);
        return *w;
    }
    // As the board places a weapon: its battle-inventory entry, then the event.
    void place(const char* id) {
        // The event's first field is null here, so it can't supply the weapon's stats. The entry
        // has to be in the inventory before the event is raised for the sums to include it.
        battleInventory().AddItem(id, "Weapon", 1);
        engine::EventBus::Raise(Trovek::EquipWeaponConfigEvent{nullptr, true});
    }
};

TEST_F(BattleHudTest, TheStatPanelCountsUpThePlacedWeaponsSums) {
    // Attack adds up to 10 + 12 + 8 = 30 over the three weapons, while only one of them brings
    // Armor, which must stay 4.
    weapon("Crossbow", {stat("Attack", 10)});
    weapon("ArcaneTome", {stat("Attack", 12), stat("Armor", 4)});
    weapon("ChakramBlade", {stat("Attack", 8)});
    enterBattle();
    EXPECT_EQ(text(hud().damageText), "Damage 0");
    place("Crossbow");
    place("ArcaneTome");
    place("ChakramBlade");
    // The shown damage climbs over time. After 0.25 s it must be strictly between 0 and 30, and
    // after 0.55 s in all it must have arrived at the full sum.
    stepSeconds(0.25f);
    const double midway = hud().CurrentDamage();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 30);
    stepSeconds(0.3f);
    EXPECT_EQ(text(hud().damageText), "Damage 30");
    EXPECT_EQ(text(hud().armorText), "Armor 4");
    EXPECT_EQ(hud().cacheDamage, 30);

    // Healing per second is summed, then raised to the next whole number once; a weapon
    // without a cooldown heals nothing.
    struct Case {
        std::vector<std::pair<double, double>> healAndCooldown;
        float heal;
    };
    // 5/2 + 5/2 gives exactly 5, where rounding each weapon up first would give 3 + 3 = 6. 5/3 is
    // about 1.67 and becomes 2. A cooldown of 0 must give 0 and not a division by zero.
    const std::vector<Case> cases = {{{{5, 2}, {5, 2}}, 5}, {{{5, 3}}, 2}, {{{5, 0}}, 0}};
    for (const Case& c : cases) {
        // Each case starts from an empty inventory, otherwise the weapons of the case before would
        // still count in the sum.
        battleInventory().slots.clear();
        const char* ids[] = {"Crossbow", "ArcaneTome"};
        for (size_t i = 0; i < c.healAndCooldown.size(); ++i) {
            weapon(ids[i],
                   {stat("HealPoint", c.healAndCooldown[i].first), stat("CoolDown", c.healAndCooldown[i].second)});
            place(ids[i]);
        }
        EXPECT_EQ(BattleManager::SumWeaponStats().heal, c.heal) << c.healAndCooldown.size();
    }
}

TEST_F(BattleHudTest, BarsFillWithHealthAndShieldAndALossFlashes) {
    struct Case {
        double health, max, shield;
        float fill, shield0, shield1;
    };
    // Health and shield are stacked over the maximum: 80 + 50 of 100 fills the first shield bar to
    // 1 and leaves 0.3 for the second. Without a shield the first one equals the health fill, 0.8.
    // With 100 + 250 the remaining 2.5 is capped at 1, and a maximum of 0 empties all three.
    for (const Case& c : {Case{80, 100, 50, 0.8f, 1, 0.3f}, Case{80, 100, 0, 0.8f, 0.8f, 0},
                          Case{100, 100, 250, 1, 1, 1}, Case{5, 0, 5, 0, 0, 0}}) {
        const auto bars = BattleManager::Bars(c.health, c.max, c.shield);
        EXPECT_NEAR(bars.health, c.fill, 1e-6) << c.health << "/" << c.max;
        EXPECT_NEAR(bars.shield, c.shield0, 1e-6) << c.shield;
        EXPECT_NEAR(bars.shield1, c.shield1, 1e-6) << c.shield;
    }

    enterBattle();
    disarmHero();
    step();
    AttributeInstance* health = hero().StatHolder()->GetAttribute("Health");
    const double max = health->maxValue.GetValue(hero().StatHolder());
    ASSERT_GT(max, 0);
    // No frame is stepped between setting the health and reading the bar, so the bar has to follow
    // the change at once and not at the next update.
    health->CurrentValue(0.8 * max);
    EXPECT_NEAR(hud().hpBar->fillAmount(), 0.8f, 1e-5);
    health->CurrentValue(0.6 * max);
    EXPECT_NEAR(hud().hpBar->fillAmount(), 0.6f, 1e-5);
    // The flash bar keeps the fill from before the loss, 0.8, while the health bar is already at
    // 0.6; the difference is the health just lost. It starts fully opaque and must have faded out
    // within 0.15 s.
    EXPECT_NEAR(hud().flashHP->fillAmount(), 0.8f, 1e-5);
    EXPECT_EQ(hud().flashHP->alpha(), 1.0f);
    EXPECT_EQ(text(hud().currentHpText), std::to_string(static_cast<long long>(0.6 * max)));
    stepSeconds(0.15f);
    EXPECT_EQ(hud().flashHP->alpha(), 0.0f);
}

TEST_F(BattleHudTest, TheKillProgressReadsTheRunningWavesOwnCount) {
    // The two waves differ in size so that the divisor shows: 5 kills of the running wave's 20
    // make 0.25, while dividing by both waves together, 23, would not.
    for (auto& zone : levels().zones) zone.waves = {simpleWave(20), simpleWave(3)};
    enterBattle();
    disarmHero();
    // A death before any wave runs has no count to divide by.
    engine::EventBus::Raise(CharacterDeathEvent{nullptr});
    EXPECT_EQ(hud().fillProcess->fillAmount(), 0.0f);
    // The death raised above belongs to no wave. The counter goes back to 0 so that it can't make
    // the later fraction 6/20 instead of 5/20.
    hud().countDeathEvent = 0;

    beginWave();
    stepSeconds(0.5f);
    EXPECT_EQ(text(hud().waveText), "Wave 1/2");
    ASSERT_EQ(battle().enemies.Count(), 20);
    // Position 0 is killed five times because a dead enemy leaves the list and the next one moves
    // up to the front.
    for (int i = 0; i < 5; ++i) kill(0);
    EXPECT_FLOAT_EQ(hud().fillProcess->fillAmount(), 0.25f);

    engine::EventBus::Raise(Trovek::DamageBossEvent{5});
    // The label shows this running total and not the 5 carried by the event. The fraction is cut
    // off, not rounded: 1234567.8 reads 1.234.567.
    Trovek::GameBattleManager::DamageBoss = 1234567.8;
    engine::EventBus::Raise(Trovek::DamageBossEvent{5});
    EXPECT_EQ(text(hud().damageBoss), "1.234.567");
}

TEST_F(BattleHudTest, TheMinesProgressAndWaveDisplayCountItsOwnWaves) {
    auto& mine = *Trovek::DungeonMineConfig::Instance();
    ASSERT_FALSE(mine.levels.empty());
    // Every level gets the same six waves, so the expected counts hold whichever level the mine
    // enters.
    for (auto& level : mine.levels) level.waves = std::vector<Trovek::WaveInfo>(6, simpleWave(4));
    // The chapter would claim 5 enemies a wave and 2 waves.
    for (auto& zone : levels().zones) zone.waves = {simpleWave(5), simpleWave(5)};
    enterBattle(BattleMode::Mine);
    disarmHero();
    auto* display = engine::World::current().findObjectOfType<Trovek::WaveInfoUI>(true);
    ASSERT_NE(display, nullptr);
    for (int wave = 0; wave < 3; ++wave) {
        beginWave();
        stepSeconds(0.5f);
        // The first two waves are cleared so the next can begin. The third keeps its four enemies,
        // so a single kill afterwards must read 1/4.
        if (wave < 2) {
            killAllEnemies();
            stepSeconds(0.2f);
        }
    }
    display->UpdateInfoBattle();
    EXPECT_EQ(display->waveText->text(), "Wave 3/6");
    ASSERT_EQ(battle().enemies.Count(), 4);
    kill(0);
    EXPECT_FLOAT_EQ(hud().fillProcess->fillAmount(), 0.25f);
}

TEST_F(BattleHudTest, TheBossWarningShowsForOneAndAHalfSecondsOfGameTime) {
    enterBattle();
    // The overlay's closing cover sets the time scale when it ends: let it end first.
    for (int frame = 0; frame < 120 && Ixel::Orvo::TransitionLoading::Busy(); ++frame) step();
    ASSERT_FALSE(Ixel::Orvo::TransitionLoading::Busy());
    hud().ShowBoss();
    EXPECT_TRUE(hud().warningLayer->IsActive());
    // Two real seconds are longer than the warning lasts, so a timer running on unscaled time
    // would have hidden it by the next check.
    engine::Time::timeScale(0);
    stepSeconds(2);
    EXPECT_TRUE(hud().warningLayer->IsActive()) << "paused time does not count";
    engine::Time::timeScale(1);
    stepSeconds(1.4f);
    EXPECT_TRUE(hud().warningLayer->IsActive());
    stepSeconds(0.2f);
    EXPECT_FALSE(hud().warningLayer->IsActive());
}

// The battle scene's own board is what the HUD starts.
TEST_F(BattleHudTest, TheBoardOpensFiveSecondsOfGameTimeAfterTheStart) {
    enterBattle();
    Trovek::InteractableObjectManager* board = Trovek::InteractableObjectManager::Instance().get();
    ASSERT_NE(board, nullptr);
    // 4.9 s before the pause and 0.2 s after it make 5.1 s of game time. Had the paused second
    // counted, the board would already be open at 5.9 s.
    stepSeconds(4.9f);
    EXPECT_FALSE(board->startGame);
    // Paused time does not count.
    engine::Time::timeScale(0);
    stepSeconds(1.0f);
    EXPECT_FALSE(board->startGame);
    engine::Time::timeScale(1);
    stepSeconds(0.2f);
    EXPECT_TRUE(board->startGame);
}

// The scene's own board, as the content builds it: the grid, the pieces, the buttons.
TEST_F(BattleHudTest, TheContentBoardOpensWithItsGridAndTheStartingWeaponPlaced) {
    enterBattle();
    Trovek::InteractableObjectManager* board = Trovek::InteractableObjectManager::Instance().get();
    ASSERT_NE(board, nullptr);
    stepSeconds(5.2f);
    ASSERT_TRUE(board->startGame);
    Trovek::SlotManager* grid = board->GetSlotManager();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->_slots.size(), 35u);
    for (int i = 0; i < 35; ++i) EXPECT_NE(grid->GetSlotByID(i), nullptr) << "cell " << i;

    const auto placed = board->PlacedWeapons();
    ASSERT_EQ(placed.size(), 1u);
    const auto* start = placed.front();
    EXPECT_EQ(start->GetWeaponConfig()->ID, Trovek::BoardContentCheck::StartingWeapon);
    // The attached cells are sorted in a copy because their order doesn't matter. StartingCells
    // itself is compared as written, so it has to stay in ascending order.
    std::vector<int> cells = start->CurrentAttachSlot;
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, std::vector<int>(std::begin(Trovek::BoardContentCheck::StartingCells),
                                      std::end(Trovek::BoardContentCheck::StartingCells)));
    // The weapon's own cell list and the grid's state are separate records of the same placement,
    // and they must agree.
    for (int c : cells) EXPECT_EQ(grid->GetSlotByID(c)->State(), Trovek::Slot::SlotState::Filled) << c;
    EXPECT_TRUE(board->_buttonOpenTreasure->sceneObject().activeSelf());

    // The treasure deals a row of offers the player can drag.
    board->OpenTreasure();
    stepSeconds(1.0f);
    EXPECT_FALSE(board->Offers().empty());
}

TEST_F(BattleHudTest, ADuelShowsTheCardChestInsteadOfTheBoard) {
    enterBattle(BattleMode::Boss);
    // The wait runs past the five seconds after which a normal battle opens its board, so a board
    // still closed here is closed because of the mode.
    stepSeconds(5.1f);
    Trovek::InteractableObjectManager* board = Trovek::InteractableObjectManager::Instance().get();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->startGame);
    EXPECT_TRUE(battle().chestRollCard->activeSelf());
    EXPECT_TRUE(hud().layerBoss->sceneObject().activeSelf());
    EXPECT_FALSE(hud().layerNormal->sceneObject().activeSelf());
}

// Tests the popup alone, without content or a battle: its labels are wired by hand and its weapons
// are created in the asset database.
class WeaponStatPopupTest : public testing_support::WorldTest {
protected:
    engine::Text& label(const std::string& name, const std::string& initial = "") {
        auto& t = engine::SceneObject::create(name).addComponent<engine::Text>();
        t.text(initial);
        return t;
    }
    WeaponConfig& weapon(const std::string& id) {
        WeaponConfig& w = engine::AssetDatabase::current().create<WeaponConfig>(id);
        w.ID = id;
        return w;
    }
    void SetUp() override {
        WorldTest::SetUp();
        // The popup is created inactive and switched on only after its labels are assigned, so
        // nothing it does on becoming active can meet a null label.
        auto& object = engine::SceneObject::create("Popup", false);
        popup = &object.addComponent<Trovek::PopupWeaponStat>();
        // The popup fills {0} with the level. It is given several weapons in a row and must still
        // produce Lv.3 after Lv.1, so the pattern has to survive the first fill.
        popup->textLevel = &label("Level", "Lv.{0}");
        popup->weaponName = &label("Name");
        popup->weaponRarity = &label("Rarity");
        popup->statDamage = &label("Stat");
        popup->nameStat = &label("StatName");
        popup->statCoolDown = &label("CoolDown");
        popup->description = &label("Description");
        popup->descriptionAbility = &label("AbilityDescription");
        object.setActive(true);
    }
    Trovek::PopupWeaponStat* popup = nullptr;
};

TEST_F(WeaponStatPopupTest, ItShowsTheBoardLevelPlusOneAndTheLastMainStat) {
    WeaponConfig& root = weapon("Staff");
    auto scaled = std::make_shared<ProgressValue>(10.0, std::make_shared<AddictiveLevel>());
    std::static_pointer_cast<AddictiveLevel>(scaled->progressLevel)->extraEachLevel = {ConfigUnitLevel(2, 5.0)};
    // The order matters: HealPoint comes after Attack and so takes the stat label. CoolDown comes
    // last but has a label of its own and doesn't count as a main stat.
    root.statConfigs = {stat("Attack", 40), std::make_shared<StatConfig>("HealPoint", scaled), stat("CoolDown", 3)};
    WeaponConfig& l1 = weapon("Staff1");
    WeaponConfig& l2 = weapon("Staff2");
    // The sub weapons get no stats of their own, so what the popup shows for them has to come from
    // the root, reached through parentWeapon.
    root.subWeapon = {&l1, &l2};
    l1.parentWeapon = &root;
    l2.parentWeapon = &root;

    popup->SetWeaponConfig(root);
    EXPECT_EQ(popup->textLevel->text(), "Lv.1");
    EXPECT_EQ(popup->nameStat->text(), "HEAL POINT");
    EXPECT_EQ(popup->statDamage->text(), std::to_string(static_cast<long long>(scaled->GetValueLevel(1))));
    EXPECT_EQ(popup->statCoolDown->text(), "3");
    // No ability: an empty text, not an index out of range. A new weapon is common.
    EXPECT_EQ(popup->description->text(), "");
    EXPECT_EQ(popup->weaponRarity->text(), "Common");
    root.Rarity = Sabrel::UI::Battle::InteractableObjectType::WeaponEpic;
    popup->SetWeaponConfig(root);
    EXPECT_EQ(popup->weaponRarity->text(), "Epic");
    // A rarity outside the weapon rarities shows nothing.
    root.Rarity = Sabrel::UI::Battle::InteractableObjectType::Slot1;
    popup->SetWeaponConfig(root);
    EXPECT_EQ(popup->weaponRarity->text(), "");

    // The second sub weapon is board level 2 and is shown as level 3; the root's HealPoint is then
    // evaluated at 3 instead of 1.
    popup->SetWeaponConfig(l2);
    EXPECT_EQ(popup->textLevel->text(), "Lv.3");
    EXPECT_EQ(popup->statDamage->text(), std::to_string(static_cast<long long>(scaled->GetValueLevel(3))));
    // Guards the check above: if both levels gave the same value, a popup that ignored the level
    // would pass too.
    EXPECT_NE(scaled->GetValueLevel(3), scaled->GetValueLevel(1));

    // With Attack as the only stat it becomes the main one, and its title reads DAMAGE instead of
    // the stat's id.
    root.statConfigs = {stat("Attack", 40)};
    popup->SetWeaponConfig(root);
    EXPECT_EQ(popup->nameStat->text(), "DAMAGE");
    EXPECT_EQ(popup->statDamage->text(), "40");

    EXPECT_EQ(Trovek::PopupWeaponStat::RarityName(1), "Rare");
    EXPECT_EQ(Trovek::PopupWeaponStat::RarityName(0), "Common");
    EXPECT_EQ(Trovek::PopupWeaponStat::RarityName(2), "Epic");
    // 3 and -1 lie just outside the range 0 to 2 on either side, and both must give an empty name.
    EXPECT_EQ(Trovek::PopupWeaponStat::RarityName(3), "");
    EXPECT_EQ(Trovek::PopupWeaponStat::RarityName(-1), "");
}

}  // namespace
