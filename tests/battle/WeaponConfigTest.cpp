// The weapon configuration as the combat engine and the hub read it: levels, shared stats,
// its blackboard, and the shared state that carries it.

#include <gtest/gtest.h>

#include "battle/WeaponConfig.h"
#include "battle/WeaponConfigVariable.h"
#include "combat/abilities/AbilityItem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using Sabrel::UI::Battle::WeaponConfig;

class WeaponConfigTest : public testing_support::WorldTest {
protected:
    engine::AssetDatabase& assets() { return engine::AssetDatabase::current(); }
    WeaponConfig& weapon(const std::string& id) {
        WeaponConfig& w = assets().create<WeaponConfig>(id);
        w.ID = id;
        return w;
    }
    engine::ObjectTemplate& prefab(const std::string& name) {
        return assets().add(engine::ObjectTemplate::capture(engine::SceneObject::create(name, false), name));
    }
    static BlackBoardElement element(const std::string& name, engine::ObjectTemplate* value) {
        BlackBoardElement e;
        e.name = name;
        e.valueLocal = value;
        return e;
    }
};

TEST_F(WeaponConfigTest, LevelsCountFromTheRootAndShareItsStats) {
    WeaponConfig& root = weapon("Sword");
    root.statConfigs.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(5.0, nullptr)));
    WeaponConfig& l1 = weapon("Sword1");
    WeaponConfig& l2 = weapon("Sword2");
    l2.statConfigs.push_back(std::make_shared<StatConfig>("Attack", std::make_shared<ProgressValue>(99.0, nullptr)));
    root.subWeapon = {&l1, &l2};
    l1.parentWeapon = &root;
    l2.parentWeapon = &root;
    WeaponConfig& stray = weapon("Stray");
    stray.parentWeapon = &root;

    EXPECT_EQ(root.Level(), 0);
    EXPECT_EQ(l1.Level(), 1);
    EXPECT_EQ(l2.Level(), 2);
    EXPECT_EQ(stray.Level(), 0);
    EXPECT_EQ(&l2.StatConfigs(), &root.statConfigs);
    EXPECT_EQ(&l2.Root(), &root);
    // A parent loop in the data ends instead of hanging.
    root.parentWeapon = &l1;
    (void)l1.Root();
}

TEST_F(WeaponConfigTest, TheBlackboardIsItsOwnElementsThenThoseOfItsAbilities) {
    engine::ObjectTemplate& own = prefab("OwnBolt");
    engine::ObjectTemplate& fromAbility = prefab("AbilityBolt");
    engine::ObjectTemplate& trail = prefab("Trail");
    AbilityItem& shot = assets().create<AbilityItem>("Shot");
    shot.blackBoard = {element("Bolt", &fromAbility), element("Trail", &trail)};
    WeaponConfig& bow = weapon("Bow");
    bow.abilities = {&shot};
    bow.blackBoardElements = {element("Bolt", &own)};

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
    variable.changed.add([&] { ++changes; });
    variable.value(&bow);
    EXPECT_EQ(variable.value().get(), &bow);
    EXPECT_EQ(changes, 1);
}

}  // namespace
