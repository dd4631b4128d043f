/*
 * Passes a component's requests on to the current world, which runs the routines, delayed calls
 * and hook lists. The component holds only its owner and state flags, and these decide whether a
 * request goes through. Stopping and cancelling in bulk or by name go by object id.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentStorage.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routine.h"

namespace engine {

#if !defined(__SANITIZE_ADDRESS__)
void* Component::operator new(std::size_t size) { return component_storage::allocate(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { component_storage::deallocate(p, size); }
#endif

Component::Component() = default;

Component::~Component() {
    if (owner_) World::current().unregisterComponent(*this);
}

void Component::throwDetached() { throw MissingReference("component is not attached to a scene object"); }

void Component::enabled(bool value) {
    // Setting the same value again must not reach the world.
    if (enabled_ == value) return;
    if (dynamic_cast<Transform*>(this)) return;  // a transform is always on
    // Stored before the sync, which takes no value and so has to read the new state from the
    // component.
    enabled_ = value;
    if (owner_) World::current().sync(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // The empty handle tells the caller that nothing started. The enabled flag is not asked, so a
    // disabled component may still start one.
    if (!owner_ || dying_ || destroying_ || !owner_->activeInHierarchy()) return {};
    return World::current().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { World::current().routines().stop(handle); }

void Component::stopAllRoutines() { World::current().routines().stopAll(objectId()); }

void Component::invoke(std::string name, float delay, std::function<void()> call, TimeBase base) {
    // Unlike a routine, a delayed call needs no active object; during destruction it is silently
    // dropped.
    if (dying_ || destroying_) return;
    World::current().delayedCalls().schedule(*this, std::move(name), delay, std::move(call), base);
}

void Component::cancelInvoke(std::string_view name) { World::current().delayedCalls().cancel(objectId(), name); }

void Component::cancelInvoke() { World::current().delayedCalls().cancelAll(objectId()); }

bool Component::isInvoking(std::string_view name) const {
    return World::current().delayedCalls().pending(objectId(), name);
}

}  // namespace engine
