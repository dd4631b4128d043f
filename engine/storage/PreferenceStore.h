#pragma once
// The small preference store: ints, floats and texts under keys, with defaults, in the
// `preferences` table of the save database. Reads come from memory, writes go through at
// once (one transaction each). A key read as another type than it was written returns the
// default; a value that does not decode is logged, stays stored and has a copy kept aside once.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SaveDatabase;

class PreferenceStore {
public:
    // The preferences of SaveStore::current().
    static PreferenceStore& current();

    int getInt(std::string_view key, int defaultValue = 0);
    float getFloat(std::string_view key, float defaultValue = 0.0f);
    std::string getString(std::string_view key, std::string_view defaultValue = {});
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const { return values_.count(key) > 0; }
    void deleteKey(std::string_view key);

private:
    friend class SaveStore;
    explicit PreferenceStore(std::unique_ptr<SaveDatabase>& db);

    struct Entry {
        std::string type;  // "int", "float", "string"
        std::string text;  // JSON text
        bool reported = false;
    };
    const Entry* find(std::string_view key, std::string_view type) const;
    void put(std::string_view key, std::string type, std::string text);
    void setAside(std::string_view key, const std::string& reason);

    std::unique_ptr<SaveDatabase>& db_;  // the save store's, which may move to a file later
    std::map<std::string, Entry, std::less<>> values_;
};

}  // namespace engine
