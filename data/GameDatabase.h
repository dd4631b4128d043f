#pragma once
// The configuration asset that lists every data asset. Look-ups are linear scans of `items`
// in stored order with byte-wise id equality; a missing id gives null or an empty list,
// never an error. A found item of another type than asked for counts as not found (with a
// warning), so a content mistake cannot stop the game.
//
// While the game runs nothing adds, removes or re-sorts items: AddItem, RemoveItem and Resort
// serve the authoring tools, so the run-time order is the stored order.

#include <string>
#include <string_view>
#include <vector>

#include "data/BaseAbstractItem.h"
#include "data/CategoryCollection.h"
#include "data/CategoryItem.h"
#include "data/DataLog.h"
#include "framework/GlobalConfig.h"

class GameDatabase : public GlobalConfig<GameDatabase> {
public:
    std::vector<engine::Ref<BaseAbstractItem>> items;

    // The first item with that id; null when none.
    BaseAbstractItem* GetBaseItem(std::string_view itemID) const;
    // items[index]; IndexOutOfRange outside the list.
    BaseAbstractItem* GetBaseItem(int index) const;

    // The first item with that id that is a T; items of another type with that id are skipped.
    template <class T>
    T* GetItem(std::string_view itemID) const {
        for (const auto& ref : items)
            if (BaseAbstractItem* item = ref.get(); item && item->ID == itemID)
                if (T* typed = dynamic_cast<T*>(item)) return typed;
        return nullptr;
    }

    // The first item with that id whose category is that very asset (no category matches an
    // absent one); null when none, or when that item is not a T.
    template <class T>
    T* GetItem(std::string_view itemID, const CategoryItem* category) const {
        for (const auto& ref : items) {
            BaseAbstractItem* item = ref.get();
            if (item && item->ID == itemID && item->categoryItem.get() == category) return typed<T>(*item);
        }
        return nullptr;
    }

    // The first item with that id whose category has that id (items without a category never
    // match); null when none, or when that item is not a T.
    template <class T>
    T* GetItem(std::string_view itemID, std::string_view category) const {
        for (const auto& ref : items) {
            BaseAbstractItem* item = ref.get();
            if (item && item->ID == itemID && inCategory(*item, category)) return typed<T>(*item);
        }
        return nullptr;
    }

    // Every item that is a T, in database order.
    template <class T = BaseAbstractItem>
    std::vector<T*> GetItems() const {
        std::vector<T*> out;
        for (const auto& ref : items)
            if (T* t = dynamic_cast<T*>(ref.get())) out.push_back(t);
        return out;
    }

    // Every item whose category has the id of `categoryItem`, in database order; items of
    // another type in that category are left out. An absent category gives an empty list.
    template <class T = BaseAbstractItem>
    std::vector<T*> GetItems(const CategoryItem* categoryItem) const {
        std::vector<T*> out;
        if (!categoryItem) return out;
        for (const auto& ref : items) {
            BaseAbstractItem* item = ref.get();
            if (!item || !inCategory(*item, categoryItem->ID)) continue;
            if (T* t = typed<T>(*item)) out.push_back(t);
        }
        return out;
    }

    // The same for the category of that id (resolved through the category collection); an id
    // that no category has gives an empty list.
    template <class T = BaseAbstractItem>
    std::vector<T*> GetItems(std::string_view categoryItem) const {
        auto categories = CategoryCollection::Instance();
        return categories ? GetItems<T>(categories->GetItem(categoryItem)) : std::vector<T*>{};
    }

    // Whether the list holds that very item.
    bool ContainItem(const BaseAbstractItem* item) const;
    // Appends an item not yet held and re-sorts; false when it was already there.
    bool AddItem(BaseAbstractItem* item);
    // Removes the first occurrence and re-sorts; false when it was not held.
    bool RemoveItem(BaseAbstractItem* item);
    // Uncategorised items first, then the items grouped in the order of the category
    // collection (a category missing from it counts as none); order inside a group is kept.
    void Resort();

    GameDatabase* GetMainObject() { return this; }

    static void describe(engine::FieldList<GameDatabase>& f);

private:
    static bool inCategory(const BaseAbstractItem& item, std::string_view category) {
        const CategoryItem* c = item.categoryItem.get();
        return c && c->ID == category;
    }
    template <class T>
    static T* typed(BaseAbstractItem& item) {
        T* t = dynamic_cast<T*>(&item);
        if (!t) wrongType(item, engine::typeName(typeid(T)));
        return t;
    }
    static void wrongType(const BaseAbstractItem& item, const std::string& wanted);
};
