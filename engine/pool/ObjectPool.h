#pragma once
// A generic pool of reusable values (usually components or handles) with create, take,
// return and destroy callbacks.
//   get()        the value returned last (LIFO), else a new one from `create`; then onTake
//   release(v)   onReturn, then the value waits for reuse; beyond `maxSize` waiting values it
//                is dropped through onDestroy instead. With the collection check on, returning
//                a value that is already waiting throws InvalidOperation.
//   clear()      onDestroy for every waiting value.
// The pool does not destroy anything when it goes away.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Error.h"

namespace engine {

template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(std::function<T()> create, Action onTake = {}, Action onReturn = {}, Action onDestroy = {},
                        bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : create_(std::move(create)), onTake_(std::move(onTake)), onReturn_(std::move(onReturn)),
          onDestroy_(std::move(onDestroy)), collectionCheck_(collectionCheck), maxSize_(maxSize) {
        if (!create_) throw ArgumentError("an object pool needs a create callback");
        if (maxSize <= 0) throw ArgumentError("the maximum size of an object pool must be above 0");
        waiting_.reserve(static_cast<size_t>(std::max(0, defaultCapacity)));
    }

    T get() {
        T value;
        if (waiting_.empty()) {
            value = create_();
            ++countAll_;
        } else {
            value = std::move(waiting_.back());
            waiting_.pop_back();
        }
        if (onTake_) onTake_(value);
        return value;
    }

    void release(T value) {
        if (collectionCheck_ && std::find(waiting_.begin(), waiting_.end(), value) != waiting_.end())
            throw InvalidOperation("the object is already back in its pool");
        if (onReturn_) onReturn_(value);
        if (static_cast<int>(waiting_.size()) < maxSize_) {
            waiting_.push_back(std::move(value));
        } else {
            if (onDestroy_) onDestroy_(value);
            --countAll_;
        }
    }

    void clear() {
        std::vector<T> gone;
        gone.swap(waiting_);
        for (auto& v : gone)
            if (onDestroy_) onDestroy_(v);
        countAll_ -= static_cast<int>(gone.size());
    }

    // Made and not dropped; taken and not returned; waiting.
    int countAll() const { return countAll_; }
    int countActive() const { return countAll_ - countInactive(); }
    int countInactive() const { return static_cast<int>(waiting_.size()); }

private:
    std::function<T()> create_;
    Action onTake_, onReturn_, onDestroy_;
    bool collectionCheck_;
    int maxSize_;
    int countAll_ = 0;
    std::vector<T> waiting_;
};

}  // namespace engine
