// The weapon configuration as the combat engine and the hub read it: levels, shared stats,
// its blackboard, and the shared state that carries it.

#include <gtest/gtest.h>

#include "battle/WeaponConfig.h"
#include "battle/WeaponConfigVariable.h"
#include "combat/abilities/AbilityItem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Error.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using Sabrel::UI::Battle::WeaponConfig;

// Fixture whose helpers make every object as an asset of the current database, so tests can link
// configurations by plain reference and pointer. The weapon helper sets no links: parentWeapon and
// subWeapon are separate fields that each test fills itself, which lets a test build a one-sided
// link on purpose.
class WeaponConfigTest : public testing_support::WorldTest {
protected:
    engine::AssetDatabase& assets() { return engine::AssetDatabase::current(); }
    // The ID field is written separately from the asset name because creating the asset is given
    // only the name. Tests that compare ids depend on both being the same text.
    WeaponConfig& weapon(const std::string& id) {
        WeaponConfig& w = assets().create<WeaponConfig>(id);
        w.ID = id;
        return w;
    }
    // Captures a new scene object as a template and returns the reference the database gives back,
    // so its address can be compared with what a blackboard lookup finds.
    engine::ObjectTemplate& prefab(const std::string& name) {
        return assets().add(engine::ObjectTemplate::capture(engine::SceneObject::create(name, false), name));
    }
    // The element only points at the template, so the template has to outlive it. Here the
    // database keeps it.
    static BlackBoardElement element(const std::string& name, engine::ObjectTemplate* value) {
        BlackBoardElement e;
        e.name = name;
        e.valueLocal = value;
        return e;
    }
};

// Level is the place in the root's subWeapon list counted from 1, and 0 for the root itself or for
// a configuration the list doesn't hold.
TEST_F(WeaponConfigTest, LevelsCountFromTheRootAndShareItsStats) {
    WeaponConfig& root = weapon("Sword");
    root.statConfigs.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(5.0, nullptr)));
    WeaponConfig& l1 = weapon("Sword1");
    WeaponConfig& l2 = weapon("Sword2");
    // A decoy: this level has an Attack of 99 of its own, which must be passed over in favour of
    // the root's list.
    l2.statConfigs.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(99.0, nullptr)));
    root.subWeapon = {&l1, &l2};
    l1.parentWeapon = &root;
    l2.parentWeapon = &root;
    WeaponConfig& stray = weapon("Stray");
    // Only the upward link is set. The root's list doesn't name this weapon, so its level is 0
    // although it has a parent.
    stray.parentWeapon = &root;

    EXPECT_EQ(root.Level(), 0);
    EXPECT_EQ(l1.Level(), 1);
    EXPECT_EQ(l2.Level(), 2);
    EXPECT_EQ(stray.Level(), 0);
    // Compares addresses, not contents: a copy of the root's stats would fail here.
    EXPECT_EQ(&l2.StatConfigs(), &root.statConfigs);
    EXPECT_EQ(&l2.Root(), &root);
    // A parent loop in the data ends instead of hanging.
    root.parentWeapon = &l1;
    (void)l1.Root();
}

// A lookup by name goes through the weapon's own elements first and then those of its abilities.
// Both hold a "Bolt" here to show which one wins.
TEST_F(WeaponConfigTest, TheBlackboardIsItsOwnElementsThenThoseOfItsAbilities) {
    engine::ObjectTemplate& own = prefab("OwnBolt");
    engine::ObjectTemplate& fromAbility = prefab("AbilityBolt");
    engine::ObjectTemplate& trail = prefab("Trail");
    AbilityItem& shot = assets().create<AbilityItem>("Shot");
    shot.blackBoard = {element("Bolt", &fromAbility), element("Trail", &trail)};
    WeaponConfig& bow = weapon("Bow");
    bow.abilities = {&shot};
    bow.blackBoardElements = {element("Bolt", &own)};

    // Lists the weapon's own names only. "Trail" is missing from the list although the lookup
    // below finds it through the ability.
    EXPECT_EQ(bow.AllElement(), (std::vector<std::string>{"Bolt"}));
    EXPECT_EQ(bow.GetObjet<engine::ObjectTemplate>("Bolt"), &own);
    EXPECT_EQ(bow.GetObjet<engine::ObjectTemplate>("Trail"), &trail);
    EXPECT_EQ(bow.GetObjet<engine::ObjectTemplate>("Missing"), nullptr);
    EXPECT_EQ(bow.GetObjet<AbilityItem>("Bolt"), nullptr);  // there, but not of the asked kind
}

