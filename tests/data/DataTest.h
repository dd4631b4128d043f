#pragma once
// Fixture for data-model tests: a fresh world with an empty item database and category
// collection registered as the instances, and helpers that make items, categories, stat
// containers and modifiers by code.

#include <memory>
#include <string>

#include "data/CategoryCollection.h"
#include "data/CategoryItem.h"
#include "data/GameDatabase.h"
#include "data/ObjectKey.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/RPGValue.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatItem.h"
#include "data/stats/StatModifer.h"
#include "engine/assets/AssetDatabase.h"
#include "support/WorldTest.h"

namespace data_test {

class DataTest : public testing_support::WorldTest {
protected:
    void SetUp() override;

    engine::AssetDatabase& assets() { return engine::AssetDatabase::current(); }
    GameDatabase& database() { return *database_; }
    CategoryCollection& categories() { return *categories_; }

    // The category of that id in the category collection, made (and added to the database)
    // when there is none yet.
    CategoryItem& category(const std::string& id);
    // An item with that id (and category), appended to the database. The asset is registered
    // under `name` (the id by default): two items may share an id only under different names.
    template <class T>
    T& item(const std::string& id, CategoryItem* categoryItem = nullptr, const std::string& name = {}) {
        T& made = assets().create<T>(name.empty() ? id : name);
        made.ID = id;
        made.categoryItem = categoryItem;
        database_->items.emplace_back(&made);
        return made;
    }
    // A stat item of category "Stat".
    StatItem& stat(const std::string& id, float defaultValue = 0, bool percent = false);
    // An attribute item of category "Attribute".
    AttributeItem& attribute(const std::string& id, RPGValue init, RPGValue min, RPGValue max);

    // A new scene object with a stat container.
    StatHolder& holder(const std::string& name = "Fighter");
    // A stat configured with a constant base, initialised in the container at level 1.
    void configure(StatHolder& h, StatItem& item, double base);

    static std::shared_ptr<StatModifer> modifier(StatModType type, double amount, int order = 0,
                                                 ObjectKey source = nullptr);
    // A value bound to a stat.
    static RPGValue bound(StatItem& item);

private:
    GameDatabase* database_ = nullptr;
    CategoryCollection* categories_ = nullptr;
};

}  // namespace data_test
