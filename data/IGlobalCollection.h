#pragma once
// What both kinds of item collection offer: the configured asset lists (GlobalCollectionSO)
// and the typed views filled from the database (GlobalCollection). An item of another type
// than the collection's is never taken in: it counts as not found, with a warning.

#include <string_view>

class BaseAbstractItem;

class IGlobalCollection {
public:
    virtual ~IGlobalCollection() = default;

    virtual int CountItem() const = 0;
    // The first item with that id; null when none.
    virtual BaseAbstractItem* GetBaseItem(std::string_view itemID) const = 0;
    // The item at that index; IndexOutOfRange outside the list.
    virtual BaseAbstractItem* GetBaseItem(int index) const = 0;
    virtual bool ContainItem(const BaseAbstractItem* item) const = 0;
    // Appends (no duplicate check); false when the item is not of the collection's type.
    virtual bool AddItem(BaseAbstractItem* item) = 0;
    // Removes the first occurrence; false when there is none.
    virtual bool RemoveItem(BaseAbstractItem* item) = 0;
};
