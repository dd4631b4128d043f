#pragma once
// A typed view of the database items of one category: `class StatCollection : public
// GlobalCollection<StatItem, StatCollection>` with CategoryID() "Stat". A plain object with
// one instance per concrete collection, made on first use and kept for the whole process.
//
// Filling: every database item of the category, in database order, as a T. The list is
// filled on first use and again while it is empty (so a category without items is scanned
// on each access), and again when the database instance it came from is no longer the
// current one (content loaded anew). Outside play it is filled on every access. Items added
// to the same database later are not seen once the list holds something.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseAbstractItem.h"
#include "data/CategoryCollection.h"
#include "data/CategoryItem.h"
#include "data/DataLog.h"
#include "data/GameDatabase.h"
#include "data/IGlobalCollection.h"
#include "engine/core/Error.h"
#include "engine/scene/World.h"

template <class T, class TCollection>
class GlobalCollection : public IGlobalCollection {
public:
    // The resolved category.
    engine::Ref<CategoryItem> cacheCategory;

    static TCollection& Instance() {
        if (!_instance) {
            _instance = std::make_unique<TCollection>();
            _instance->fill();
        } else if (!engine::World::current().isPlaying() || _instance->_items.empty() ||
                   !(_instance->filledFrom_ == GameDatabase::Instance())) {
            _instance->fill();
        }
        return *_instance;
    }

    virtual std::string CategoryID() const = 0;

    // The cached category while it exists, else the category collection's entry of
    // CategoryID() (stored; looked up again on the next call when there is none).
    CategoryItem* Category() {
        if (CategoryItem* c = cacheCategory.get()) return c;
        auto categories = CategoryCollection::Instance();
        cacheCategory = categories ? categories->GetItem(CategoryID()) : nullptr;
        return cacheCategory.get();
    }

    const std::vector<engine::Ref<T>>& items() const { return _items; }

    // A fresh list from the database on each call; the collection's own list is not touched.
    std::vector<T*> GetItems() {
        auto database = GameDatabase::Instance();
        return database ? database->template GetItems<T>(Category()) : std::vector<T*>{};
    }

    // The first item of the list with that id; null when none.
    T* GetItem(std::string_view itemID) const {
        for (const auto& item : _items)
            if (T* t = item.get(); t && t->ID == itemID) return t;
        return nullptr;
    }

    int CountItem() const override { return static_cast<int>(_items.size()); }
    BaseAbstractItem* GetBaseItem(std::string_view itemID) const override { return GetItem(itemID); }
    BaseAbstractItem* GetBaseItem(int index) const override {
        if (index < 0 || static_cast<size_t>(index) >= _items.size())
            throw engine::IndexOutOfRange("collection index " + std::to_string(index) + " outside " +
                                          std::to_string(_items.size()) + " items");
        return _items[static_cast<size_t>(index)].get();
    }
    bool ContainItem(const BaseAbstractItem* item) const override {
        if (!accepts(item)) return false;
        return std::any_of(_items.begin(), _items.end(), [&](const auto& i) { return i.get() == item; });
    }
    bool AddItem(BaseAbstractItem* item) override {
        if (!accepts(item)) return false;
        _items.emplace_back(dynamic_cast<T*>(item));
        return true;
    }
    bool RemoveItem(BaseAbstractItem* item) override {
        if (!accepts(item)) return false;
        auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& i) { return i.get() == item; });
        if (it == _items.end()) return false;
        _items.erase(it);
        return true;
    }

protected:
    std::vector<engine::Ref<T>> _items;
    inline static std::unique_ptr<TCollection> _instance;

private:
    void fill() {
        _items.clear();
        for (T* item : GetItems()) _items.emplace_back(item);
        filledFrom_ = GameDatabase::Instance();
    }
    bool accepts(const BaseAbstractItem* item) const {
        if (!item || dynamic_cast<const T*>(item)) return true;
        DataLog::warnOnce(CategoryID() + " collection: the item \"" + item->ID + "\" is a " +
                          engine::typeName(typeid(*item)) + ", not a " + engine::typeName(typeid(T)));
        return false;
    }

    engine::Ref<GameDatabase> filledFrom_;
};
