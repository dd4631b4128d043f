#pragma once
// A component that answers shared events with callbacks wired by the scene: each response
// pairs one event with a callback list taking the event's value. It subscribes when enabled
// and unsubscribes when disabled, so enabling it again never doubles a subscription.

#include <utility>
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
        subscriptions_.clear();
        for (size_t i = 0; i < responses.size(); ++i)
            if (SharedEvent<T...>* e = responses[i].event.get())
                subscriptions_.emplace_back(e, e->raised.add([this, i](const T&... v) {
                    if (i < responses.size()) responses[i].response.invoke(v...);
                }));
    }
    // Unsubscribes from the events subscribed to, even if the responses changed meanwhile.
    void onDisable() override {
        for (size_t i = subscriptions_.size(); i-- > 0;)
            if (SharedEvent<T...>* e = subscriptions_[i].first.get()) e->raised.remove(subscriptions_[i].second);
        subscriptions_.clear();
    }

    static void describe(FieldList<SharedEventListener>& f) { f.field("responses", &SharedEventListener::responses); }

private:
    std::vector<std::pair<Ref<SharedEvent<T...>>, Connection>> subscriptions_;
};

}  // namespace engine
