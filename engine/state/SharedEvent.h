#pragma once
// A named trigger kept in an asset: SharedEvent<> carries nothing, SharedEvent<T> carries one
// value. Listeners are the `raised` signal's handlers, called in the order they were added
// (see Signal.h for what happens when they change during a raise).

#include "engine/assets/Asset.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"

namespace engine {

template <class... T>
class SharedEvent : public Asset {
    static_assert(sizeof...(T) <= 1, "a shared event carries at most one value");

public:
    void raise(const T&... payload) { raised.invoke(payload...); }
    Signal<const T&...> raised;
    size_t listenerCount() const { return raised.count(); }
};

}  // namespace engine
