/*
 * Builds the small item world that the data tests run in. SetUp makes an empty database and
 * category collection and registers both, and the helpers then create items in them. The stat and
 * attribute helpers go through category, which itself goes through item, so one call can add an
 * item together with its missing category.
 */
#include "data/DataTest.h"

#include "data/stats/StatConfig.h"

namespace data_test {

void DataTest::SetUp() {
    WorldTest::SetUp();
    database_ = &assets().create<GameDatabase>("GameDatabase");
    // Objects made by code do not come through a content load, so the hook that makes them the
    // instance is called by hand.
    database_->onAfterLoad();
    categories_ = &assets().create<CategoryCollection>("CategoryCollection");
    categories_->onAfterLoad();
}

CategoryItem& DataTest::category(const std::string& id) {
    if (CategoryItem* existing = categories_->GetItem(id)) return *existing;
    CategoryItem& c = item<CategoryItem>(id);
    // item has put the category in the database, but the lookup above searches the collection.
    // Without this line a second call would create a duplicate.
    categories_->items.emplace_back(&c);
    return c;
}

StatItem& DataTest::stat(const std::string& id, float defaultValue, bool percent) {
    StatItem& s = item<StatItem>(id, &category("Stat"));
    s.defaultValue = defaultValue;
    s.percent = percent;
    return s;
}

AttributeItem& DataTest::attribute(const std::string& id, RPGValue init, RPGValue min, RPGValue max) {
    AttributeItem& a = item<AttributeItem>(id, &category("Attribute"));
    a.initValue = init;
    a.minValue = min;
    a.maxValue = max;
    return a;
}

StatHolder& DataTest::holder(const std::string& name) {
    return engine::SceneObject::create(name).addComponent<StatHolder>();
}

void DataTest::configure(StatHolder& h, StatItem& item, double base) {
    item.InitData(&h, StatInstance{item.ID, 1},
                  std::make_shared<StatConfig>(item.ID, std::make_shared<ProgressValue>(base, nullptr)));
}

std::shared_ptr<StatModifer> DataTest::modifier(StatModType type, double amount, int order, ObjectKey source) {
    return std::make_shared<StatModifer>(std::make_shared<ProgressValue>(amount, nullptr), type, source, order);
}

RPGValue DataTest::bound(StatItem& item) {
    RPGValue v;
    v.mode = RPGValueMode::BindingStat;
    v.statSelect.statItem = &item;
    return v;
}

}  // namespace data_test
