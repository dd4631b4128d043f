#include "engine/storage/SaveDatabase.h"

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {
namespace {

const char* tableName(SaveDatabase::Table t) { return t == SaveDatabase::Table::Saves ? "saves" : "preferences"; }

// Finalises a statement when the scope ends.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
    void bind(int index, std::string_view text) {
        sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
};

std::string column(sqlite3_stmt* s, int i) {
    const unsigned char* text = sqlite3_column_text(s, i);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, i)))
                : std::string();
}

bool isDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// After a complete copy the next commit starts the journal over, and that commit syncs the
// journal's new header; rewriting the first page as it is does it now rather than on a save.
bool startJournalOver(sqlite3* db) {
    sqlite3_stmt* read = nullptr;
    long long version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK && sqlite3_step(read) == SQLITE_ROW)
        version = sqlite3_column_int64(read, 0);
    sqlite3_finalize(read);
    if (version < 0) return false;
    const std::string sql = "PRAGMA user_version = " + std::to_string(version);
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A passive copy of the whole journal; true when every page of it is in the file.
bool copyJournal(sqlite3* db, int& rc) {
    int logged = 0, copied = 0;
    rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    return rc == SQLITE_OK && copied >= logged;
}

// The copy of a journal past its cap, on a thread and a connection of its own, so neither
// the copy nor its syncs hold up a write (a checkpoint does not take the write lock).
struct Backstop {
    std::mutex mutex;
    std::condition_variable changed;
    bool asked = false, copying = false, stop = false;
    std::thread thread;

    explicit Backstop(std::filesystem::path file) : thread([this, file = std::move(file)] { loop(file); }) {}
    ~Backstop() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        thread.join();
    }

    // Asks for a copy unless one is asked or under way.
    void ask() {
        {
            std::lock_guard lock(mutex);
            if (asked || copying) return;
            asked = true;
        }
        changed.notify_all();
    }
    void waitUntilDone() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !asked && !copying; });
    }

    void loop(const std::filesystem::path& file) {
        sqlite3* db = nullptr;
        const bool opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        if (opened) {
            sqlite3_wal_autocheckpoint(db, 0);
            sqlite3_busy_timeout(db, 100);
            sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return asked || stop; });
            if (stop) break;
            asked = false;
            copying = true;
            lock.unlock();
            // Failures wait for the next ask or the next pause: the journal keeps every save.
            int rc = SQLITE_OK;
            if (opened && copyJournal(db, rc)) startJournalOver(db);
            lock.lock();
            copying = false;
            changed.notify_all();
        }
        lock.unlock();
        sqlite3_close(db);
    }
};

}  // namespace

std::unique_ptr<SaveDatabase> SaveDatabase::open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        const bool damaged = db && isDamage(sqlite3_extended_errcode(db));
        sqlite3_close(db);
        throw StorageError("cannot open the save database " + file.string() + ": " + message, damaged);
    }
    // Owned from here, so a failure below closes the handle.
    std::unique_ptr<SaveDatabase> out(new SaveDatabase(db, file));
    // Write-ahead journal: a commit is one append, and a killed writer leaves no partial value.
    out->exec("PRAGMA journal_mode=WAL");
    out->exec("PRAGMA synchronous=NORMAL");
    // The system's library zeroes every freed page, which journals the pages a resized value
    // gives up as well as the ones it takes; zeroing only within pages written anyway keeps a
    // save to the pages it needs.
    out->exec("PRAGMA secure_delete=FAST");
    // No checkpoint inside a commit (it would copy megabytes on the frame): see checkpoint().
    sqlite3_wal_hook(
        out->db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SaveDatabase*>(self)->journalPages_ = pages;
            return SQLITE_OK;
        },
        out.get());
    out->createTables();
    // Overwritten or truncated pages show only when read: look at every page once.
    Statement check{out->prepare("PRAGMA quick_check")};
    const int rc = sqlite3_step(check.s);
    if (rc != SQLITE_ROW) out->fail("checking the save database");
    if (std::string verdict = column(check.s, 0); verdict != "ok")
        throw StorageError("the save database " + file.string() + " is damaged: " + verdict, true);
    return out;
}

