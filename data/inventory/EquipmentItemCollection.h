#pragma once
// The equipment items of category "Equipment", as filled from the database.

#include <string>

#include "data/GlobalCollection.h"
#include "data/inventory/EquipmentItem.h"

class EquipmentItemCollection : public GlobalCollection<EquipmentItem, EquipmentItemCollection> {
public:
    std::string CategoryID() const override { return "Equipment"; }
};
