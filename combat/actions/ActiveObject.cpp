/*
 * Shows and hides one named object found below the step's node. Binding looks it up early, and
 * play and stop ask for it again, which costs a search only when none is held. If it cannot be
 * found, both do nothing.
 */
#include "combat/actions/ActiveObject.h"

#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

namespace {
engine::SceneObject* Descendant(engine::Transform& parent, const std::string& name) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = parent.child(i);
        // The starting object is never tested. With children A and Glow, where A also holds a
        // Glow, the one inside A is found.
        if (child.sceneObject().name() == name) return &child.sceneObject();
        if (engine::SceneObject* found = Descendant(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

engine::SceneObject* ActiveObject::FindObject() {
    if (engine::SceneObject* cached = findObject.get()) return cached;
    ::CombatNode* node = CombatNode();
    // A miss stores null, so an object added later can still be found by the next call.
    findObject = node ? Descendant(node->transform(), nameObject) : nullptr;
    return findObject.get();
}

void ActiveObject::Initialization(engine::FeedbackPlayer& owner, int index) {
    // The base binding must come first: CombatNode() reads the node from the player it stores, and
    // the search would otherwise have no start.
    GameAction::Initialization(owner, index);
    FindObject();
}

void ActiveObject::CustomPlayFeedback(const engine::Vector3&, float) {
    if (engine::SceneObject* object = FindObject()) object->setActive(true);
}

void ActiveObject::Stop(const engine::Vector3&, float) {
    if (engine::SceneObject* object = FindObject()) object->setActive(false);
}

void ActiveObject::describe(engine::FieldList<ActiveObject>& f) {
    f.base<GameAction>();
    f.field("nameObject", &ActiveObject::nameObject);
}

ENGINE_KIND(ActiveObject);
