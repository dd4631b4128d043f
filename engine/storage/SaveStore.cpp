/*
 * Holds the saved values in a map that answers reads, in front of a SaveDatabase that keeps them
 * on disk. Opening tries the file, then a fresh one once a damaged file is moved aside, and
 * otherwise falls back to an in-memory database while target_ remembers the file to retry. Single
 * saves, removals and batches all end in commit(), which calls reachFile(), writes the rows and
 * only after that settles memory. Changes the database refused stay marked in memory, and the next
 * commit carries them along. Reads parse the stored text on first use through cached().
 */
#include "engine/storage/SaveStore.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {

// Handing out a reference lets current() fill the slot, setCurrent() replace it and
// checkpointCurrent() look at it without opening a store. The static is built on the first call,
// so no other file's static initialisation order matters.
std::unique_ptr<SaveStore>& currentSlot() {
    static std::unique_ptr<SaveStore> store;
    return store;
}

// "trovek.db" becomes "trovek.db.damaged-20240309-101500" (with "-2", "-3"... when taken).
std::filesystem::path asideName(const std::filesystem::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;
    std::filesystem::path name = base;
    std::error_code ec;
    // If exists() itself fails, the error_code form returns false instead of throwing, which ends
    // the loop with the name tried last.
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its journal aside; false when the folder does not allow it.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(file, to, ec);
    if (ec) return false;
    // SQLite finds its journal by the database's name, so a "-wal" left behind would sit beside
    // the fresh database that is created under the old name. The side files take the new base name
    // for the same reason: the damaged copy stays a matching set.
    for (const char* side : {"-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + side;
        std::error_code e2;
        if (std::filesystem::exists(from, e2)) std::filesystem::rename(from, to.string() + side, e2);
    }
    return true;
}

// Opens the file and reads every table once, so damage shows here and not at a later read.
std::unique_ptr<SaveDatabase> openAndRead(const std::filesystem::path& file) {
    auto db = SaveDatabase::open(file);
    db->readAll(SaveDatabase::Table::Saves);
    db->readAll(SaveDatabase::Table::Preferences);
    db->setAsideRows();
    return db;
}

struct Opened {
    std::unique_ptr<SaveDatabase> db;  // null: no database could be made
    SaveStore::Status status;
};

// Gives a database, or a null db with the reason in status. A first failure marked as damage gets
// one more attempt on a fresh file; a second failure of any kind ends as MemoryOnly.
Opened openRecovering(const std::filesystem::path& file) {
    Opened out;
    try {
        out.db = openAndRead(file);
        return out;
    } catch (const StorageError& e) {
        out.status.problem = e.what();
        // A file that is merely out of reach or not writable may hold good saves, so it stays
        // where it is and only damage leads on to the move.
        if (!e.damaged()) {
            out.status.health = StoreHealth::MemoryOnly;
            return out;
        }
    }
    // The failed openAndRead() has already destroyed its SaveDatabase while unwinding, so this
    // process no longer holds the file through it when it is renamed.
    const auto to = asideName(file);
    if (!moveAside(file, to)) {
        out.status.health = StoreHealth::MemoryOnly;
        out.status.problem += "; the damaged file cannot be moved aside";
        return out;
    }
    out.status.health = StoreHealth::Recovered;
    out.status.movedAside = to;
    try {
        out.db = openAndRead(file);
    } catch (const StorageError& e) {
        // Replaces Recovered, but movedAside stays set, so status() can still tell where the
        // damaged file went.
        out.status.health = StoreHealth::MemoryOnly;
        out.status.problem += std::string("; a fresh database cannot be made: ") + e.what();
    }
    return out;
}

}  // namespace

std::unique_ptr<SaveStore> SaveStore::open(const std::filesystem::path& file) {
    Opened opened = openRecovering(file);
    if (opened.status.health == StoreHealth::Recovered)
        Log::warning("save store: " + opened.status.problem + "; it is kept as " + opened.status.movedAside.string() +
                     " and a fresh save database is started");
    if (!opened.db) {
        Log::error("save store: " + opened.status.problem + "; this run keeps its saves in memory and tries " +
                   file.string() + " again at each save");
        // Passing the file as target is what makes reachFile() retry it; the other two ways of
        // building a store pass an empty path. Plain new is used because the constructor is
        // private and std::make_unique cannot call it.
        return std::unique_ptr<SaveStore>(new SaveStore(SaveDatabase::openInMemory(), opened.status, file));
    }
    return std::unique_ptr<SaveStore>(new SaveStore(std::move(opened.db), opened.status, {}));
}

