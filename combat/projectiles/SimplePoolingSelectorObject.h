#pragma once
// One template, resolved directly, by blackboard name or by asset reference.

#include "combat/projectiles/PoolingSelectorObject.h"
#include "framework/RPG_AssetSelector.h"

namespace engine {
template <class T>
class FieldList;
}

class SimplePoolingSelectorObject : public PoolingSelectorObject {
public:
    RPG_AssetSelector asset;
    int preloadCount = 0;
    engine::Vector3 offset;
    IBlackBoard* BlackBoard = nullptr;  // nothing sets it

    engine::SceneObject* GetSceneObject(const IBlackBoard* blackBoard) override;
    engine::ObjectTemplate* GetNextTemplate(const IBlackBoard* blackBoard) override;
    engine::Vector3 GetOffset() const override { return offset; }
    // At least max(1, preloadCount) instances wait in the shared pool.
    void Preload() override;
    int PoolSize() const override { return preloadCount; }

    static void describe(engine::FieldList<SimplePoolingSelectorObject>& f);
};