TEST_F(WeaponConfigTest, TheSharedVariableHoldsAConfigurationByReference) {
    WeaponConfig& bow = weapon("Bow");
    auto& variable = assets().create<Trovek::WeaponConfigVariable>("Selected");
    int changes = 0;
    // Added before the write, so the single assignment must raise the count from 0 to exactly 1.
    variable.changed.add([&] { ++changes; });
    variable.value(&bow);
    EXPECT_EQ(variable.value().get(), &bow);
    EXPECT_EQ(changes, 1);
}

// A root with its three levels, each pointing back.
class WeaponLevelsTest : public WeaponConfigTest {
protected:
    // The base setup goes first so the world is ready before assets are made. Each level is then
    // linked both ways: up for finding the root, down for its number. Bow2, for example, lands at
    // index 1 and is level 2.
    void SetUp() override {
        WeaponConfigTest::SetUp();
        root = &weapon("Bow");
        for (int i = 1; i <= 3; ++i) {
            WeaponConfig& level = weapon("Bow" + std::to_string(i));
            level.parentWeapon = root;
            root->subWeapon.emplace_back(&level);
        }
    }
    // Levels count from 1 and the list from 0, so level(3) reads index 2. There is no range check:
    // i must be 1 to 3, and 0 would turn into a huge index.
    WeaponConfig* level(int i) const { return root->subWeapon[static_cast<size_t>(i - 1)].get(); }
    WeaponConfig* root = nullptr;
};

// Both calls work from any member of the family by way of the root. Level 0 names the root itself.
TEST_F(WeaponLevelsTest, LevelsStepUpToThreeAndAnyLevelReachesAnyOther) {
    EXPECT_EQ(root->Level(), 0);
    EXPECT_EQ(root->LevelUpConfig(), level(1));
    EXPECT_EQ(level(1)->LevelUpConfig(), level(2));
    EXPECT_EQ(level(2)->LevelUpConfig(), level(3));
    // The last level has no successor, which is an ordinary answer and gives null. Asking for a
    // level by number is stricter, as the throw for 4 shows.
    EXPECT_EQ(level(3)->LevelUpConfig(), nullptr);
    EXPECT_EQ(level(2)->GetWeaponLevel(0), root);
    EXPECT_EQ(level(3)->GetWeaponLevel(1), level(1));
    EXPECT_EQ(root->GetWeaponLevel(3), level(3));
    EXPECT_THROW(root->GetWeaponLevel(4), engine::IndexOutOfRange);
    EXPECT_EQ(weapon("Lone").LevelUpConfig(), nullptr) << "a root without levels has nothing to merge into";
}

