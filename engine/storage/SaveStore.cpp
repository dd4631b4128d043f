#include "engine/storage/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {

std::unique_ptr<SaveStore>& currentSlot() {
    static std::unique_ptr<SaveStore> store;
    return store;
}

}  // namespace

std::unique_ptr<SaveStore> SaveStore::open(const std::filesystem::path& file) {
    return std::unique_ptr<SaveStore>(new SaveStore(SaveDatabase::open(file)));
}

std::unique_ptr<SaveStore> SaveStore::inMemory() {
    return std::unique_ptr<SaveStore>(new SaveStore(SaveDatabase::openInMemory()));
}

SaveStore::SaveStore(std::unique_ptr<SaveDatabase> db) : db_(std::move(db)) {
    for (auto& row : db_->readAll(SaveDatabase::Table::Saves)) values_[row.key] = Entry{std::move(row.value), {}};
    preferences_.reset(new PreferenceStore(*db_));
}

SaveStore::~SaveStore() = default;

SaveStore& SaveStore::current() {
    auto& slot = currentSlot();
    if (!slot) {
        const auto file = DataDirectory::databaseFile();
        try {
            slot = open(file);
        } catch (const StorageError& e) {
            Log::error(std::string("save store: ") + e.what() + "; this run keeps its saves in memory only");
            slot = inMemory();
        }
    }
    return *slot;
}

void SaveStore::setCurrent(std::unique_ptr<SaveStore> store) { currentSlot() = std::move(store); }

void SaveStore::write(std::string_view key, Json value) {
    std::string text = writeJson(value);
    try {
        db_->put(SaveDatabase::Table::Saves, key, text);
    } catch (const StorageError& e) {
        // The game goes on with the value in memory; the next save tries the disk again.
        Log::error(std::string("save store: the value under \"") + std::string(key) + "\" was not written: " + e.what());
    }
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
    it->second.text = std::move(text);
    it->second.json = std::move(value);
}

void SaveStore::Batch::stage(std::string_view key, Json value) {
    changes_.push_back(Staged{std::string(key), std::move(value)});
}

SaveStore::Batch& SaveStore::Batch::remove(std::string_view key) {
    changes_.push_back(Staged{std::string(key), std::nullopt});
    return *this;
}

bool SaveStore::Batch::commit() {
    std::vector<Staged> changes = std::move(changes_);
    changes_.clear();
    return store_->commit(changes);
}

bool SaveStore::commit(std::vector<Batch::Staged>& changes) {
    if (changes.empty()) return true;
    std::vector<SaveDatabase::Change> rows;
    rows.reserve(changes.size());
    for (const auto& c : changes)
        rows.push_back(SaveDatabase::Change{c.key, c.value ? std::optional<std::string>(writeJson(*c.value)) : std::nullopt, {}});
    try {
        db_->write(SaveDatabase::Table::Saves, rows);
    } catch (const StorageError& e) {
        std::string keys;
        for (const auto& c : changes) keys += (keys.empty() ? "\"" : ", \"") + c.key + "\"";
        Log::error("save store: the batch of " + keys + " was not written, none of it is stored: " + e.what());
        return false;
    }
    // Stored: memory follows, in the order staged, so the last change of a key holds.
    for (size_t i = 0; i < changes.size(); ++i) {
        if (!changes[i].value) {
            values_.erase(changes[i].key);
            continue;
        }
        Entry& e = values_[changes[i].key];
        e.text = std::move(*rows[i].value);
        e.json = std::move(changes[i].value);
    }
    return true;
}

const Json* SaveStore::cached(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.json) {
        try {
            e.json = parseJson(e.text, "save:" + std::string(key));
        } catch (const DataError& error) {
            setAsideValue(key, error.what());
            return nullptr;
        }
    }
    return &*e.json;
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
    values_.erase(it);
    Log::error("save store: the value under \"" + std::string(key) + "\" no longer reads (" + reason +
               "); it is kept aside and the default is used");
}

void SaveStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    db_->remove(SaveDatabase::Table::Saves, key);
}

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
