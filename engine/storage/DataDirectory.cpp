/*
 * Picks the data folder afresh on each call, taking the first source that gives one, so a later
 * set() changes what path() returns.
 */
#include "engine/storage/DataDirectory.h"

#include <cstdlib>

namespace engine {
namespace {

std::optional<std::filesystem::path>& chosen() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

const char* nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty text counts as unset, and the next source is tried.
    return v && *v ? v : nullptr;
}

}  // namespace

std::filesystem::path DataDirectory::path() {
    if (chosen()) return *chosen();
    if (const char* dir = nonEmptyEnv("TROVEK_DATA_DIR")) return dir;
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "trovek";
    if (const char* home = nonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / "trovek";
    // Last resort, relative to the working directory.
    return std::filesystem::path(".") / "trovek-data";
}

void DataDirectory::set(std::optional<std::filesystem::path> folder) { chosen() = std::move(folder); }

}  // namespace engine
