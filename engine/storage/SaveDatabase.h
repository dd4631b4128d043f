#pragma once
// The SQLite file behind the save and preference stores (readable with the sqlite3 shell):
//   saves(key TEXT PRIMARY KEY, value TEXT)                    value: JSON text
//   preferences(key TEXT PRIMARY KEY, type TEXT, value TEXT)   type: int, float or string
//   set_aside(id INTEGER PRIMARY KEY, store TEXT, key TEXT, value TEXT, reason TEXT)
// Every write is one transaction; the journal is write-ahead, so a process killed during a
// write leaves the previous value and a crash never leaves half of one. Failures throw
// StorageError.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StorageError : public Error {
public:
    explicit StorageError(const std::string& what, bool damaged = false) : Error(what), damaged_(damaged) {}
    // The file is not a sound database (not one at all, overwritten or truncated pages), as
    // opposed to one the process may not reach or write.
    bool damaged() const { return damaged_; }

private:
    bool damaged_ = false;
};

class SaveDatabase {
public:
    enum class Table { Saves, Preferences };

    struct Row {
        std::string key;
        std::string type;  // preferences only
        std::string value;
    };
    struct SetAsideRow {
        long long id = 0;
        std::string store;  // "saves" or "preferences"
        std::string key;
        std::string value;
        std::string reason;
    };

    // Creates the folder and the tables when missing, and checks the file is sound (a
    // damaged one throws a StorageError that says so).
    static std::unique_ptr<SaveDatabase> open(const std::filesystem::path& file);
    static std::unique_ptr<SaveDatabase> openInMemory();
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Empty for an in-memory database.
    const std::filesystem::path& file() const { return file_; }

    // One staged change of a write: a value to store, or the key to delete. The texts are
    // read during write() only.
    struct Change {
        std::string_view key;
        std::optional<std::string_view> value;  // nullopt deletes the key
        std::string_view type;                  // preferences only
    };

    std::vector<Row> readAll(Table table);
    void put(Table table, std::string_view key, std::string_view value, std::string_view type = {});
    void remove(Table table, std::string_view key);
    // Every change in one transaction, in order: all of them are stored or none is.
    void write(Table table, const std::vector<Change>& changes);
    // Caps the file at `pages` pages, so writes past it fail as on a full disk (0 lifts it).
    void limitPages(long long pages);
    // Moves a row to set_aside in one transaction, with the reason it no longer reads.
    void setAside(Table table, std::string_view key, std::string_view value, std::string_view reason);
    // Keeps a copy of a value in set_aside (once per value) and leaves the row where it is.
    void keepCopy(Table table, std::string_view key, std::string_view value, std::string_view reason);
    std::vector<SetAsideRow> setAsideRows();

    // Commits only append to the write-ahead journal; this copies it into the file (without
    // waiting for readers). Kept out of writes, which stay short: the store runs it when the
    // game pauses, a journal past `JournalCap` pages is copied on a thread of its own, and one
    // past four times that (saves too close for the copy to finish) by the save that grew it.
    static constexpr int JournalCap = 8192;
    void checkpoint();
    int journalPages() const { return journalPages_; }

private:
    SaveDatabase(sqlite3* db, std::filesystem::path file);
    void createTables();
    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    // Statements of every write, prepared once (a save is on the frame).
    struct Prepared;
    Prepared& prepared();
    void run(sqlite3_stmt* statement, const char* what);
    [[noreturn]] void fail(const char* what);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    int journalPages_ = 0;
    std::unique_ptr<Prepared> prepared_;
};

}  // namespace engine
