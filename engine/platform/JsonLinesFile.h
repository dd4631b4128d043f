#pragma once
// A file of one JSON object per line, appended to and flushed line by line, so that what a
// stand-in reports survives a kill. Without a path nothing is written (memory-only
// stand-ins of tests). A line that cannot be written is lost and the first such failure is
// logged once.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/data/CodecContext.h"

namespace engine {

class JsonLinesFile {
public:
    explicit JsonLinesFile(const std::optional<std::filesystem::path>& path) : path_(path) {}

    // True when the line reached the file.
    bool append(const Json& line);
    const std::optional<std::filesystem::path>& path() const { return path_; }

private:
    std::optional<std::filesystem::path> path_;
    std::mutex mutex_;
    std::ofstream out_;
    bool failureLogged_ = false;
};

}  // namespace engine
