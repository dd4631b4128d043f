#pragma once
// A component that answers shared events with callbacks wired by the scene: each response
// pairs one event with a callback list taking the event's value. It subscribes when enabled
// and unsubscribes when disabled, so enabling it again never doubles a subscription.

#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedEvent.h"

namespace engine {

template <class... T>
class SharedEventListener : public Component {
public:
    struct Response {
        Ref<SharedEvent<T...>> event;
        WiredEvent<const T&...> response;  // wired by the scene, not saved
        static void describe(FieldList<Response>& f) { f.field("event", &Response::event); }
    };
    std::vector<Response> responses;

    void onEnable() override {
        connections_.clear();
        for (size_t i = 0; i < responses.size(); ++i) {
            Connection c;
            if (SharedEvent<T...>* e = responses[i].event.get())
                c = e->raised.add([this, i](const T&... v) {
                    if (i < responses.size()) responses[i].response.invoke(v...);
                });
            connections_.push_back(c);
        }
    }
    void onDisable() override {
        for (size_t i = connections_.size(); i-- > 0;)
            if (i < responses.size())
                if (SharedEvent<T...>* e = responses[i].event.get()) e->raised.remove(connections_[i]);
        connections_.clear();
    }

    static void describe(FieldList<SharedEventListener>& f) { f.field("responses", &SharedEventListener::responses); }

private:
    std::vector<Connection> connections_;
};

}  // namespace engine
