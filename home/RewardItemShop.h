#pragma once
// The shop's reward cell: a RewardItem under a kind of its own for the shop templates.

#include "home/RewardItem.h"

namespace Dravon::UI {

class RewardItemShop : public RewardItem {
public:
    static void describe(engine::FieldList<RewardItemShop>& f) { f.base<RewardItem>(); }
};

}  // namespace Dravon::UI
