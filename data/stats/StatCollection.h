#pragma once
// The stat items of category "Stat", as filled from the database.

#include <string>
#include <string_view>

#include "data/GlobalCollection.h"
#include "data/stats/StatItem.h"

class StatCollection : public GlobalCollection<StatItem, StatCollection> {
public:
    std::string CategoryID() const override { return "Stat"; }

    // The first stat item of the collection with that id; null when none.
    static StatItem* GetStat(std::string_view statID) { return Instance().GetItem(statID); }
};