TEST_F(WeaponLevelsTest, StatValuesComeFromTheRootAndAttackFollowsTheHeroCurve) {
    // "Attack" ignores its own curve: flat entries still grow with the hero damage curve.
    root->statConfigs.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(10.0, nullptr)));
    // A second entry for the same stat adds to the first instead of replacing it.
    root->statConfigs.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(5.0, nullptr)));
    root->statConfigs.push_back(std::make_shared<StatConfig>("CoolDown", std::make_shared<ProgressValue>(0.5, nullptr)));
    struct Case {
        const char* stat;
        int level;
        float value;
    };
    // Attack sums to 10 + 5 = 15 at levels 0 and 1, and reaches 21, which is 1.4 times as much, at
    // level 3. CoolDown has no curve and stays 0.5, and Armor has no entry and reads 0. Every case
    // is asked of level 2, whose own list is empty, so the values can only come from the root.
    const Case cases[] = {{"Attack", 0, 15}, {"Attack", 1, 15}, {"Attack", 3, 21}, {"CoolDown", 2, 0.5f}, {"Armor", 1, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(level(2)->GetStatValue(c.stat, c.level), c.value) << c.stat << " at " << c.level;
}

TEST_F(WeaponLevelsTest, AHigherLevelFallsBackToTheRootsBackgroundAndClip) {
    auto& background = assets().create<engine::Sprite>("Back");
    auto& own = assets().create<engine::Sprite>("Own");
    auto& standard = assets().create<engine::AudioClip>("Standard");
    root->VisualBackgroundAds = &background;
    // Writes into the entry a new configuration already has; front() needs a list that isn't
    // empty.
    root->audios.front().value = &standard;
    EXPECT_EQ(level(1)->VisualBackgroundAdsProp(), &background);
    // Once a level has a background of its own, the root's is no longer used.
    level(2)->VisualBackgroundAds = &own;
    EXPECT_EQ(level(2)->VisualBackgroundAdsProp(), &own);
    EXPECT_EQ(weapon("Plain").VisualBackgroundAdsProp(), nullptr);

    EXPECT_EQ(level(3)->Clip(), &standard) << "a higher level's clip is its root's";
    EXPECT_EQ(root->GetClip("Drop"), &standard) << "no Drop entry: the first entry";
    auto& drop = assets().create<engine::AudioClip>("DropSound");
    root->audios.emplace_back("Drop", &drop);
    EXPECT_EQ(root->GetClip("Drop"), &drop);
    // With no entries left there is no first one to fall back on, so both calls must give null.
    root->audios.clear();
    EXPECT_EQ(root->GetClip("Drop"), nullptr);
    EXPECT_EQ(root->Clip(), nullptr);
}

// CompareTo checks rarity first, then the unlock chapter, then the id. Each pair below differs in
// the key under test, while a lower key often points the other way.
TEST_F(WeaponConfigTest, WeaponsSortByRarityThenChapterThenTheNumberEndingWeaponIds) {
    using Sabrel::UI::Battle::InteractableObjectType;
    WeaponConfig& w3 = weapon("Weapon3");
    WeaponConfig& w12 = weapon("Weapon12");
    // Has the lowest number of all the weapons, so only its rarity can place it after Weapon12.
    WeaponConfig& rare = weapon("Weapon1");
    rare.Rarity = InteractableObjectType::WeaponRare;
    // 2 is below 12, so by number it would come first; its later chapter must outweigh that.
    WeaponConfig& late = weapon("Weapon2");
    late.LevelUnlockWeapon = 2;
    // The ending numbers would put Bow1 before Axe9. Text order puts Axe9 first, which shows the
    // numbers aren't read for such ids.
    WeaponConfig& axe = weapon("Axe9");
    WeaponConfig& bow = weapon("Bow1");
    EXPECT_LT(w3.CompareTo(&w12), 0) << "3 before 12, not by text";
    EXPECT_GT(w12.CompareTo(&w3), 0);
    EXPECT_LT(w12.CompareTo(&rare), 0) << "every common before a rare";
    EXPECT_LT(w12.CompareTo(&late), 0) << "a lower unlock chapter first";
    EXPECT_LT(axe.CompareTo(&bow), 0) << "ids not both starting with Weapon compare as text";
    // Null sorts before any weapon, so comparing with it is no error.
    EXPECT_GT(w3.CompareTo(nullptr), 0);
    auto& coin = assets().create<RPG::Scripts::Inventory::BaseItem>("Coin");
    // An item that isn't a weapon has no rank among them, so the comparison throws instead of
    // returning an order.
    coin.ID = "Coin";
    EXPECT_THROW(w3.CompareTo(&coin), engine::ArgumentError);
}

}  // namespace