std::unique_ptr<SaveStore> SaveStore::inMemory() {
    return std::unique_ptr<SaveStore>(new SaveStore(SaveDatabase::openInMemory(), Status{}, {}));
}

SaveStore::SaveStore(std::unique_ptr<SaveDatabase> db, Status status, std::filesystem::path target)
    : db_(std::move(db)), status_(std::move(status)), target_(std::move(target)) {
    // From here on reads look at values_ only, so every row has to be loaded before the store is
    // handed out. The JSON stays unparsed until a key is first read.
    for (auto& row : db_->readAll(SaveDatabase::Table::Saves)) values_[row.key] = Entry{std::move(row.value), {}, false, false};
    preferences_.reset(new PreferenceStore(db_));
}

// Defined here because the header only forward-declares PreferenceStore, and deleting it through
// unique_ptr needs the full type. preferences_ is the last member, so it is destroyed before db_.
SaveStore::~SaveStore() = default;

SaveStore& SaveStore::current() {
    auto& slot = currentSlot();
    if (!slot) slot = open(DataDirectory::databaseFile());
    return *slot;
}

// Destroys the store that was current, so references taken earlier from current() end here.
// Setting null makes the next current() open the default file.
void SaveStore::setCurrent(std::unique_ptr<SaveStore> store) { currentSlot() = std::move(store); }

void SaveStore::checkpoint() {
    try {
        db_->checkpoint();
    } catch (const StorageError& e) {
        Log::warning(std::string("save store: ") + e.what() + "; the journal keeps the saves until the next try");
    }
}

void SaveStore::checkpointCurrent() {
    if (auto& slot = currentSlot()) slot->checkpoint();
}

// The unsaved list is built on each call from the entry marks and the pending removals; status_
// itself never carries one.
SaveStore::Status SaveStore::status() const {
    Status out = status_;
    for (const auto& [key, e] : values_)
        if (e.unsaved) out.unsaved.push_back(key);
    out.unsaved.insert(out.unsaved.end(), unsavedRemovals_.begin(), unsavedRemovals_.end());
    return out;
}

// An empty target_ means the store already has the database it is meant to use, which includes
// stores made by inMemory(). Otherwise the file is opened afresh and merged with what this run
// holds, and db_ is swapped only after the writes and reads have succeeded.
bool SaveStore::reachFile() {
    if (target_.empty()) return true;
    Opened opened = openRecovering(target_);
    if (!opened.db) return false;
    // Everything this run holds goes in, then what the file had that this run has not.
    try {
        std::vector<SaveDatabase::Change> saves, prefs;
        // This run wins over the file. With Coins=5 in memory and Coins=9, Level=3 in the file,
        // the upsert leaves Coins=5, and the read below then adds Level=3. Pending removals are
        // written before that read, so a key deleted in this run does not come back.
        for (const auto& [key, e] : values_) saves.push_back({key, e.text, {}});
        for (const auto& key : unsavedRemovals_) saves.push_back({key, std::nullopt, {}});
        for (const auto& [key, e] : preferences_->values_) prefs.push_back({key, e.text, e.type});
        opened.db->write(SaveDatabase::Table::Saves, saves);
        opened.db->write(SaveDatabase::Table::Preferences, prefs);
        for (auto& row : opened.db->readAll(SaveDatabase::Table::Saves))
            if (!values_.count(row.key)) values_[row.key] = Entry{std::move(row.value), {}, false, false};
        for (auto& row : opened.db->readAll(SaveDatabase::Table::Preferences))
            if (!preferences_->values_.count(row.key))
                preferences_->values_[row.key] = PreferenceStore::Entry{std::move(row.type), std::move(row.value), false};
    } catch (const StorageError& e) {
        Log::error(std::string("save store: ") + target_.string() + " opened but was not written: " + e.what());
        return false;
    }
    // The in-memory database is destroyed here, so references from database() do not outlive this
    // line. Clearing target_ below makes later calls return at once.
    db_ = std::move(opened.db);
    status_ = opened.status;
    if (status_.health == StoreHealth::Healthy) status_.problem.clear();
    for (auto& [key, e] : values_) e.unsaved = false;
    anyUnsaved_ = false;
    unsavedRemovals_.clear();
    target_.clear();
    Log::info("save store: " + db_->file().string() + " is reachable again; this run's saves are written to it");
    return true;
}

