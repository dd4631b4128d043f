#pragma once
// The key-value save store: typed values under text keys, encoded as JSON through the field
// descriptions (records field by field, polymorphic fields with their kind).
//
//     int lost = engine::SaveStore::current().load("LoseCount", 0);
//     engine::SaveStore::current().save("MainGame", gameData);
//
// - Reads come from memory (every value is read once when the store opens), so a per-frame
//   read costs a decode of the cached JSON, nothing more. Saves keep only the text they
//   wrote (encoded in one pass); the first read after a save parses it once.
// - Saves are write-through: save() encodes, writes one transaction and returns true when the
//   value is in the database. A process killed at any moment leaves the previous or the new
//   value of a key, never a mixture. When the disk refuses (full, read-only) save() returns
//   false: reads in this run give the value saved, status() lists the key, and the next save
//   writes it again.
// - Several keys written together go in one batch: its commit is one transaction, so a
//   purchase's payment, counters and grant are all stored or none is.
//
//     auto batch = store.batch();
//     batch.save("MainGame", gameData);
//     batch.save("CountChestS", count);
//     if (!batch.commit()) { /* nothing was stored and nothing in memory changed */ }
//
// - A stored value that does not decode as the type asked for gives that call the default,
//   logged with the key; it stays stored, and a copy goes to the set_aside table once. Only
//   text that is not JSON at all is moved to set_aside; the next save of that key writes
//   afresh.
// - A damaged database file is moved aside under a time-stamped name and a fresh one is
//   started; when no database can be made at all (read-only folder) the store keeps the run's
//   values in memory and tries the file again at each save. status() tells which, and the
//   store logs it once when it opens.
// - The current store opens DataDirectory::databaseFile() on first use; tests make an
//   in-memory one current with SaveStore::setCurrent(SaveStore::inMemory()).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonCodec.h"
#include "engine/storage/SaveDatabase.h"

namespace engine {

class PreferenceStore;

enum class StoreHealth {
    Healthy,     // the file opened as it was
    Recovered,   // the file was damaged: moved aside, a fresh one started
    MemoryOnly,  // no database file could be made; values live in memory for this run
};

class SaveStore {
public:
    struct Status {
        StoreHealth health = StoreHealth::Healthy;
        std::string problem;                  // why it is not healthy
        std::filesystem::path movedAside;     // the damaged file's new name
        std::vector<std::string> unsaved;     // keys whose last save is in memory only
    };

    // Never throws: a damaged file is recovered, an unreachable one gives a memory-only store.
    static std::unique_ptr<SaveStore> open(const std::filesystem::path& file);
    static std::unique_ptr<SaveStore> inMemory();
    ~SaveStore();

    // The process's store: the one set last, else the default file (an in-memory store, with
    // an error logged, when that file cannot be opened).
    static SaveStore& current();
    static void setCurrent(std::unique_ptr<SaveStore> store);

    // The stored value, or `defaultValue` when the key is absent or its value does not read
    // as a T. A record loads field by field, at the smallest part: a field missing from the
    // stored record, or one that does not read (logged), keeps its value in `defaultValue`; an
    // unreadable list element or map entry is dropped alone; the stored text is kept aside
    // once. So one bad field never resets the rest of a player's progress.
    template <class T>
    T load(std::string_view key, T defaultValue);
    std::string load(std::string_view key, const char* defaultValue) { return load(key, std::string(defaultValue)); }

    // True when the value is in the database (see the notes at the top for a refusal).
    template <class T>
    bool save(std::string_view key, const T& value) {
        return write(key, encode(key, value));
    }

    // Values staged under keys, written together by commit().
    class Batch {
    public:
        template <class T>
        Batch& save(std::string_view key, const T& value) {
            stage(key, store_->encode(key, value));
            return *this;
        }
        Batch& remove(std::string_view key);
        // Writes every staged change in one transaction, then shows them in memory. False
        // (logged) when the database refused it or the store has no file (memory only): then
        // nothing was stored and reads still give the values from before. The batch is empty
        // afterwards either way.
        bool commit();
        // For changes the run already holds (a record changed in memory): a refusal keeps
        // them as a refused save() does. Memory shows them, status() lists their keys and the
        // next write of any key carries them all in its one transaction, so they land together
        // or not at all. False when refused.
        bool commitOrKeep();
        bool empty() const { return changes_.empty(); }
        size_t size() const { return changes_.size(); }

