#include "heroes/PurchaseSave.h"

#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/ItemJournal.h"
#include "engine/core/Log.h"

namespace {
// The commit depth and the record's held saves, back to what they were however a change ends.
struct Depth {
    int& depth;
    bool held;
    explicit Depth(int& d) : depth(d), held(GameManager::RecordSavesHeld()) {
        ++depth;
        GameManager::HoldRecordSaves(true);
    }
    ~Depth() {
        --depth;
        GameManager::HoldRecordSaves(held);
    }
};
}  // namespace

bool PurchaseSave::Commit(const std::function<void()>& change) {
    {
        Depth open(depth_);
        try {
            if (change) change();
        } catch (...) {
            if (depth_ == 1) {  // nothing of a failed change is written
                pending_.clear();
                after_.clear();
            }
            throw;
        }
        if (depth_ > 1) return true;  // the outermost one writes and tells
    }
    const bool stored = flush();
    // The views follow what the run holds, which a refusal keeps.
    std::vector<std::function<void()>> after = std::move(after_);
    after_.clear();
    for (auto& work : after) {
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("PurchaseSave: a notification after the save failed: ") + e.what());
        }
    }
    return stored;
}

void PurchaseSave::AfterCommit(std::function<void()> work) {
    if (!work) return;
    if (depth_ > 0) after_.push_back(std::move(work));
    else work();
}

void PurchaseSave::put(std::string_view key, engine::Json json, std::function<void(engine::SaveStore::Batch&)> write) {
    if (depth_ == 0) {
        auto batch = engine::SaveStore::current().batch();
        write(batch);
        batch.commitOrKeep();
        return;
    }
    pending_[std::string(key)] = Pending{std::move(json), std::move(write)};
}

bool PurchaseSave::flush() {
    std::map<std::string, Pending, std::less<>> keys = std::move(pending_);
    pending_.clear();
    auto batch = engine::SaveStore::current().batch();
    GameData* record = Record();
    if (record) batch.save("MainGame", *record);
    for (auto& [key, value] : keys) value.write(batch);
    const bool journalled = record && ItemJournal::Stage(batch, *record);
    try {
        // The record already holds the change, so a refusal keeps it with its keys: dropping
        // the keys would let the record's next save land a grant without its counter.
        const bool ok = batch.commitOrKeep();
        if (journalled) ItemJournal::Committed(true);  // its rows are kept with the record
        if (!ok)
            engine::Log::error("PurchaseSave: the store refused the purchase's save; it is kept with its keys "
                               "and written with the next save");
        return ok;
    } catch (const std::exception& e) {
        if (journalled) ItemJournal::Committed(false);
        engine::Log::error(std::string("PurchaseSave: the purchase's save failed: ") + e.what());
        return false;
    }
}

GameData* PurchaseSave::Record() {
    auto hub = GlobalVariables::Instance();
    GameDataVariable* variable = hub ? hub->gameDataVariable.get() : nullptr;
    return variable ? &variable->value() : nullptr;
}