std::unique_ptr<SaveDatabase> SaveDatabase::openInMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw StorageError("cannot open an in-memory save database");
    }
    std::unique_ptr<SaveDatabase> out(new SaveDatabase(db, {}));
    out->createTables();
    return out;
}

SaveDatabase::SaveDatabase(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {
    sqlite3_busy_timeout(db_, 2000);
}

void SaveDatabase::createTables() {
    exec("CREATE TABLE IF NOT EXISTS saves(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS set_aside(id INTEGER PRIMARY KEY AUTOINCREMENT, store TEXT NOT NULL, "
         "key TEXT NOT NULL, value TEXT NOT NULL, reason TEXT NOT NULL)");
}

// What writes use, made at the first one: the statements, and the background copy.
struct SaveDatabase::Prepared {
    std::unique_ptr<Backstop> backstop;  // started when the journal first passes its cap
    int askedAt = 0;                     // journal pages at the last background copy asked for
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* update[2] = {nullptr, nullptr};
    sqlite3_stmt* insert[2] = {nullptr, nullptr};
    sqlite3_stmt* drop[2] = {nullptr, nullptr};
    ~Prepared() {
        for (sqlite3_stmt* s : {begin, commit, update[0], update[1], insert[0], insert[1], drop[0], drop[1]})
            sqlite3_finalize(s);
    }
};

SaveDatabase::Prepared& SaveDatabase::prepared() {
    if (prepared_) return *prepared_;
    auto p = std::make_unique<Prepared>();
    p->begin = prepare("BEGIN IMMEDIATE");
    p->commit = prepare("COMMIT");
    // An update keeps the row where it is: a value of the same length is overwritten in place,
    // and only the pages whose bytes changed go to the journal (a replace rewrites them all).
    p->update[0] = prepare("UPDATE saves SET value = ?2 WHERE key = ?1");
    p->update[1] = prepare("UPDATE preferences SET type = ?3, value = ?2 WHERE key = ?1");
    p->insert[0] = prepare("INSERT INTO saves(key, value) VALUES(?1, ?2)");
    p->insert[1] = prepare("INSERT INTO preferences(key, type, value) VALUES(?1, ?3, ?2)");
    p->drop[0] = prepare("DELETE FROM saves WHERE key = ?1");
    p->drop[1] = prepare("DELETE FROM preferences WHERE key = ?1");
    prepared_ = std::move(p);
    return *prepared_;
}

// Steps a statement once; the bindings (texts the caller owns) are dropped either way.
void SaveDatabase::run(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) fail(what);
}

SaveDatabase::~SaveDatabase() {
    prepared_.reset();
    sqlite3_close(db_);
}

void SaveDatabase::checkpoint() {
    if (file_.empty() || journalPages_ == 0) return;
    // A copy under way in the background would make this one give up (busy).
    if (prepared_ && prepared_->backstop) prepared_->backstop->waitUntilDone();
    int rc = SQLITE_OK;
    const bool whole = copyJournal(db_, rc);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) fail("checkpointing the save database");
    // Its one page is the file's own first page: nothing is left to copy.
    if (whole && startJournalOver(db_)) journalPages_ = 0;
}

void SaveDatabase::fail(const char* what) {
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db_), isDamage(sqlite3_extended_errcode(db_)));
}

void SaveDatabase::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError(std::string("save database: ") + message + " (" + sql + ")",
                           isDamage(sqlite3_extended_errcode(db_)));
    }
}

sqlite3_stmt* SaveDatabase::prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) fail("save database");
    return s;
}

std::vector<SaveDatabase::Row> SaveDatabase::readAll(Table table) {
    const std::string sql = table == Table::Saves ? "SELECT key, '', value FROM saves"
                                                  : "SELECT key, type, value FROM preferences";
    Statement st{prepare(sql.c_str())};
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) rows.push_back(Row{column(st.s, 0), column(st.s, 1), column(st.s, 2)});
    if (rc != SQLITE_DONE) fail("reading the save database");
    return rows;
}