        Batch(Batch&&) noexcept = default;
        Batch& operator=(Batch&&) = delete;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        friend class SaveStore;
        explicit Batch(SaveStore& store) : store_(&store) {}
        void stage(std::string_view key, std::string text);
        struct Staged {
            std::string key;
            std::optional<std::string> text;  // JSON text; nullopt removes the key
        };
        SaveStore* store_;
        std::vector<Staged> changes_;
    };
    // An empty batch for this store; an uncommitted batch writes nothing.
    Batch batch() { return Batch(*this); }

    bool has(std::string_view key) const { return values_.count(key) > 0; }
    // Like save(): false when the database refused; the key is gone from memory either way.
    bool remove(std::string_view key);
    std::vector<std::string> keys() const;
    // The JSON text stored under a key.
    std::optional<std::string> text(std::string_view key) const;

    std::vector<SaveDatabase::SetAsideRow> setAside() { return db_->setAsideRows(); }
    // Empty for an in-memory store.
    const std::filesystem::path& file() const { return db_->file(); }

    Status status() const;

    // Copies the write-ahead journal into the file; saves never do it themselves (they only
    // append). The game calls it when it pauses (World::pause) or is idle; a failure is logged.
    void checkpoint();
    // The same on the current store, when there is one (none is opened for it).
    static void checkpointCurrent();

    // The database under the store (tests reach its faults through it).
    SaveDatabase& database() { return *db_; }

    // The preference store in the same database.
    PreferenceStore& preferences() { return *preferences_; }

private:
    SaveStore(std::unique_ptr<SaveDatabase> db, Status status, std::filesystem::path target);
    // The value's JSON text in one pass, in a buffer sized by the key's last text.
    template <class T>
    std::string encode(std::string_view key, const T& value) const {
        std::string text;
        if (auto it = values_.find(key); it != values_.end()) text.reserve(it->second.text.size() + it->second.text.size() / 8);
        EncodeContext context(JsonMode::Save);
        appendJsonText(value, text, context);
        return text;
    }
    bool write(std::string_view key, std::string text);
    const Json* cached(std::string_view key);
    void setAsideValue(std::string_view key, const std::string& reason);
    void unreadable(std::string_view key, const std::string& reason);
    void partlyUnreadable(std::string_view key, const std::vector<DataError>& problems);
    // Writes the changes and every earlier unsaved one in one transaction. `keepOnRefusal`:
    // a refused write still changes memory and marks the keys unsaved (a single save), else
    // memory stays as it was (a batch).
    bool commit(std::vector<Batch::Staged>& changes, bool keepOnRefusal);
    // A memory-only store tries its file again; true when the store now has one.
    bool reachFile();

    struct Entry {
        std::string text;          // as stored
        std::optional<Json> json;  // parsed on first read (saves write text only)
        bool unsaved = false;      // in memory only: written again at the next save
        bool reported = false;     // its value failed to decode as asked, already logged
    };

    std::unique_ptr<SaveDatabase> db_;
    Status status_;
    std::filesystem::path target_;  // the file a memory-only store keeps trying
    std::map<std::string, Entry, std::less<>> values_;
    std::vector<std::string> unsavedRemovals_;
    bool anyUnsaved_ = false;  // some entry is marked unsaved (saves skip the walk otherwise)
    std::unique_ptr<PreferenceStore> preferences_;
};

template <class T>
T SaveStore::load(std::string_view key, T defaultValue) {
    const Json* json = cached(key);
    if (!json) return defaultValue;
    DecodeContext context("save:" + std::string(key));
    context.salvage = true;
    try {
        // A whole-value mismatch throws before the value is touched, so the default is intact.
        fromJson(*json, defaultValue, context);
    } catch (const DataError& e) {
        unreadable(key, e.what());
        return defaultValue;
    }
    if (!context.problems.empty()) partlyUnreadable(key, context.problems);
    return defaultValue;
}

}  // namespace engine
