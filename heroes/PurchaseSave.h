#pragma once
// The one save path of the shop, the chests, the talents and the chapter chests: a purchase,
// an opening or a claim writes its payment, its counters and timers and its grant (or the
// reward popup's pending lines) together.
//
//     PurchaseSave::Commit([&] {
//         GameManager::AddItem(gem, -100, "Shop");        // the record
//         PurchaseSave::Set("Offer0", count + 1);         // a key of its own
//     });
//
// Inside Commit, Set keeps the value and Get reads it back, so a chest opened five times sees
// its own counter. The game manager's own writes of the record are held meanwhile; when the
// outermost Commit ends, the record "MainGame" and every key set are written in one batch of
// the store (one transaction: a kill leaves all of it or none), and then the work queued with
// AfterCommit (the notifications of counters that were set silently) runs. Outside a Commit,
// Set writes at once.
//
// Commit is false when the store refused the write (full disk): the change stays in the run,
// its keys held by the store with the record (Get reads them), and the next save of anything,
// the game manager's record save included, writes them all in one transaction. So the record
// never lands without its counters, and a kill before that leaves none of the change.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonCodec.h"
#include "engine/storage/SaveStore.h"

class GameData;

class PurchaseSave {
public:
    // The live save record of the hub; null without one.
    static GameData* Record();

    // True once the record and the keys are on disk (a nested Commit: true, the outermost tells).
    static bool Commit(const std::function<void()>& change);

    template <class T>
    static void Set(std::string_view key, const T& value) {
        put(key, engine::toJson(value, engine::JsonMode::Save),
            [k = std::string(key), value](engine::SaveStore::Batch& batch) { batch.save(k, value); });
    }
    // The value set in the open Commit, else the stored one.
    template <class T>
    static T Get(std::string_view key, T defaultValue) {
        if (auto it = pending_.find(key); it != pending_.end()) {
            T value{};
            engine::fromJson(it->second.json, value, "save:" + std::string(key));
            return value;
        }
        return engine::SaveStore::current().load(key, std::move(defaultValue));
    }
    static void AfterCommit(std::function<void()> work);
    static bool Open() { return depth_ > 0; }

private:
    struct Pending {
        engine::Json json;
        std::function<void(engine::SaveStore::Batch&)> write;
    };
    static void put(std::string_view key, engine::Json json, std::function<void(engine::SaveStore::Batch&)> write);
    static bool flush();

    inline static int depth_ = 0;
    inline static std::map<std::string, Pending, std::less<>> pending_;
    inline static std::vector<std::function<void()>> after_;
};
