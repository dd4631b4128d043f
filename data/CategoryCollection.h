#pragma once
// The configuration asset listing every category; a category's position in `items` is its
// rank in the database order. Every category id is resolved through GetItem here.

#include "data/CategoryItem.h"
#include "data/GlobalCollectionSO.h"

class CategoryCollection : public GlobalCollectionSO<CategoryItem, CategoryCollection> {};
