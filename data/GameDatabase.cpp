/*
 * Searches the item list and keeps it ordered for the authoring tools. Adding and removing compare
 * item pointers, not ids, and both finish with Resort, which groups items by their category's
 * place in the category collection. Look-ups return the first match, so the stored order decides
 * between items sharing an id.
 */
#include "data/GameDatabase.h"

#include <algorithm>

#include "engine/core/Error.h"

BaseAbstractItem* GameDatabase::GetBaseItem(std::string_view itemID) const {
    // Empty references are skipped, so a hole in the list does not end the search.
    for (const auto& ref : items)
        if (BaseAbstractItem* item = ref.get(); item && item->ID == itemID) return item;
    return nullptr;
}

BaseAbstractItem* GameDatabase::GetBaseItem(int index) const {
    // The sign is tested before the cast to size_t. An index inside the list can still give null
    // when its reference is empty.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        throw engine::IndexOutOfRange("database index " + std::to_string(index) + " outside " +
                                      std::to_string(items.size()) + " items");
    return items[static_cast<size_t>(index)].get();
}

bool GameDatabase::ContainItem(const BaseAbstractItem* item) const {
    return std::any_of(items.begin(), items.end(), [&](const auto& ref) { return ref.get() == item; });
}

bool GameDatabase::AddItem(BaseAbstractItem* item) {
    if (ContainItem(item)) return false;
    items.emplace_back(item);
    Resort();
    return true;
}

bool GameDatabase::RemoveItem(BaseAbstractItem* item) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& ref) { return ref.get() == item; });
    if (it == items.end()) return false;
    items.erase(it);
    Resort();
    return true;
}

void GameDatabase::Resort() {
    auto categories = CategoryCollection::Instance();
    // The sort key is 0 for no item, no category or an unlisted category, else the category's
    // position plus one: the first category gives 1, the second 2. Categories are matched by
    // pointer.
    auto key = [&](const engine::Ref<BaseAbstractItem>& ref) {
        const BaseAbstractItem* item = ref.get();
        const CategoryItem* category = item ? item->categoryItem.get() : nullptr;
        if (!category || !categories) return 0;
        const auto& list = categories->items;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == category) return static_cast<int>(i) + 1;
        return 0;
    };
    // A stable sort is needed to keep the order inside a group, because its items have equal keys.
    // Without a category collection every key is 0 and nothing moves.
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void GameDatabase::wrongType(const BaseAbstractItem& item, const std::string& wanted) {
    DataLog::warnOnce("GameDatabase: the item \"" + item.ID + "\" is a " + engine::typeName(typeid(item)) + ", not a " +
                      wanted);
}

void GameDatabase::describe(engine::FieldList<GameDatabase>& f) { f.field("items", &GameDatabase::items); }

ENGINE_KIND(GameDatabase);