bool SaveStore::write(std::string_view key, std::string text) {
    std::vector<Batch::Staged> one;
    one.push_back(Batch::Staged{std::string(key), std::move(text)});
    return commit(one, true);
}

bool SaveStore::remove(std::string_view key) {
    if (!values_.count(key)) return true;
    std::vector<Batch::Staged> one;
    one.push_back(Batch::Staged{std::string(key), std::nullopt});
    return commit(one, true);
}

void SaveStore::Batch::stage(std::string_view key, std::string text) {
    changes_.push_back(Staged{std::string(key), std::move(text)});
}

SaveStore::Batch& SaveStore::Batch::remove(std::string_view key) {
    changes_.push_back(Staged{std::string(key), std::nullopt});
    return *this;
}

bool SaveStore::Batch::commit() {
    // The changes leave the batch before the attempt, so a refused batch cannot be retried by
    // calling commit() again: the second call finds nothing staged and returns true.
    std::vector<Staged> changes = std::move(changes_);
    changes_.clear();
    return store_->commit(changes, false);
}

bool SaveStore::Batch::commitOrKeep() {
    std::vector<Staged> changes = std::move(changes_);
    changes_.clear();
    return store_->commit(changes, true);
}

// Order matters throughout: rows hold string_views into values_, unsavedRemovals_ and changes, so
// the database write has to finish before any of the three is altered. An empty list returns true
// without trying the file.
bool SaveStore::commit(std::vector<Batch::Staged>& changes, bool keepOnRefusal) {
    if (changes.empty()) return true;

    auto keysOf = [&] {
        std::string keys;
        for (const auto& c : changes) keys += (keys.empty() ? "\"" : ", \"") + c.key + "\"";
        return keys;
    };
    // Moves the texts out of changes, so it can run once per commit and only after the rows are
    // written. The key is first dropped from unsavedRemovals_, which keeps it from being pending
    // both as a removal and as a value, or being listed twice.
    auto applyToMemory = [&](bool unsaved) {
        // In the order staged, so the last change of a key holds.
        for (size_t i = 0; i < changes.size(); ++i) {
            auto& c = changes[i];
            std::erase(unsavedRemovals_, c.key);
            if (!c.text) {
                values_.erase(c.key);
                if (unsaved) unsavedRemovals_.push_back(c.key);
                continue;
            }
            Entry& e = values_[c.key];
            e.text = std::move(*c.text);
            // Without this reset cached() would go on returning the JSON parsed from the previous
            // text. Clearing reported lets a problem in the new text be logged again.
            e.json.reset();
            e.unsaved = unsaved;
            e.reported = false;
            if (unsaved) anyUnsaved_ = true;
        }
    };

    if (!reachFile()) {
        if (!keepOnRefusal) {
            Log::error("save store: the batch of " + keysOf() + " was not written, none of it is stored: " +
                       status_.problem);
            return false;
        }
        // Memory-only: the run goes on with the values; they reach the file once it can be made.
        std::vector<SaveDatabase::Change> rows;
        for (const auto& c : changes) rows.push_back({c.key, c.text, {}});
        // A failure here changes nothing for the run, since reads come from values_ and
        // applyToMemory(true) marks the keys for the file either way.
        try {
            db_->write(SaveDatabase::Table::Saves, rows);
        } catch (const StorageError&) {
        }
        applyToMemory(true);
        return false;
    }

    // Earlier refused writes go first, so this commit carries them too.
    std::vector<SaveDatabase::Change> rows;
    // Rows are applied in order, so the new changes come last. If A=1 was refused earlier and A=2
    // is saved now, the rows are A=1, A=2 and the database ends with 2.
    if (anyUnsaved_)
        for (const auto& [key, e] : values_)
            if (e.unsaved) rows.push_back({key, e.text, {}});
    for (const auto& key : unsavedRemovals_) rows.push_back({key, std::nullopt, {}});
    for (const auto& c : changes) rows.push_back({c.key, c.text, {}});
    try {
        db_->write(SaveDatabase::Table::Saves, rows);
    } catch (const StorageError& e) {
        if (!keepOnRefusal) {
            Log::error("save store: the batch of " + keysOf() + " was not written, none of it is stored: " + e.what());
            return false;
        }
        Log::error("save store: " + keysOf() + " was not written (" + e.what() +
                   "); this run reads the value saved and the next save writes it again");
        applyToMemory(true);
        return false;
    }
    // The earlier marks are cleared only now that the transaction carrying those values has
    // succeeded; a refusal above leaves them in place for the next commit.
    if (anyUnsaved_)
        for (auto& [key, e] : values_) e.unsaved = false;
    anyUnsaved_ = false;
    unsavedRemovals_.clear();
    applyToMemory(false);
    // Past its cap the database copies the journal in the background; saves so close together
    // that no such copy completes (each misses the latest) bound it here.
    if (db_->journalPages() > 4 * SaveDatabase::JournalCap) checkpoint();
    return true;
}

