/*
 * Keeps a list of texts behind a mutex; add stamps the calling thread's id, and the readers return
 * copies that stay valid while other threads write.
 */
#include "engine/platform/ServiceJournal.h"

namespace engine {

void ServiceJournal::add(std::string text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(text), std::this_thread::get_id()});
}

std::vector<JournalEntry> ServiceJournal::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<JournalEntry> ServiceJournal::starting(std::string_view prefix) const {
    std::lock_guard lock(mutex_);
    std::vector<JournalEntry> out;
    // substr shortens to the text's length, so a text shorter than the prefix simply does not
    // match.
    for (const auto& e : entries_)
        if (std::string_view(e.text).substr(0, prefix.size()) == prefix) out.push_back(e);
    return out;
}

void ServiceJournal::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
