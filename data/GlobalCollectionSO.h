#pragma once
// A configuration asset listing items of one type, with a single static instance (the one
// loaded last): `class CategoryCollection : public GlobalCollectionSO<CategoryItem,
// CategoryCollection>`. The list is stored as configured; an entry of another type is never
// returned as a T (a typed look-up that finds one returns null and warns).

#include <algorithm>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/BaseAbstractItem.h"
#include "data/DataLog.h"
#include "framework/GlobalConfig.h"
#include "data/IGlobalCollection.h"
#include "engine/core/Error.h"
#include "engine/data/Fields.h"

template <class T, class TCollection>
class GlobalCollectionSO : public GlobalConfig<TCollection>, public IGlobalCollection {
public:
    std::vector<engine::Ref<BaseAbstractItem>> items;

    int CountItem() const override { return static_cast<int>(items.size()); }

    BaseAbstractItem* GetBaseItem(std::string_view itemID) const override {
        for (const auto& item : items)
            if (BaseAbstractItem* i = item.get(); i && i->ID == itemID) return i;
        return nullptr;
    }

    BaseAbstractItem* GetBaseItem(int index) const override {
        if (index < 0 || static_cast<size_t>(index) >= items.size())
            throw engine::IndexOutOfRange("collection index " + std::to_string(index) + " outside " +
                                          std::to_string(items.size()) + " items");
        return items[static_cast<size_t>(index)].get();
    }

    // The first item with that id as a T; null when none, or when that item is of another type.
    T* GetItem(std::string_view itemID) const {
        BaseAbstractItem* found = GetBaseItem(itemID);
        if (!found) return nullptr;
        T* typed = dynamic_cast<T*>(found);
        if (!typed) wrongType(*found);
        return typed;
    }

    bool ContainItem(const BaseAbstractItem* item) const override {
        if (!accepts(item)) return false;
        return std::any_of(items.begin(), items.end(), [&](const auto& i) { return i.get() == item; });
    }

    bool AddItem(BaseAbstractItem* item) override {
        if (!accepts(item)) return false;
        items.emplace_back(item);
        return true;
    }

    bool RemoveItem(BaseAbstractItem* item) override {
        if (!accepts(item)) return false;
        auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.get() == item; });
        if (it == items.end()) return false;
        items.erase(it);
        return true;
    }

    std::type_index ItemType() const { return typeid(T); }

    static void describe(engine::FieldList<GlobalCollectionSO>& f) { f.field("items", &GlobalCollectionSO::items); }

private:
    // A T, or absent.
    bool accepts(const BaseAbstractItem* item) const {
        if (!item || dynamic_cast<const T*>(item)) return true;
        wrongType(*item);
        return false;
    }
    void wrongType(const BaseAbstractItem& item) const {
        DataLog::warnOnce(engine::typeName(typeid(TCollection)) + ": the item \"" + item.ID + "\" is a " +
                          engine::typeName(typeid(item)) + ", not a " + engine::typeName(typeid(T)));
    }
};
