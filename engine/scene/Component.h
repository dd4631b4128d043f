#pragma once
// Base of everything attached to a scene object. The frame loop calls the hooks below in a
// fixed order (see docs/ARCHITECTURE.md, "Frame"); enable and disable hooks run inside the
// call that causes them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Routine;

enum class TimeBase { Game, Real, Wall };

// Identifies one running routine; stopping a finished or stopped routine does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace hooks {
enum : uint32_t { Update = 1, LateUpdate = 2, FixedStep = 4, All = 7 };
}

class Component;

// The per-frame hooks of one concrete type as direct calls (no lookup through the object's
// table on the frame); null for the hooks it does not override.
struct HookCalls {
    void (*update)(Component&) = nullptr;
    void (*lateUpdate)(Component&) = nullptr;
    void (*fixedStep)(Component&) = nullptr;
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    // Inline: asked for tens of thousands of times a frame.
    SceneObject& sceneObject() const {
        if (!owner_) [[unlikely]]
            throwDetached();
        return *owner_;
    }
    Transform& transform() const;

    // Components start enabled. Toggling runs the enable or disable hook at once when the
    // object is active.
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    // Inline: contact delivery and hot checks ask it per call.
    bool isActiveAndEnabled() const;

    // Lookups on the owning object (see SceneObject for the search rules).
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent(bool includeInactive = false) const;

    // ---- Hooks (override what you need; the base versions do nothing) ----
    // Configured data was applied (template instantiation, content load); not run when
    // code adds the component.
    virtual void onAfterLoad() {}
    // Once: at add on an active object, otherwise at the object's first activation.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Once, at the start of the first frame in which the component is active and enabled,
    // before its first per-frame step.
    virtual void onStart() {}
    virtual void onUpdate() {}
    // After every per-frame step of the frame.
    virtual void onLateUpdate() {}
    // Once per fixed physics step (Time::deltaTime() is the fixed step inside).
    virtual void onFixedStep() {}
    // Only for components whose creation step ran.
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // ---- Storage: components of one size class share slabs (ComponentStorage.h), so a
    // frame pass reads them side by side. Sanitized builds use the heap, which checks more.
#if !defined(__SANITIZE_ADDRESS__)
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, std::align_val_t) = delete;
    // The virtual destructor passes the real size.
    static void operator delete(void* p, std::size_t size) noexcept;
#endif

    // ---- Routines: run on this component; need an active object ----
    // Runs the routine at once up to its first wait. On an inactive object, or once the
    // component's destruction has begun (its onDisable during a destroy), nothing starts.
    // Deactivating or destroying the object ends its routines; disabling the component
    // does not.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // ---- Delayed calls by name: cancellable, dropped when the component is destroyed;
    // they keep running while the object is inactive. A delay of 0 runs in a later frame.
    void invoke(std::string name, float delay, std::function<void()> call, TimeBase base = TimeBase::Game);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    bool created() const { return created_; }
    // Its destruction has begun (set before its disable hook runs): nothing new starts on it.
    bool destroying() const { return destroying_; }
    bool started() const { return started_; }
    uint32_t hookMask() const { return hooks_; }

    // A component with nothing to step for a while (a stat holder without stats) leaves the
    // frame's lists for those hooks (hooks:: bits) until it resumes them. Its place in creation
    // order is kept: resumed during a pass that has not reached it, it still runs in that pass.
    void pauseHooks(uint32_t mask) {
        if (mask & hooks::All & ~uint32_t{pausedHooks_}) switchHooks(mask, true);
    }
    void resumeHooks(uint32_t mask) {
        if (mask & pausedHooks_) switchHooks(mask, false);
    }
    uint32_t pausedHooks() const { return pausedHooks_; }

    // Which per-frame hooks a concrete type overrides; the frame loop visits only those.
    template <class T>
    static constexpr uint32_t hookMaskOf() {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) m |= hooks::Update;
        if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) m |= hooks::LateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onFixedStep), void (Component::*)()>) m |= hooks::FixedStep;
        return m;
    }

    template <class T>
    static const HookCalls& hookCallsOf();
    // Gives a component made as exactly a T its direct hook calls (others keep the virtual ones).
    template <class T>
    static void bindHookCalls(T& component) {
        if (typeid(component) == typeid(T)) component.calls_ = &hookCallsOf<T>();
    }
    const HookCalls* hookCalls() const { return calls_; }

private:
    friend class SceneObject;
    friend class World;

    [[noreturn]] static void throwDetached();
    void switchHooks(uint32_t mask, bool pause);

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool inEnabledState_ = false;  // onEnable ran and onDisable has not yet
    bool dying_ = false;           // destruction has begun; no hook runs any more
    bool destroying_ = false;      // set before the last disable hook of a destruction
    uint8_t pausedHooks_ = 0;      // hooks:: bits left out of the lists (pauseHooks)
    uint32_t hooks_ = hooks::All;
    uint64_t sequence_ = 0;        // creation order, the order of per-frame steps
    int listSlot_[3] = {-1, -1, -1};
    const HookCalls* calls_ = nullptr;
};

template <class T>
const HookCalls& Component::hookCallsOf() {
    static constexpr HookCalls calls = [] {
        HookCalls c;
        constexpr uint32_t mask = hookMaskOf<T>();
        if constexpr ((mask & hooks::Update) != 0) c.update = [](Component& x) { static_cast<T&>(x).T::onUpdate(); };
        if constexpr ((mask & hooks::LateUpdate) != 0)
            c.lateUpdate = [](Component& x) { static_cast<T&>(x).T::onLateUpdate(); };
        if constexpr ((mask & hooks::FixedStep) != 0)
            c.fixedStep = [](Component& x) { static_cast<T&>(x).T::onFixedStep(); };
        return c;
    }();
    return calls;
}

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

inline Transform& Component::transform() const { return sceneObject().transform(); }

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !dying_;
}

template <class T> T* Component::getComponent() const { return sceneObject().template getComponent<T>(); }
template <class T> std::vector<T*> Component::getComponents() const { return sceneObject().template getComponents<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return sceneObject().template getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent(bool includeInactive) const {
    return sceneObject().template getComponentInParent<T>(includeInactive);
}

}  // namespace engine