void SaveDatabase::put(Table table, std::string_view key, std::string_view value, std::string_view type) {
    write(table, {Change{key, value, type}});
}

void SaveDatabase::remove(Table table, std::string_view key) { write(table, {Change{key, std::nullopt, {}}}); }

void SaveDatabase::write(Table table, const std::vector<Change>& changes) {
    if (changes.empty()) return;
    Prepared& p = prepared();
    const int t = table == Table::Saves ? 0 : 1;
    // The texts are bound without a copy: they outlive the step, and run() drops them.
    auto bind = [](sqlite3_stmt* st, int index, std::string_view text) {
        sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
    };
    run(p.begin, "starting a write to the save database");
    try {
        auto store = [&](sqlite3_stmt* st, const Change& c) {
            bind(st, 1, c.key);
            bind(st, 2, *c.value);
            if (table == Table::Preferences) bind(st, 3, c.type);
            run(st, "writing the save database");
        };
        for (const Change& c : changes) {
            if (!c.value) {
                bind(p.drop[t], 1, c.key);
                run(p.drop[t], "writing the save database");
                continue;
            }
            store(p.update[t], c);
            if (sqlite3_changes(db_) == 0) store(p.insert[t], c);
        }
        run(p.commit, "writing the save database");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // A run that never pauses still bounds its journal, without this write waiting for the
    // copy. Asked again only once the journal has grown by a quarter of the cap: a copy that
    // missed the latest writes is done again then, not after every write (each syncs twice).
    if (!file_.empty() && journalPages_ > JournalCap &&
        (journalPages_ < p.askedAt || journalPages_ >= p.askedAt + JournalCap / 4)) {
        p.askedAt = journalPages_;
        // The write is stored: a thread that cannot start leaves the bound to the store.
        try {
            if (!p.backstop) p.backstop = std::make_unique<Backstop>(file_);
            p.backstop->ask();
        } catch (const std::system_error&) {
        }
    }
}

void SaveDatabase::limitPages(long long pages) {
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages > 0 ? pages : 1073741823LL);
    exec(sql.c_str());
}

void SaveDatabase::setAside(Table table, std::string_view key, std::string_view value, std::string_view reason) {
    exec("BEGIN IMMEDIATE");
    try {
        Statement keep{prepare("INSERT INTO set_aside(store, key, value, reason) VALUES(?1, ?2, ?3, ?4)")};
        keep.bind(1, tableName(table));
        keep.bind(2, key);
        keep.bind(3, value);
        keep.bind(4, reason);
        if (sqlite3_step(keep.s) != SQLITE_DONE) fail("writing the save database");
        const std::string sql = std::string("DELETE FROM ") + tableName(table) + " WHERE key = ?1";
        Statement drop{prepare(sql.c_str())};
        drop.bind(1, key);
        if (sqlite3_step(drop.s) != SQLITE_DONE) fail("writing the save database");
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SaveDatabase::keepCopy(Table table, std::string_view key, std::string_view value, std::string_view reason) {
    // Once per value, however many runs read it.
    Statement keep{prepare("INSERT INTO set_aside(store, key, value, reason) SELECT ?1, ?2, ?3, ?4 WHERE NOT EXISTS "
                           "(SELECT 1 FROM set_aside WHERE store = ?1 AND key = ?2 AND value = ?3)")};
    keep.bind(1, tableName(table));
    keep.bind(2, key);
    keep.bind(3, value);
    keep.bind(4, reason);
    if (sqlite3_step(keep.s) != SQLITE_DONE) fail("writing the save database");
}

std::vector<SaveDatabase::SetAsideRow> SaveDatabase::setAsideRows() {
    Statement st{prepare("SELECT id, store, key, value, reason FROM set_aside ORDER BY id")};
    std::vector<SetAsideRow> rows;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
        rows.push_back(SetAsideRow{sqlite3_column_int64(st.s, 0), column(st.s, 1), column(st.s, 2), column(st.s, 3),
                                   column(st.s, 4)});
    if (rc != SQLITE_DONE) fail("reading the save database");
    return rows;
}

}  // namespace engine
