#pragma once
// The global event bus, keyed by event type. Components subscribe when enabled and
// unsubscribe when disabled. Raising calls every current subscriber of that type at once,
// the most recently subscribed first, on a snapshot: subscribing or unsubscribing inside a
// handler is safe (a handler unsubscribed during the raise is no longer called). A
// subscriber that is an engine object and has died is skipped. Subscribing an already
// subscribed handler changes nothing. A handler that throws is logged and the raise goes on
// with the next subscriber.

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeKey.h"
#include "engine/scene/World.h"

namespace engine {

template <class E>
class IBusListener {
public:
    virtual ~IBusListener() = default;
    virtual void OnBusEvent(const E& e) = 0;
};

class EventBusState final : public WorldSystem {
public:
    struct Entry {
        void* listener = nullptr;
        ObjectId life{};
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    std::unordered_map<const void*, List> lists;  // by typeKey of the event
};

class EventBus {
public:
    template <class E>
    static void Subscribe(IBusListener<E>* listener) {
        if (!listener) return;
        auto& list = lists<E>();
        purgeDead(list);
        for (auto& e : list)
            if (e->listener == listener && !e->removed) return;
        auto entry = std::make_shared<EventBusState::Entry>();
        entry->listener = listener;
        if (auto* o = dynamic_cast<Object*>(listener)) entry->life = o->objectId();
        list.push_back(std::move(entry));
    }

    template <class E>
    static void Unsubscribe(IBusListener<E>* listener) {
        auto& list = lists<E>();
        purgeDead(list);
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->listener == listener) {
                (*it)->removed = true;
                list.erase(it);
                return;
            }
    }

    template <class E>
    static void Raise(const E& event) {
        const EventBusState::List& list = lists<E>();
        if (list.empty()) return;
        EventBusState::List snapshot = list;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            EventBusState::Entry& e = **it;
            if (e.removed) continue;
            if (e.life.index && !Object::alive(e.life)) continue;
            try {
                static_cast<IBusListener<E>*>(e.listener)->OnBusEvent(event);
            } catch (const std::exception& ex) {
                Log::error(std::string("an event-bus handler threw: ") + ex.what());
            }
        }
    }

    template <class E>
    static size_t SubscriberCount() {
        return lists<E>().size();
    }

private:
    // A dead object's entry goes: a new listener may be given its address.
    static void purgeDead(EventBusState::List& list) {
        std::erase_if(list, [](const std::shared_ptr<EventBusState::Entry>& e) {
            const bool dead = e->life.index && !Object::alive(e->life);
            if (dead) e->removed = true;
            return dead;
        });
    }

    // A type's list, kept per type until the world changes or drops its systems (a raise
    // with no listener costs a compare). The map's nodes stay put as it grows.
    struct KeptList {
        uint64_t epoch = 0;
        EventBusState::List* list = nullptr;
    };
    template <class E>
    static inline KeptList kept_{};

    template <class E>
    static EventBusState::List& lists() {
        World& world = World::current();
        KeptList& k = kept_<E>;
        if (k.epoch != world.systemsEpoch()) [[unlikely]] {
            k.list = &world.system<EventBusState>().lists[typeKey<E>()];
            k.epoch = world.systemsEpoch();
        }
        return *k.list;
    }
};

}  // namespace engine
