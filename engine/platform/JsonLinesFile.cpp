/*
 * Appends JSON lines to a file that is opened on the first write and stays open between calls.
 * After a failure the stream is closed and its error state cleared, so the next call tries to open
 * it again.
 */
#include "engine/platform/JsonLinesFile.h"

#include "engine/core/Log.h"
#include "engine/data/JsonCodec.h"

namespace engine {

bool JsonLinesFile::append(const Json& line) {
    if (!path_) return false;
    std::lock_guard lock(mutex_);
    try {
        if (!out_.is_open()) {
            std::error_code ignored;  // a folder that cannot be made fails the open below
            if (path_->has_parent_path()) std::filesystem::create_directories(path_->parent_path(), ignored);
            out_.open(*path_, std::ios::app);
        }
        out_ << writeJson(line) << '\n';
        out_.flush();
        // Tested after the flush, so an error in writing out the buffer counts as well.
        if (out_) return true;
        out_.close();  // reopened for the next line
        out_.clear();
    } catch (const std::exception&) {
        out_.close();
        out_.clear();
    }
    if (!failureLogged_) {
        failureLogged_ = true;
        Log::warning("cannot write " + path_->string() + ": lines are dropped");
    }
    return false;
}

}  // namespace engine
