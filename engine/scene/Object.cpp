#include "engine/scene/Object.h"

#include <vector>

#include "engine/scene/World.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id is never alive
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};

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

bool Object::alive(ObjectId id) {
    const Registry& r = registry();
    return id.index != 0 && id.index < r.slots.size() && r.slots[id.index].generation == id.generation &&
           r.slots[id.index].object != nullptr;
}

Object* Object::find(ObjectId id) { return alive(id) ? registry().slots[id.index].object : nullptr; }

void Object::destroy(Object* object) {
    if (!object) return;
    World::current().requestDestroy(object);
}

}  // namespace engine
