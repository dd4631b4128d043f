#pragma once
// One projectile's own view of the shared collision settings with stay contacts switched on,
// so that a boomerang hanging at its turn damages what it touches repeatedly without
// changing the settings every projectile of the item shares.

#include <memory>

#include "combat/nodes/IImpactSetup.h"

class ImpactBehavior;

class StayContactOverride : public ICollisionConfigure {
public:
    explicit StayContactOverride(std::shared_ptr<ICollisionConfigure> shared) : shared_(std::move(shared)) {}

    // Switches the node's stay contacts on (once) or back to its shared settings.
    static void Apply(ImpactBehavior& node);
    static void Remove(ImpactBehavior& node);

    const std::shared_ptr<ICollisionConfigure>& Shared() const { return shared_; }

    bool BuildCollider() const override { return shared_ ? shared_->BuildCollider() : false; }
    int ColliderKind() const override { return shared_ ? shared_->ColliderKind() : 0; }
    const engine::Mesh* ColliderMesh() const override { return shared_ ? shared_->ColliderMesh() : nullptr; }
    float Radius() const override { return shared_ ? shared_->Radius() : 1.0f; }
    engine::Vector3 Size() const override { return shared_ ? shared_->Size() : engine::Vector3::one(); }
    engine::Vector3 OffsetCollider() const override { return shared_ ? shared_->OffsetCollider() : engine::Vector3::zero(); }
    bool TriggerOnStay() const override { return true; }
    RPGValue* IntervalTrigger() const override { return shared_ ? shared_->IntervalTrigger() : nullptr; }
    float DelayEnableCollision() const override { return shared_ ? shared_->DelayEnableCollision() : 0.0f; }
    bool EnableOneFrame() const override { return shared_ ? shared_->EnableOneFrame() : false; }

private:
    std::shared_ptr<ICollisionConfigure> shared_;
};
