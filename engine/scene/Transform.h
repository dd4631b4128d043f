#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent,
// with world values derived through the parent chain. The hierarchy itself (parent and
// ordered children) is read and changed here.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void localPosition(const Vector3& v);
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void localScale(const Vector3& v);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(const Vector3& degrees) { localRotation(Quaternion::euler(degrees)); }

    Vector3 position() const {
        if (matrixDirty_) refreshMatrix();
        return worldPosition_;
    }
    void position(const Vector3& v);
    Quaternion rotation() const {
        if (rotationDirty_) refreshRotation();
        return worldRotation_;
    }
    void rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(const Vector3& degrees) { rotation(Quaternion::euler(degrees)); }
    // World scale as far as a scale vector can express it. Inline for the top level, where
    // it is the local scale.
    Vector3 lossyScale() const {
        if (!sceneObject().parent_) return localScale_;
        return nestedLossyScale();
    }
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    // The world matrix (and position) is worked out and kept: position() costs a load.
    bool worldCurrent() const { return !matrixDirty_; }

    const Matrix4x4& localToWorldMatrix() const {
        if (matrixDirty_) refreshMatrix();
        return world_;
    }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Local to world and back: points take position, rotation and scale; directions only
    // rotation; vectors rotation and scale.
    Vector3 transformPoint(const Vector3& p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vector3 inverseTransformPoint(const Vector3& p) const;
    Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(const Vector3& d) const { return rotation().inverse() * d; }
    Vector3 transformVector(const Vector3& v) const { return localToWorldMatrix().multiplyVector(v); }
    Vector3 inverseTransformVector(const Vector3& v) const;

    // Turns the forward axis toward a world point (no change when the point is here).
    void lookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void lookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { lookAt(target.position(), worldUp); }
    void translate(const Vector3& delta, Space space = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);

    // ---- Hierarchy ----
    // Inline: every world read walks it.
    Transform* parent() const {
        SceneObject* p = sceneObject().parent_;
        return p ? &p->transform() : nullptr;
    }
    // Detaches to the scene's top level when parent is null. With worldPositionStays the
    // world placement is kept, otherwise the local values are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    void parent(Transform* p) { setParent(p, true); }
    Transform& root() const;
    int childCount() const;
    Transform& child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Direct child by name; a path "a/b" walks down.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;  // true for itself too

private:
    friend class SceneObject;
    // A set to the value already held marks nothing: the kept world values still hold.
    // Moving or scaling leaves the world rotations below valid; turning or reparenting not.
    void markMoved();
    void markTurned();
    void refreshMatrix() const;
    void refreshRotation() const;
    Vector3 nestedLossyScale() const;
    static std::vector<std::unique_ptr<SceneObject>>& owningList(SceneObject& o);

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    mutable Matrix4x4 world_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    // A dirty node's descendants are dirty too (each flag on its own).
    mutable bool matrixDirty_ = true;
    mutable bool rotationDirty_ = true;
};

}  // namespace engine
