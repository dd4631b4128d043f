#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(std::string name, bool active) : Object(std::move(name)), activeSelf_(active) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->sequence_ = World::current().nextSequence();
    t->hooks_ = 0;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, then own components (the transform last).
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::create(std::string name, bool active) {
    World& w = World::current();
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name), active));
    SceneObject& ref = *o;
    w.adopt(std::move(o), w.activeScene());
    return ref;
}

SceneObject& SceneObject::create(std::string name, Transform& parent, bool active) {
    SceneObject& o = create(std::move(name), false);
    o.transform().setParent(&parent, false);
    if (active) o.setActive(true);
    return o;
}

Scene* SceneObject::scene() const {
    const SceneObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->scene_;
}

void SceneObject::setActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    World::current().refreshActive(*this);
}

void SceneObject::layer(int value) {
    if (value < 0 || value > 31) throw ArgumentError("layer must be within 0..31");
    layer_ = value;
}

Component& SceneObject::attach(std::unique_ptr<Component> component, uint32_t hookMask) {
    if (!component) throw ArgumentError("attach needs a component");
    Component& c = *component;
    c.owner_ = this;
    c.hooks_ = hookMask;
    components_.push_back(std::move(component));
    World& w = World::current();
    c.sequence_ = w.nextSequence();
    w.registerComponent(c);
    if (!dying_) w.sync(c);
    return c;
}

SceneObject* SceneObject::find(std::string_view name) {
    SceneObject* found = nullptr;
    for (Scene* s : World::current().loadedScenes()) {
        for (SceneObject* root : s->rootObjects()) {
            root->visit(
                [&](SceneObject& o) {
                    if (found) return false;
                    if (o.name() == name) found = &o;
                    return !found;
                },
                false);
            if (found) return found;
        }
    }
    return nullptr;
}

}  // namespace engine
