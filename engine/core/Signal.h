#pragma once
// Ordered multicast callbacks (the game's events and delegates). Handlers are called in
// the order they were added. A member-function handler is keyed by (object, method), so it
// can be removed by identity like a delegate; a lambda is removed through its Connection.
// During a call, handlers added are not called and handlers removed are skipped. A handler
// whose object is an engine object that has died is skipped and dropped. A handler that
// throws is logged and the call goes on with the next one: a listener's fault never cuts
// short the others nor the work that raised the signal.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace engine {

struct Connection {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Signal() = default;
    // Copies start with no handlers: handlers belong to the object that holds the signal.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    Connection add(Fn fn, const void* owner = nullptr) {
        Entry e;
        e.id = nextId();
        e.fn = std::make_unique<Fn>(std::move(fn));
        e.object = owner;
        entries_.push_back(std::move(e));
        return Connection{entries_.back().id};
    }

    template <class T, class M>
    void add(T* object, M method) {
        Entry e;
        e.id = nextId();
        e.object = object;
        e.key = keyOf(method);
        e.life = lifeOf(object);
        e.fn = std::make_unique<Fn>([object, method](Args... args) { (object->*method)(args...); });
        entries_.push_back(std::move(e));
    }

    // Removes the most recently added matching handler; false when none matched.
    template <class T, class M>
    bool remove(T* object, M method) {
        const auto key = keyOf(method);
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (!e.removed && e.object == object && e.key == key) {
                erase(i);
                return true;
            }
        }
        return false;
    }

    bool remove(Connection c) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].removed && entries_[i].id == c.id) {
                erase(i);
                return true;
            }
        return false;
    }

    // Every handler added with this object or owner.
    void removeAll(const void* owner) {
        for (size_t i = entries_.size(); i-- > 0;)
            if (!entries_[i].removed && entries_[i].object == owner) erase(i);
    }

    void clear() {
        for (size_t i = entries_.size(); i-- > 0;) erase(i);
    }

    size_t count() const {
        size_t n = 0;
        for (const auto& e : entries_) n += !e.removed && (!e.life.index || Object::alive(e.life));
        return n;
    }
    bool empty() const { return count() == 0; }

    template <class T, class M>
    bool contains(T* object, M method) const {
        const auto key = keyOf(method);
        for (const auto& e : entries_)
            if (!e.removed && e.object == object && e.key == key) return true;
        return false;
    }

    void invoke(Args... args) {
        const size_t n = entries_.size();
        ++depth_;
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            if (entries_[i].life.index && !Object::alive(entries_[i].life)) {
                entries_[i].removed = true;
                dirty_ = true;
                continue;
            }
            // Erased entries are only marked while a call runs, and the handler lives on the
            // heap, so it stays put even when a handler added now moves the list.
            Fn& fn = *entries_[i].fn;
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::error(std::string("a signal handler threw: ") + e.what());
            }
        }
        if (--depth_ == 0 && dirty_) compact();
    }
    void operator()(Args... args) { invoke(args...); }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry {
        uint64_t id = 0;
        std::unique_ptr<Fn> fn;
        const void* object = nullptr;
        Key key{};
        ObjectId life{};
        bool removed = false;
    };

    template <class M>
    static Key keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large for a handler key");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    template <class T>
    static ObjectId lifeOf(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) return object ? object->objectId() : ObjectId{};
        else if constexpr (std::is_polymorphic_v<T>) {
            auto* o = dynamic_cast<const Object*>(object);
            return o ? o->objectId() : ObjectId{};
        } else return ObjectId{};
    }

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

    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

// A callback list configured with an object (buttons, show and hide hooks, content wiring).
template <class... Args>
using WiredEvent = Signal<Args...>;

}  // namespace engine
