/*
 * Owns the slot table behind all handles. Construction takes a freed slot or appends one, and
 * destruction empties it and advances its generation, so older ids stop matching.
 */
#include "engine/scene/Object.h"

#include <vector>

#include "engine/scene/World.h"

namespace engine {
namespace {

using Slot = ObjectSlot;

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id is never alive
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};

// Built on first use, so objects made by static initialisers find it ready.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)) {
    Registry& r = registry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
        // Appending may move the array, so the pointer read by the inline checks is renewed;
        // reusing a slot moves nothing.
        slots_ = r.slots.data();
        slotCount_ = static_cast<uint32_t>(r.slots.size());
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    instanceId_ = r.nextInstanceId++;
}

Object::~Object() {
    Registry& r = registry();
    Slot& s = r.slots[id_.index];
    s.object = nullptr;
    // A slot whose generation would wrap is retired for good.
    if (++s.generation != 0) r.freeSlots.push_back(id_.index);
}

void Object::destroy(Object* object) {
    if (!object) return;
    World::current().requestDestroy(object);
}

}  // namespace engine
