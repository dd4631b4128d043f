/*
 * Stores local position, rotation and scale and derives the world values from them on demand. A
 * local setter ignores a value with the same bits; otherwise it marks this transform and its
 * descendants dirty, and the refresh methods later rebuild the caches from the parent's world
 * values. World-space setters convert into the parent's space and go through the local ones.
 * Reparenting and sibling changes move the owning pointer between or within the lists of children
 * and scene roots.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

using Owned = std::vector<std::unique_ptr<SceneObject>>;

// Searched from both ends at once: pooled objects move in and out at either end of long
// lists (first in, first out from the top level; last in, first out from a pool's host).
size_t indexIn(const Owned& list, const SceneObject* o) {
    // With five entries and the object at 3, the checks go 0, 4, 1, 3. An object not in the list
    // gives list.size().
    size_t lo = 0, hi = list.size();
    while (lo < hi) {
        if (list[lo].get() == o) return lo;
        if (list[--hi].get() == o) return hi;
        ++lo;
    }
    return list.size();
}

// Bit for bit: -0 and 0 differ, and a NaN set again is the same value.
bool sameBits(const Vector3& a, const Vector3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) && std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

bool sameBits(const Quaternion& a, const Quaternion& b) {
    return sameBits(Vector3(a.x, a.y, a.z), Vector3(b.x, b.y, b.z)) && std::bit_cast<uint32_t>(a.w) == std::bit_cast<uint32_t>(b.w);
}

}  // namespace

// The list that owns an object: its parent's children or its scene's top level.
Owned& Transform::owningList(SceneObject& o) {
    if (o.transform().parent()) return o.transform().parent()->sceneObject().children_;
    return o.scene()->roots_;
}

void Transform::markMoved() {
    // A dirty matrix implies dirty matrices in the whole subtree, because refreshing a child asks
    // its parent for a current matrix first; the walk can stop here. World rotations are left
    // alone, as position and scale do not enter them.
    if (matrixDirty_) return;
    matrixDirty_ = true;
    for (auto& c : sceneObject().children_) c->transform().markMoved();
}

void Transform::markTurned() {
    // Both flags must be set to stop: after a mere move the matrix is dirty while the rotation,
    // here or below, may still be clean.
    if (matrixDirty_ && rotationDirty_) return;
    matrixDirty_ = true;
    rotationDirty_ = true;
    for (auto& c : sceneObject().children_) c->transform().markTurned();
}

void Transform::localPosition(const Vector3& v) {
    if (sameBits(v, localPosition_)) return;
    localPosition_ = v;
    markMoved();
}

void Transform::localRotation(const Quaternion& q) {
    // Normalised before the comparison, so setting (0, 0, 0, 2) over a stored (0, 0, 0, 1) counts
    // as no change.
    const Quaternion n = q.normalized();
    if (sameBits(n, localRotation_)) return;
    localRotation_ = n;
    markTurned();
}

void Transform::localScale(const Vector3& v) {
    if (sameBits(v, localScale_)) return;
    localScale_ = v;
    markMoved();
}

void Transform::refreshMatrix() const {
    const Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    world_ = p ? p->localToWorldMatrix() * local : local;
    // Not the translation column: the sum turns a -0 there into +0 and a non-finite entry into NaN.
    worldPosition_ = world_.multiplyPoint3x4(Vector3::zero());
    matrixDirty_ = false;
}

void Transform::refreshRotation() const {
    const Transform* p = parent();
    worldRotation_ = p ? (p->rotation() * localRotation_).normalized() : localRotation_;
    rotationDirty_ = false;
}

void Transform::position(const Vector3& v) {
    const Transform* p = parent();
    localPosition(p ? p->inverseTransformPoint(v) : v);
}

void Transform::rotation(const Quaternion& q) {
    const Transform* p = parent();
    localRotation(p ? p->rotation().inverse() * q : q);
}

Vector3 Transform::nestedLossyScale() const {
    const Transform* p = parent();
    // Root first, as the product has always been taken; the chain is walked once, upwards.
    constexpr int Deep = 16;
    const Transform* chain[Deep];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        // Reached only with more than 16 levels, so p is not null here; the parent's own scale is
        // taken recursively instead.
        if (n == Deep) return Vector3::scale(p->lossyScale(), localScale_);
        chain[n++] = t;
    }
    // The chain ends at the root, so the product runs downwards: x scales of 2, 3 and 4 from the
    // root to this give 2, 6, then 24. Float rounding depends on that order.
    Vector3 s = chain[n - 1]->localScale_;
    for (int i = n - 2; i >= 0; --i) s = Vector3::scale(s, chain[i]->localScale_);
    return s;
}

void Transform::setPositionAndRotation(const Vector3& pos, const Quaternion& q) {
    rotation(q);
    position(pos);
}

Vector3 Transform::inverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().inverse().multiplyPoint3x4(p);
}

Vector3 Transform::inverseTransformVector(const Vector3& v) const {
    return localToWorldMatrix().inverse().multiplyVector(v);
}

void Transform::lookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() < 1e-10f) return;
    rotation(Quaternion::lookRotation(dir, worldUp));
}

void Transform::translate(const Vector3& delta, Space space) {
    position(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion r = Quaternion::euler(eulerDegrees);
    if (space == Space::Self) localRotation(localRotation_ * r);
    else rotation(r * rotation());
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform&>(*t);
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    SceneObject& self = sceneObject();
    if (newParent == parent()) return;
    // isChildOf counts the transform itself, so this refuses self-parenting as well as cycles.
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("cannot parent an object under itself or its descendants");
        return;
    }
    // The world values are needed only to keep them (pooled objects move with false).
    Vector3 wp, ws;
    Quaternion wr;
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }

    // Scene and owning list are read before parent_ changes, since both are found through the
    // current parent. An object moved to the top level stays in this scene.
    Scene* scene = self.scene();
    Owned& from = owningList(self);
    const size_t at = indexIn(from, &self);
    std::unique_ptr<SceneObject> owned = std::move(from[at]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));

    if (newParent) {
        self.parent_ = &newParent->sceneObject();
        self.scene_ = nullptr;
        newParent->sceneObject().children_.push_back(std::move(owned));
    } else {
        self.parent_ = nullptr;
        self.scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }

    // The cached world values came from the old parent. The setters below may find equal bits and
    // mark nothing, so the marking cannot be left to them.
    markTurned();
    if (worldPositionStays) {
        if (newParent) {
            localPosition(newParent->inverseTransformPoint(wp));
            localRotation(newParent->rotation().inverse() * wr);
            Vector3 ps = newParent->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3; a parent scale of 0
            // gives 0 rather than infinity or NaN.
            auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
            localScale(Vector3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)));
        } else {
            localPosition(wp);
            localRotation(wr);
            localScale(ws);
        }
    }
    // Comes last because enable and disable hooks may run here and need to find the new parent and
    // transform values in place.
    World::current().refreshActive(self);
}

int Transform::childCount() const { return static_cast<int>(sceneObject().children_.size()); }

Transform& Transform::child(int index) const {
    const auto& c = sceneObject().children_;
    if (index < 0 || index >= static_cast<int>(c.size())) throw IndexOutOfRange("child index out of range");
    return c[static_cast<size_t>(index)]->transform();
}

int Transform::siblingIndex() const {
    SceneObject& self = sceneObject();
    return static_cast<int>(indexIn(owningList(self), &self));
}

void Transform::setSiblingIndex(int index) {
    SceneObject& self = sceneObject();
    Owned& list = owningList(self);
    const size_t from = indexIn(list, &self);
    // The list holds at least this object, so the upper bound is not below 0. The index is the
    // final place, since removal comes first: moving A to 2 in A B C D leaves B C D, then B C A D.
    size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
    if (from == to) return;
    std::unique_ptr<SceneObject> owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

void Transform::setAsLastSibling() { setSiblingIndex(static_cast<int>(owningList(sceneObject()).size()) - 1); }

void Transform::setAsFirstSibling() { setSiblingIndex(0); }

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Only the first child of that name is followed, with no return to a later namesake if the
        // rest of the path fails. Inactive children match too.
        for (const auto& c : t->sceneObject().children_)
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null. A trailing slash adds nothing, so
    // a/ finds the same child as a.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
