/*
 * Keeps item changes as numbered rows by comparing the record's totals with those of the last
 * committed save. Begin takes the baseline, Note collects reasons in memory, Stage turns the
 * difference into rows of a batch, and Committed moves the baseline forward once that batch is
 * written. All state is static, so one record is followed at a time. Rows, Start and Check read
 * only from the store they are given.
 */
#include "data/ItemJournal.h"

#include <cstdio>

#include "data/GameData.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

std::string keyOf(std::string_view category, std::string_view item) {
    return std::string(category) + "/" + std::string(item);
}

// Pads the number to twelve digits, so row 3 is "Journal.000000000003" and keys sort in row order
// as text.
std::string rowKey(long long n) {
    char key[32];
    std::snprintf(key, sizeof key, "%s%012lld", ItemJournal::RowPrefix, n);
    return key;
}

std::string today() {
    const engine::DateTime now = TrovekUtility::Now();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year(), now.month(), now.day());
    return text;
}

// Registers Reset during static initialization, so a world reset also clears the static state; the
// comma operator only supplies the value.
[[maybe_unused]] const bool reset = (engine::World::onReset(&ItemJournal::Reset), true);

}  // namespace

void ItemJournal::Row::describe(engine::FieldList<Row>& f) {
    f.field("item", &Row::item);
    f.field("amount", &Row::amount);
    f.field("why", &Row::why);
    f.field("day", &Row::day);
}

ItemJournal::Totals ItemJournal::TotalsOf(const Inventory* inventory) {
    Totals totals;
    if (!inventory) return totals;
    // Stacks of the same item add up: 5 and 7 give 12. Zero quantities get no entry.
    for (const auto& stack : inventory->slots)
        if (stack && stack->quantity != 0) totals[keyOf(stack->category, stack->item)] += stack->quantity;
    return totals;
}

ItemJournal::Totals ItemJournal::TotalsOf(const GameData& record) { return TotalsOf(record.mainGameInventory.get()); }

// The baseline must be the record as stored, since later differences are measured from it. An
// existing start entry is kept, because the rows already written build on it.
void ItemJournal::Begin(const GameData& record) {
    Reset();
    engine::SaveStore& store = engine::SaveStore::current();
    saved_ = TotalsOf(record);
    next_ = store.load(NextKey, 0LL);
    if (!store.has(StartKey) && !store.save(StartKey, saved_))
        engine::Log::error("ItemJournal: the start totals could not be written");
    begun_ = true;
}

void ItemJournal::Note(std::string_view item, std::string_view category, long long amount, std::string_view why) {
    if (!begun_ || amount == 0) return;
    notes_.push_back({keyOf(category, item), amount, std::string(why.empty() ? "unnamed" : why), {}});
}

bool ItemJournal::Stage(engine::SaveStore::Batch& batch, const GameData& record) {
    if (!begun_) return false;
    staged_ = TotalsOf(record);
    stagedRows_ = 0;
    // Per item, new total minus old: 100 before and 130 now leaves 30. Items found on one side
    // only count as 0 on the other.
    std::map<std::string, long long> unexplained;
    for (const auto& [item, quantity] : staged_) unexplained[item] += quantity;
    for (const auto& [item, quantity] : saved_) unexplained[item] -= quantity;
    const std::string day = today();
    auto add = [&](Row row) {
        row.day = day;
        batch.save(rowKey(next_ + stagedRows_), row);
        ++stagedRows_;
    };
    for (const Row& note : notes_) {
        // A note of a change the record does not hold (undone, or on another inventory) is no row.
        long long& left = unexplained[note.item];
        // A note only explains a difference of its own sign, and no more than what is left. With
        // 30 left, a note of +50 becomes a row of 30, and a following -20 finds 0 left and is
        // skipped.
        if (left == 0 || (left > 0) != (note.amount > 0)) continue;
        const long long amount = left > 0 ? std::min(left, note.amount) : std::max(left, note.amount);
        left -= amount;
        add({note.item, amount, note.why, {}});
    }
    for (const auto& [item, amount] : unexplained)
        if (amount != 0) add({item, amount, "other", {}});
    // The counter travels in the same batch as its rows, so the stored number never points past
    // rows that were not written.
    if (stagedRows_ > 0) batch.save(NextKey, next_ + stagedRows_);
    return stagedRows_ > 0;
}

// Follows each Stage with the result of its batch. On refusal the baseline, row number and notes
// stay as they were, so the next Stage builds the rows afresh under the same numbers.
void ItemJournal::Committed(bool ok) {
    if (!begun_ || !ok) return;
    saved_ = std::move(staged_);
    staged_.clear();
    next_ += stagedRows_;
    stagedRows_ = 0;
    notes_.clear();
}

std::vector<ItemJournal::Row> ItemJournal::Rows(engine::SaveStore& store) {
    std::vector<Row> rows;
    const long long next = store.load(NextKey, 0LL);
    for (long long n = 0; n < next; ++n) {
        const std::string key = rowKey(n);
        if (!store.has(key)) {
            engine::Log::error("ItemJournal: row " + key + " is missing");
            continue;
        }
        rows.push_back(store.load(key, Row{}));
    }
    return rows;
}

ItemJournal::Totals ItemJournal::Start(engine::SaveStore& store) { return store.load(StartKey, Totals{}); }

std::string ItemJournal::Check(engine::SaveStore& store, const Totals& now) {
    if (!store.has(StartKey)) return "the store has no journal start";
    Totals expected = Start(store);
    const long long next = store.load(NextKey, 0LL);
    // Gaps are ruled out first, since Rows would merely log and skip them.
    for (long long n = 0; n < next; ++n)
        if (!store.has(rowKey(n))) return "journal row " + std::to_string(n) + " is missing";
    for (const Row& row : Rows(store)) expected[row.item] += row.amount;
    for (const auto& [item, quantity] : now)
        if (expected[item] != quantity)
            return item + ": the record holds " + std::to_string(quantity) + ", the journal says " +
                   std::to_string(expected[item]);
    // Catches items absent from the record; the lookups above may have inserted zero entries,
    // which are ignored.
    for (const auto& [item, quantity] : expected)
        if (quantity != 0 && !now.count(item))
            return item + ": the record holds none, the journal says " + std::to_string(quantity);
    return {};
}

void ItemJournal::Reset() {
    begun_ = false;
    next_ = 0;
    saved_.clear();
    staged_.clear();
    stagedRows_ = 0;
    notes_.clear();
}
