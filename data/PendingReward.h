#pragma once
// A reward raised on the reward popup and not yet claimed, kept in the save record so that a
// kill between the raise and the claim loses nothing: the popup shows it again at the next
// start and its claim grants it once. The popup is the only writer (it adds an entry when a
// reward with a grant placement is raised and removes it in the write of its grant).
//
// Lines are kept by item id and category id, not by asset reference, so a record whose item
// has left the content still reads: Rewards() drops such a line with a warning instead of
// the whole record failing to load.

#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"

class PendingReward {
public:
    struct Line {
        std::string item;
        std::string category;
        int quantity = 0;
        int rank = -1;

        static void describe(engine::FieldList<Line>& f);
    };

    // Unique within the record (the popup numbers entries from 1).
    int id = 0;
    std::string title;
    std::string placement;
    std::vector<Line> items;

    // Lines without an item are left out.
    static PendingReward From(int id, std::string title, std::string placement,
                              const std::vector<ItemWithQuantity>& rewards);
    // The lines whose item the database still has, in order.
    std::vector<ItemWithQuantity> Rewards() const;

    static void describe(engine::FieldList<PendingReward>& f);
};
