/*
 * Picks one drop rule from a list of pointers through the shared weighted pick.
 */
#include "data/inventory/RandomWeightConfig.h"

#include "data/inventory/ItemExtractConfig.h"

namespace RPG::Script::Inventory {

ItemExtractConfig* RPGUltis::RandomWithWeight(const std::vector<ItemExtractConfig*>& list) {
    // A null entry never reaches this function: pick already counts it as weight 0.
    return pick(list, [](const ItemExtractConfig* e) { return e->weight; });
}

}  // namespace RPG::Script::Inventory
