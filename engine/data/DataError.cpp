/*
 * Joins file, path and message with ": ", leaving out an empty file or path.
 */
#include "engine/data/DataError.h"

namespace engine {
namespace {

std::string compose(const std::string& file, const std::string& path, const std::string& message) {
    std::string out;
    if (!file.empty()) out += file + ": ";
    if (!path.empty()) out += path + ": ";
    return out + message;
}

}  // namespace

// The base is initialised first, so compose reads the three strings before they are moved from.
DataError::DataError(std::string file, std::string path, std::string message)
    : Error(compose(file, path, message)), file_(std::move(file)), path_(std::move(path)), detail_(std::move(message)) {}

}  // namespace engine
