#pragma once
// The effect items of category "Effect", as filled from the database.

#include <string>

#include "combat/nodes/EffectItem.h"
#include "data/GlobalCollection.h"

class EffectCollection : public GlobalCollection<EffectItem, EffectCollection> {
public:
    std::string CategoryID() const override { return "Effect"; }
};
