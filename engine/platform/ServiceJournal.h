#pragma once
// What a stand-in of an outside service was asked and what it answered, in order, with the
// thread each entry was written on, so a test can check that a callback really came from
// the service's own thread. Safe to write from any thread.

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

struct JournalEntry {
    std::string text;
    std::thread::id thread;
};

class ServiceJournal {
public:
    void add(std::string text);
    std::vector<JournalEntry> entries() const;
    // Entries whose text starts with `prefix`, in order.
    std::vector<JournalEntry> starting(std::string_view prefix) const;
    size_t count(std::string_view prefix) const { return starting(prefix).size(); }
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<JournalEntry> entries_;
};

}  // namespace engine
