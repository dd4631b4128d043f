/*
 * Sends each log line to one destination: the innermost live capture if there is one, otherwise
 * the sink, otherwise standard error. The mutex, sink, minimum level and capture pointer are
 * process-wide, so a capture also takes lines written by other threads. Captures form a chain
 * through previous_ and must be destroyed in the reverse order of their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& logMutex() {
    // A function-local static is built on first use, so logging already works while other files'
    // globals are being constructed.
    static std::mutex m;
    return m;
}

Log::Sink& sinkSlot() {
    static Log::Sink sink;
    return sink;
}

LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

LogCapture*& activeCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

void defaultSink(const LogLine& line) {
    const char* prefix = line.level == LogLevel::Error ? "error: " : line.level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.text.size()), line.text.data());
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    std::lock_guard lock(logMutex());
    if (LogCapture* capture = activeCapture()) {
        // Captures see everything, whatever the minimum level.
        capture->lines_.push_back(std::move(line));
        return;
    }
    // Relies on LogLevel being declared from least to most severe.
    if (level < minimumLevel()) return;
    // The sink runs with the non-recursive mutex held, so it must not write to the log or change
    // its settings.
    if (sinkSlot()) sinkSlot()(line);
    else defaultSink(line);
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    sinkSlot() = std::move(sink);
}

void Log::setMinimumLevel(LogLevel level) {
    std::lock_guard lock(logMutex());
    minimumLevel() = level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex());
    previous_ = activeCapture();
    activeCapture() = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex());
    activeCapture() = previous_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::containsSubstring(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::count(std::string_view text) const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.text == text;
    return n;
}

size_t LogCapture::count(LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace engine
