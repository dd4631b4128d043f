#pragma once
// Singleton variant whose slot is cleared whenever a component of T is destroyed, the
// instance or not; the last component created is the instance, also outside play.

#include "engine/scene/Component.h"

template <class T>
class SingletonStillDestroy : public engine::Component {
public:
    inline static engine::Ref<T> _instance;

    // The slot as it is; no lookup.
    static engine::Ref<T> Instance() { return _instance; }

protected:
    void onCreate() override { _instance = static_cast<T*>(this); }
    // Not for subclasses to replace: the slot must clear on every destruction.
    void onDestroy() final { _instance.reset(); }
};
