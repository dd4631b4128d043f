/*
 * Registers the shop cell's kind; its behaviour comes from RewardItem.
 */
#include "home/RewardItemShop.h"

#include "engine/data/Kinds.h"

ENGINE_KIND(Dravon::UI::RewardItemShop);
