#pragma once
// The attribute items of category "Attribute", as filled from the database.

#include <string>

#include "data/GlobalCollection.h"
#include "data/stats/AttributeItem.h"

class AttributeCollection : public GlobalCollection<AttributeItem, AttributeCollection> {
public:
    std::string CategoryID() const override { return "Attribute"; }
};
