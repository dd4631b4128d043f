#pragma once
// A multicast hook that returns a value (a fighter's damage filter, a stat container's change
// filter). Every handler runs with the arguments first given, in the order added, and the value
// of the last handler that ran is the result: the handler added last decides. Handlers added
// during a call are not called in it; handlers removed during it (by themselves or others) are
// skipped, the others run as usual. A handler that throws is logged and skipped. Assigning a
// function replaces every handler, as a plain delegate assignment would.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Signal.h"

namespace engine {

template <class R, class... Args>
class ValueHook {
public:
    using Fn = std::function<R(Args...)>;

    ValueHook() = default;
    // Copies start with no handlers: handlers belong to the object that holds the hook.
    ValueHook(const ValueHook&) {}
    ValueHook& operator=(const ValueHook&) { return *this; }

    ValueHook& operator=(Fn fn) {
        clear();
        if (fn) add(std::move(fn));
        return *this;
    }
    ValueHook& operator=(std::nullptr_t) {
        clear();
        return *this;
    }

    Connection add(Fn fn, const void* owner = nullptr) {
        entries_.push_back(Entry{nextId(), std::make_shared<Fn>(std::move(fn)), owner, false});
        return Connection{entries_.back().id};
    }
    bool remove(Connection c) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].removed && entries_[i].id == c.id) {
                erase(i);
                return true;
            }
        return false;
    }
    // Every handler added with this owner.
    void removeAll(const void* owner) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (!entries_[i].removed && entries_[i].owner == owner) erase(i);
    }
    void clear() {
        for (size_t i = entries_.size(); i-- > 0;) erase(i);
    }
    size_t count() const {
        size_t n = 0;
        for (const auto& e : entries_) n += !e.removed;
        return n;
    }
    bool empty() const { return count() == 0; }
    explicit operator bool() const { return !empty(); }

    // The value of the last handler that ran; nullopt when none ran.
    std::optional<R> invoke(Args... args) {
        std::optional<R> result;
        const size_t n = entries_.size();
        ++depth_;
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            // Held here: a handler that removes itself must not free the function it runs in.
            std::shared_ptr<Fn> fn = entries_[i].fn;
            try {
                result = (*fn)(args...);
            } catch (const std::exception& e) {
                Log::error(std::string("a value hook handler threw: ") + e.what());
            }
        }
        if (--depth_ == 0 && dirty_) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
            dirty_ = false;
        }
        return result;
    }
    // The hook's value, or `fallback` when no handler ran.
    R valueOr(R fallback, Args... args) {
        std::optional<R> v = invoke(args...);
        return v ? *v : fallback;
    }

private:
    struct Entry {
        uint64_t id = 0;
        std::shared_ptr<Fn> fn;
        const void* owner = nullptr;
        bool removed = false;
    };
    static uint64_t nextId() {
        static uint64_t id = 0;
        return ++id;
    }
    void erase(size_t i) {
        if (depth_ > 0) {
            entries_[i].removed = true;
            dirty_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
