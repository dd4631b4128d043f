#pragma once
// Process log with a replaceable sink, so tests can read what the game wrote.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Replaces the sink; an empty sink restores the default (standard error).
    static void setSink(Sink sink);
    // Lines below this level are dropped before reaching the sink.
    static void setMinimumLevel(LogLevel level);
};

// Collects every line written while it is alive; nests (the innermost captures).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;            // some line equals text
    bool containsSubstring(std::string_view text) const;   // some line contains text
    size_t count(std::string_view text) const;             // lines equal to text
    size_t count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
