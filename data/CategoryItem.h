#pragma once
// A category of data assets ("Stat", "Attribute", "Character", "Effect", "Equipment", "Weapon",
// "Ability", "Currency", "Buff", "BluePrint", "HeroBluePrint"); itself a data asset with an ID.
// Its rank in the database order is its position in the category collection.

#include <string>

#include "data/BaseAbstractItem.h"

class CategoryItem : public BaseAbstractItem {
public:
    // Authoring path of the category's assets.
    std::string customPathItem;

    void onEnable() override {}
    void onDisable() override {}

    static void describe(engine::FieldList<CategoryItem>& f);
};
