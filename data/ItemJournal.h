#pragma once
// The journal of the player's items: every change of a quantity in the main inventory is a
// row (item, amount, why, game day) written in the same store batch as the save record that
// holds it, so a kill leaves both or neither, and the record's items always equal the start
// totals plus the rows.
//
// Keys: "JournalStart" (the totals the journal starts from, written once), "Journal.<n>"
// (row n, from 0), "JournalNext" (the next row's number).
//
// Grants and payments note why they change an item (Note); when the record is saved the
// difference since the last save is staged into the save's batch: the notes first, and what
// the notes do not explain as one row "other". Until Begin is called (a run without the game
// manager) the journal stages nothing.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/storage/SaveStore.h"

class GameData;
class Inventory;

class ItemJournal {
public:
    struct Row {
        std::string item;  // "category/id"
        long long amount = 0;
        std::string why;
        std::string day;  // the game clock's date, "2026-01-05"

        static void describe(engine::FieldList<Row>& f);
    };
    using Totals = std::map<std::string, long long>;

    static constexpr const char* StartKey = "JournalStart";
    static constexpr const char* NextKey = "JournalNext";
    static constexpr const char* RowPrefix = "Journal.";

    static Totals TotalsOf(const Inventory* inventory);
    static Totals TotalsOf(const GameData& record);

    // From the record as loaded (what the store holds); the start totals are written when the
    // store has none.
    static void Begin(const GameData& record);
    static bool Begun() { return begun_; }
    // A grant (amount > 0) or payment (< 0) just made, with its placement.
    static void Note(std::string_view item, std::string_view category, long long amount, std::string_view why);
    // Stages the rows of the changes since the last committed save; true when it added any.
    static bool Stage(engine::SaveStore::Batch& batch, const GameData& record);
    // The staged batch's fate: committed, the rows are the journal's; refused, they are staged
    // again with the next save.
    static void Committed(bool ok);

    static std::vector<Row> Rows(engine::SaveStore& store);
    static Totals Start(engine::SaveStore& store);
    // Empty when `now` equals the start totals plus every row; else the first item that does not.
    static std::string Check(engine::SaveStore& store, const Totals& now);

    static void Reset();

private:
    inline static bool begun_ = false;
    inline static long long next_ = 0;
    inline static Totals saved_;
    inline static Totals staged_;
    inline static long long stagedRows_ = 0;
    inline static std::vector<Row> notes_;
};
