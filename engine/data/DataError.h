#pragma once
// A value that cannot be read: the message names the file, the place inside it (a JSON
// pointer such as "/items/3/level") and what was expected, so a designer can fix the data.

#include <string>

#include "engine/core/Error.h"

namespace engine {

class DataError : public Error {
public:
    DataError(std::string file, std::string path, std::string message);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& detail() const { return detail_; }

private:
    std::string file_;
    std::string path_;
    std::string detail_;
};

}  // namespace engine
