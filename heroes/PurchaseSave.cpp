#include "heroes/PurchaseSave.h"

#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "engine/core/Log.h"

namespace {
// Back to no open commit whatever a run left behind.
struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
};
}  // namespace

void PurchaseSave::Commit(const std::function<void()>& change) {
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
        if (depth_ > 1) return;
        flush();
    }
    std::vector<std::function<void()>> after = std::move(after_);
    after_.clear();
    for (auto& work : after) {
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("PurchaseSave: a notification after the save failed: ") + e.what());
        }
    }
}

void PurchaseSave::AfterCommit(std::function<void()> work) {
    if (!work) return;
    if (depth_ > 0) after_.push_back(std::move(work));
    else work();
}

void PurchaseSave::put(std::string_view key, engine::Json json, std::function<void()> write) {
    if (depth_ == 0) {
        write();
        return;
    }
    pending_[std::string(key)] = Pending{std::move(json), std::move(write)};
}

// The keys of the commit; the record was written by the game manager on its own changes.
void PurchaseSave::flush() {
    std::map<std::string, Pending, std::less<>> keys = std::move(pending_);
    pending_.clear();
    for (auto& [key, value] : keys) value.write();
}

GameData* PurchaseSave::Record() {
    auto hub = GlobalVariables::Instance();
    GameDataVariable* variable = hub ? hub->gameDataVariable.get() : nullptr;
    return variable ? &variable->value() : nullptr;
}
