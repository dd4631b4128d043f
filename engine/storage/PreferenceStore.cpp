/*
 * Loads every preference row into a map at construction and keeps each value as a type name plus
 * JSON text. Getters find the entry by key and type and decode it on each call; setters encode and
 * go through put, which writes the database and then the map. Failed writes and undecodable values
 * are caught and logged here, so callers get no exception for them.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/data/JsonCodec.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"

namespace engine {

PreferenceStore& PreferenceStore::current() { return SaveStore::current().preferences(); }

PreferenceStore::PreferenceStore(std::unique_ptr<SaveDatabase>& db) : db_(db) {
    for (auto& row : db_->readAll(SaveDatabase::Table::Preferences))
        values_[row.key] = Entry{std::move(row.type), std::move(row.value), false};
}

const PreferenceStore::Entry* PreferenceStore::find(std::string_view key, std::string_view type) const {
    auto it = values_.find(key);
    // Types are never converted: after setInt("volume", 3), getFloat("volume", 0.5f) finds an
    // "int" entry and returns 0.5.
    if (it == values_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) {
    const Entry* e = find(key, "int");
    if (!e) return defaultValue;
    try {
        int v = 0;
        fromJson(parseJson(e->text), v, "preference:" + std::string(key));
        return v;
    } catch (const DataError& error) {
        // Only the entry's reported flag changes, so later reads also return the default until a
        // new value is put.
        setAside(key, error.what());
        return defaultValue;
    }
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) {
    const Entry* e = find(key, "float");
    if (!e) return defaultValue;
    try {
        float v = 0;
        fromJson(parseJson(e->text), v, "preference:" + std::string(key));
        return v;
    } catch (const DataError& error) {
        setAside(key, error.what());
        return defaultValue;
    }
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) {
    const Entry* e = find(key, "string");
    if (!e) return std::string(defaultValue);
    try {
        std::string v;
        fromJson(parseJson(e->text), v, "preference:" + std::string(key));
        return v;
    } catch (const DataError& error) {
        setAside(key, error.what());
        return std::string(defaultValue);
    }
}

void PreferenceStore::setInt(std::string_view key, int value) { put(key, "int", writeJson(toJson(value))); }
void PreferenceStore::setFloat(std::string_view key, float value) { put(key, "float", writeJson(toJson(value))); }
void PreferenceStore::setString(std::string_view key, std::string_view value) {
    // Encoded as JSON, an empty text is stored as two quotation marks, so it reads back as empty
    // and not as the default.
    put(key, "string", writeJson(Json(std::string(value))));
}

void PreferenceStore::put(std::string_view key, std::string type, std::string text) {
    try {
        db_->put(SaveDatabase::Table::Preferences, key, text, type);
    } catch (const StorageError& e) {
        Log::error(std::string("preference store: \"") + std::string(key) + "\" was not written: " + e.what());
    }
    // Runs even after a failed write, so this run reads the new value although the database lacks
    // it. The fresh entry also clears reported, and the texts are moved only now because the
    // database call needed them.
    values_[std::string(key)] = Entry{std::move(type), std::move(text), false};
}

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // The key is gone from memory even if the removal below fails; the row then stays stored and
    // is loaded again by the next store built on that database.
    values_.erase(it);
    try {
        db_->remove(SaveDatabase::Table::Preferences, key);
    } catch (const StorageError& e) {
        Log::error(std::string("preference store: \"") + std::string(key) + "\" was not deleted: " + e.what());
    }
}

void PreferenceStore::setAside(std::string_view key, const std::string& reason) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.reported) return;
    // Marked before the copy is tried, so a getter called every frame logs once and does not retry
    // a failed copy.
    it->second.reported = true;
    try {
        db_->keepCopy(SaveDatabase::Table::Preferences, key, it->second.text, reason);
    } catch (const StorageError& e) {
        Log::error(std::string("preference store: ") + e.what());
    }
    Log::error("preference store: the value under \"" + std::string(key) + "\" does not read (" + reason +
               "); the default is used, the value stays and a copy is kept aside");
}

}  // namespace engine
