/*
 * Checks how items are stored and found, by id, category, index and C++ type, and how the typed
 * collections built on the database behave. The tests start from the fixture's empty database and
 * category collection, then fill them through its helpers or from JSON text. Creation order
 * matters, because lists are compared in database order and a typed collection keeps what its
 * first successful fill found. The log is part of the result: asking for an item as the wrong type
 * gives null and a warning, while a plain miss stays quiet.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/BoosterInGameItemConfig.h"
#include "data/DataTest.h"
#include "data/CategoryCollection.h"
#include "data/GameDatabase.h"
#include "data/stats/AttributeCollection.h"
#include "data/stats/CapMaxStats.h"
#include "data/stats/RegenHealthStat.h"
#include "data/stats/StatCollection.h"
#include "engine/core/Error.h"
#include "engine/data/JsonCodec.h"

namespace data_test {
namespace {

class GameDatabaseTest : public DataTest {};

std::vector<std::string> ids(const std::vector<StatItem*>& items) {
    std::vector<std::string> out;
    for (auto* i : items) out.push_back(i->ID);
    return out;
}

TEST_F(GameDatabaseTest, LooksItemsUpByIdCategoryAndKindAndAWrongKindIsAbsent) {
    StatItem& attack = stat("Attack");
    AttributeItem& health = attribute("Health", 100.0, 0.0, 100.0);
    // An uncategorised attribute of the same id comes before the stat "Dup".
    AttributeItem& dupAttribute = item<AttributeItem>("Dup");
    // Both items have the ID "Dup", so the stat is registered under an asset name of its own.
    StatItem& dupStat = item<StatItem>("Dup", attack.categoryItem.get(), "DupStat");
    // A content mistake: an attribute filed under "Stat".
    AttributeItem& misfiled = item<AttributeItem>("Misfiled", attack.categoryItem.get());

    EXPECT_EQ(database().GetBaseItem("Attack"), &attack);
    EXPECT_EQ(database().GetBaseItem("Nothing"), nullptr);
    // The attribute stands earlier in the list, but a lookup by id and type passes over it and
    // goes on to the stat, without a warning.
    EXPECT_EQ(database().GetItem<StatItem>("Dup"), &dupStat);
    EXPECT_EQ(database().GetItem<AttributeItem>("Dup"), &dupAttribute);

    EXPECT_EQ(database().GetItem<AttributeItem>("Health", "Attribute"), &health);
    EXPECT_EQ(database().GetItem<StatItem>("Health", "Stat"), nullptr);  // no such pair
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(database().GetItem<StatItem>("Health", "Attribute"), nullptr);  // wrong kind
    EXPECT_EQ(database().GetItem<StatItem>("Attack", attack.categoryItem.get()), &attack);
    // Without a category only an uncategorised item matches: the attribute "Dup".
    EXPECT_EQ(database().GetItem<StatItem>("Dup", static_cast<const CategoryItem*>(nullptr)), nullptr);
    EXPECT_EQ(database().GetItem<AttributeItem>("Dup", static_cast<const CategoryItem*>(nullptr)), &dupAttribute);
    // The two warnings come from asking for "Health" in "Attribute" and for the uncategorised
    // "Dup" as a StatItem. In both cases the id and category matched and only the type was wrong.
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log().containsSubstring("\"Health\" is a AttributeItem, not a StatItem"));

    // Lists: the misfiled attribute is left out of the typed list, kept in the untyped one.
    EXPECT_EQ(ids(database().GetItems<StatItem>("Stat")), (std::vector<std::string>{"Attack", "Dup"}));
    // Attack, the stat "Dup" and the misfiled attribute, in the order they were added.
    EXPECT_EQ(database().GetItems("Stat").size(), 3u);
    EXPECT_EQ(database().GetItems("Stat").back(), &misfiled);
    EXPECT_TRUE(database().GetItems<StatItem>("NoSuchCategory").empty());
    // The uncategorised entries here are the two category items and the attribute "Dup", and none
    // of them is a stat.
    EXPECT_TRUE(database().GetItems<StatItem>(static_cast<const CategoryItem*>(nullptr)).empty());
    EXPECT_EQ(ids(database().GetItems<StatItem>()), (std::vector<std::string>{"Attack", "Dup"}));

    EXPECT_EQ(database().GetBaseItem(0), database().items[0].get());
    // The size is one past the last valid index. An index out of range throws, whereas an unknown
    // id gives null.
    EXPECT_THROW(database().GetBaseItem(static_cast<int>(database().items.size())), engine::IndexOutOfRange);
    EXPECT_THROW(database().GetBaseItem(-1), engine::IndexOutOfRange);
}

TEST_F(GameDatabaseTest, ResortPutsUncategorisedItemsFirstThenGroupsByCategoryRank) {
    CategoryItem& weapon = category("Weapon");
    CategoryItem& currency = category("Currency");
    CategoryItem& orphan = assets().create<CategoryItem>("Orphan");  // not in the collection
    // The category helper has also put Weapon and Currency into the database as items. Clearing it
    // leaves just the six items below to be sorted.
    database().items.clear();
    auto& sword = item<BaseAbstractItem>("Sword", &weapon);
    auto& coin = item<BaseAbstractItem>("Coin", &currency);
    auto& bow = item<BaseAbstractItem>("Bow", &weapon);
    auto& loose = item<BaseAbstractItem>("Loose");
    auto& stray = item<BaseAbstractItem>("Stray", &orphan);
    auto& gem = item<BaseAbstractItem>("Gem", &currency);

    // Weapon was added to the collection before Currency, so it ranks first. Stray's category has
    // no rank, which places it at the front with Loose. Inside a group the earlier order holds:
    // Sword stays before Bow.
    database().Resort();
    std::vector<BaseAbstractItem*> order;
    for (auto& r : database().items) order.push_back(r.get());
    EXPECT_EQ(order, (std::vector<BaseAbstractItem*>{&loose, &stray, &sword, &bow, &coin, &gem}));

    // Authoring edits keep the order: an added item joins its group, a duplicate is refused.
    auto& axe = assets().create<BaseAbstractItem>("Axe");
    // Made directly as an asset, because the item helper would already append it to the database
    // and AddItem would then refuse it.
    axe.ID = "Axe";
    axe.categoryItem = &weapon;
    EXPECT_TRUE(database().AddItem(&axe));
    EXPECT_FALSE(database().AddItem(&axe));
    // Loose, Stray, Sword and Bow fill places 0 to 3, so the axe closes the weapon group at 4 and
    // Coin moves to 5.
    EXPECT_EQ(database().items[4].get(), &axe);
    EXPECT_TRUE(database().RemoveItem(&sword));
    EXPECT_FALSE(database().ContainItem(&sword));
}

TEST_F(GameDatabaseTest, NamesDescriptionsAndIconsFallBackAsDesigned) {
    auto& plain = item<BaseAbstractItem>("Plain");
    EXPECT_EQ(plain.Names.size(), 1u);  // a new item has one "Default" entry per list
    EXPECT_EQ(plain.Names[0].state, "Default");
    EXPECT_EQ(plain.Name(), "");
    plain.Names.clear();
    plain.Descriptions.clear();
    plain.Icons.clear();
    // An emptied name list gives the text "null", while the untouched default entry above gives an
    // empty name.
    EXPECT_EQ(plain.Name(), "null");
    EXPECT_EQ(plain.Description(), "");
    // The flag allows falling back to the "Default" entry, but here there is no entry to fall back
    // to.
    EXPECT_EQ(plain.GetDescription("Default", true), std::nullopt);
    EXPECT_EQ(plain.GetIcon("BlackWhite"), nullptr);
    EXPECT_EQ(plain.Icon(), nullptr);

    auto& shown = item<BaseAbstractItem>("Shown");
    shown.Descriptions = {DictionaryLocalizeString("Default", "A sword")};
    EXPECT_EQ(shown.GetDescription("Target", false), std::nullopt);
    EXPECT_EQ(shown.GetDescription("Target", true), "A sword");
    EXPECT_EQ(shown.Description(), "A sword");

    engine::Sprite normal("normal", 8, 8), grey("grey", 8, 8);
    shown.Icons = {DictionarySprite("Default", &normal), DictionarySprite("BlackWhite", &grey)};
    EXPECT_EQ(shown.GetIcon("BlackWhite"), &grey);
    // There is no "UI" entry, so GetIcon falls back to the default sprite. GetIconDict does not
    // fall back and gives null for the same state.
    EXPECT_EQ(shown.GetIcon("UI"), &normal);
    EXPECT_EQ(shown.GetIconDict("UI"), nullptr);
    EXPECT_EQ(shown.GetIconDict("BlackWhite")->state, "BlackWhite");
    EXPECT_EQ(shown.GetIcon(1), &grey);
    // Unlike GetBaseItem, the icon lookup by index answers null on both sides of the range instead
    // of throwing.
    EXPECT_EQ(shown.GetIcon(-1), nullptr);
    EXPECT_EQ(shown.GetIcon(2), nullptr);

    // A stat shows its booster's icon; a loop of boosters still ends.
    StatItem& a = stat("A");
    StatItem& b = stat("B");
    b.Icons = {DictionarySprite("Default", &grey)};
    a.boosterStat = &b;
    EXPECT_EQ(a.Icon(), &grey);
    b.boosterStat = &a;
    // The boosters now point at each other. The call just has to return; which icon it gives is
    // left open.
    a.Icon();
}

TEST_F(GameDatabaseTest, NumberAtTheEndOfTheId) {
    struct Case {
        const char* id;
        int expected;
    };
    // The number needs something in front of it, so "12" alone gives 0. Leading zeros are dropped
    // (007 is 7), and a number too large for an int stops at INT_MAX instead of wrapping.
    for (const Case& c : {Case{"Sword12", 12}, Case{"12", 0}, Case{"Sword", 0}, Case{"", 0}, Case{"Bow007", 7},
                          Case{"W2147483647", INT_MAX}, Case{"W99999999999", INT_MAX}}) {
        // The prefix gives even the case with an empty ID a usable asset name; the ID under test
        // is set separately.
        auto& i = assets().create<BaseAbstractItem>(std::string("n") + c.id);
        i.ID = c.id;
        EXPECT_EQ(i.GetNumberEndID(), c.expected) << c.id;
    }
}

TEST_F(GameDatabaseTest, ABoosterKeyIsTheItemsIdPlusItsLevel) {
    BoosterInGameItemConfig booster;
    EXPECT_EQ(booster.level, 1);
    // With no item set, the id part is empty and just the level remains.
    EXPECT_EQ(booster.GetKey(), "+1");
    auto& sword = item<RPG::Scripts::Inventory::BaseItem>("Sword", &category("Weapon"));
    // The sword has to exist before this text is read, because the name in it is resolved to the
    // existing item.
    engine::fromJsonText(R"({"item": "Sword", "level": 12})", booster);
    EXPECT_EQ(booster.item.get(), &sword);
    EXPECT_EQ(booster.GetKey(), "Sword+12");
}

TEST_F(GameDatabaseTest, TypedCollectionsFillFromTheDatabaseAndFollowANewDatabase) {
    StatItem& attack = stat("Attack");
    stat("Armor");
    AttributeItem& health = attribute("Health", 1.0, 0.0, 1.0);

    // This first access fills the collection, so Attack and Armor must have been created before
    // it.
    EXPECT_EQ(StatCollection::Instance().CountItem(), 2);
    EXPECT_EQ(StatCollection::GetStat("Attack"), &attack);
    EXPECT_EQ(StatCollection::Instance().Category(), attack.categoryItem.get());
    EXPECT_EQ(AttributeCollection::Instance().GetItem("Health"), &health);

    // Once filled, later additions to the same database are not seen.
    stat("Dodge");
    EXPECT_EQ(StatCollection::GetStat("Dodge"), nullptr);
    // GetItems reads the database anew and finds Dodge as the third stat, while GetStat still
    // searches the list filled earlier.
    EXPECT_EQ(StatCollection::Instance().GetItems().size(), 3u);  // a fresh list each call

    // A collection keeps only its own kind.
    EXPECT_FALSE(StatCollection::Instance().AddItem(&health));
    EXPECT_FALSE(StatCollection::Instance().ContainItem(&health));
    EXPECT_TRUE(log().containsSubstring("\"Health\" is a AttributeItem, not a StatItem"));
    EXPECT_THROW(StatCollection::Instance().GetBaseItem(5), engine::IndexOutOfRange);
    // The configured category list too: an attribute in it is never returned as a category.
    categories().items.emplace_back(&health);
    // The typed lookup rejects the attribute, but the untyped one still finds it, so the entry
    // stays in the list.
    EXPECT_EQ(categories().GetItem("Health"), nullptr);
    EXPECT_EQ(categories().GetBaseItem("Health"), &health);
    EXPECT_FALSE(categories().AddItem(&health));
    EXPECT_TRUE(log().containsSubstring("CategoryCollection: the item \"Health\" is a AttributeItem, not a CategoryItem"));

    // Content loaded anew (another database becomes the instance): the list follows it.
    auto& reloaded = assets().create<GameDatabase>("Reloaded");
    // The references are copied, so both databases hold the same items. The count goes from 2 to 3
    // because the refill now picks up Dodge as well.
    reloaded.items = database().items;
    reloaded.onAfterLoad();
    EXPECT_EQ(StatCollection::Instance().CountItem(), 3);
}

TEST_F(GameDatabaseTest, AnEmptyCategoryIsScannedAgainOnEachAccess) {
    category("Attribute");
    EXPECT_EQ(AttributeCollection::Instance().CountItem(), 0);
    // The collection has been read once, but it found nothing. An empty result does not count as
    // filled, so the new attribute is found on the next access.
    AttributeItem& shield = attribute("Shield", 0.0, 0.0, 10.0);
    EXPECT_EQ(AttributeCollection::Instance().GetItem("Shield"), &shield);
}

TEST_F(GameDatabaseTest, ContentNamesKindsAndTheInstanceIsTheConfigurationLoadedLast) {
    assets().loadText(R"([
        {"$type": "CategoryItem", "ID": "Stat"},
        {"$type": "CategoryCollection", "$name": "Categories", "items": ["Stat"]},
        {"$type": "ObjectTemplate", "$name": "Banner", "root": {"name": "Banner"}},
        {"$type": "StatItem", "ID": "Regen", "categoryItem": "Stat", "percent": true,
         "Names": [{"state": "Default", "value": "Regeneration"}],
         "Models": [{"state": "Default", "value": null, "assetRef": "Banner"}],
         "statController": {"$type": "RegenHealthStat",
                            "modifyStatsValue": {"$type": "CapMaxStats", "valueMax": 5}}},
        {"$type": "GameDatabase", "$name": "First", "items": ["Stat"]},
        {"$type": "GameDatabase", "$name": "Second", "items": ["Stat", "Regen"]}
    ])", "test.json");
    ASSERT_EQ(GameDatabase::Instance().get(), assets().find<GameDatabase>("Second"));
    EXPECT_EQ(CategoryCollection::Instance().get(), assets().find<CategoryCollection>("Categories"));

    // Regen is listed only in the second database, so finding it also depends on that one being
    // the instance.
    auto* regen = GameDatabase::Instance()->GetItem<StatItem>("Regen", "Stat");
    ASSERT_NE(regen, nullptr);
    EXPECT_EQ(regen->Name(), "Regeneration");
    EXPECT_TRUE(regen->percent);
    // The "$type" in the text chooses the concrete class at each level, and the casts check that
    // both the controller and its nested modifier were built as named.
    auto* controller = dynamic_cast<RegenHealthStat*>(regen->statController.get());
    ASSERT_NE(controller, nullptr);
    auto* cap = dynamic_cast<CapMaxStats*>(controller->modifyStatsValue.get());
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->valueMax, 5.0f);

    // A model given only by reference is loaded when asked for, while the game runs.
    EXPECT_EQ(regen->Model(), assets().find<engine::ObjectTemplate>("Banner"));
    // Outside play the reference is not loaded. The null also shows that the earlier call did not
    // store the banner as the model's direct value.
    world().setPlaying(false);
    EXPECT_EQ(regen->Model(), nullptr);
}

}  // namespace
}  // namespace data_test
