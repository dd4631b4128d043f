#pragma once
// Chooses the template of a projectile (a projectile body or a plain graphic) and pools its
// instances.

#include "engine/math/Vector3.h"

class IBlackBoard;
namespace engine {
class ObjectTemplate;
class SceneObject;
}  // namespace engine

class PoolingSelectorObject {
public:
    virtual ~PoolingSelectorObject() = default;
    // A pooled instance of the template, from the shared pool; null without a template.
    virtual engine::SceneObject* GetSceneObject(const IBlackBoard* blackBoard) = 0;
    virtual engine::ObjectTemplate* GetNextTemplate(const IBlackBoard* blackBoard) = 0;
    virtual engine::Vector3 GetOffset() const = 0;
    virtual void Preload() = 0;
    virtual int PoolSize() const = 0;
};