// The pointer refers into the map entry and holds until that key is saved, removed or set aside,
// so callers use it at once. Null means absent or not JSON, and load() answers both with the
// default.
const Json* SaveStore::cached(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.json) {
        try {
            e.json = parseJson(e.text, "save:" + std::string(key));
        } catch (const DataError& error) {
            // This erases the entry, so e and it are dead afterwards and the function has to
            // return.
            setAsideValue(key, error.what());
            return nullptr;
        }
    }
    return &*e.json;
}

void SaveStore::unreadable(std::string_view key, const std::string& reason) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.reported) return;
    // Set before the copy is attempted, so a value read every frame is logged and copied once,
    // even when keepCopy() fails. The next save of the key clears it.
    it->second.reported = true;
    try {
        db_->keepCopy(SaveDatabase::Table::Saves, key, it->second.text, reason);
    } catch (const StorageError& e) {
        Log::error(std::string("save store: ") + e.what());
    }
    Log::error("save store: the value under \"" + std::string(key) + "\" does not read as asked (" + reason +
               "); the default is used, the value stays stored and a copy is kept aside");
}

void SaveStore::partlyUnreadable(std::string_view key, const std::vector<DataError>& problems) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.reported) return;
    it->second.reported = true;
    std::string reasons;
    for (const auto& p : problems) {
        Log::error(std::string("save store: in \"") + std::string(key) + "\", " + p.what() + "; that part takes its default");
        // Joins the problems into one reason for the single copy, so "a" and "b" become "a; b",
        // while the log gets a line for each.
        reasons += (reasons.empty() ? "" : "; ") + std::string(p.what());
    }
    try {
        db_->keepCopy(SaveDatabase::Table::Saves, key, it->second.text, reasons);
    } catch (const StorageError& e) {
        Log::error(std::string("save store: ") + e.what());
    }
}

void SaveStore::setAsideValue(std::string_view key, const std::string& reason) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    const std::string text = it->second.text;
    try {
        db_->setAside(SaveDatabase::Table::Saves, key, text, reason);
    } catch (const StorageError& e) {
        Log::error(std::string("save store: ") + e.what());
    }
    // The entry goes even when the database could not move the row, so later reads in this run
    // find the key absent and do not parse the bad text again.
    values_.erase(it);
    Log::error("save store: the value under \"" + std::string(key) + "\" is not JSON (" + reason +
               "); it is kept aside and the default is used");
}

// Keys come out in ascending order, since values_ is a std::map.
std::vector<std::string> SaveStore::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

std::optional<std::string> SaveStore::text(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.text;
}

}  // namespace engine
