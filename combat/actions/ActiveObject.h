#pragma once
// Action step: activates a named descendant of the node's object on play and deactivates it
// on the step's stop. The object is the first descendant (active or not, depth first, each
// child's subtree before the next child) named nameObject, cached while it lives.

#include <string>

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

class ActiveObject : public GameActionOf<ActiveObject> {
public:
    std::string nameObject;
    engine::Ref<engine::SceneObject> findObject;

    engine::SceneObject* FindObject();
    void Initialization(engine::FeedbackPlayer& owner, int index) override;
    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void Stop(const engine::Vector3& position, float intensity) override;
    void DeepCopy(ActiveObject& instance) override { instance.nameObject = nameObject; }

    static void describe(engine::FieldList<ActiveObject>& f);
};
