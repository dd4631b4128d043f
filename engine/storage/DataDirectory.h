#pragma once
// Where the player's data lives: the save database sits in this folder.
//   1. a folder set by the application (its --data-dir option calls set())
//   2. the environment variable TROVEK_DATA_DIR
//   3. $XDG_DATA_HOME/trovek
//   4. ~/.local/share/trovek

#include <filesystem>
#include <optional>

namespace engine {

class DataDirectory {
public:
    static constexpr const char* DatabaseFileName = "trovek.db";

    static std::filesystem::path path();
    static std::filesystem::path databaseFile() { return path() / DatabaseFileName; }
    // Takes precedence over the environment; nullopt goes back to it.
    static void set(std::optional<std::filesystem::path> folder);
};

}  // namespace engine
