/*
 * Publishes a transform's local and world placement as named getter and setter pairs, and
 * registers the type as a kind so that a lookup by runtime type finds them.
 */
#include "engine/data/TransformFields.h"

namespace engine {

void Describe<Transform>::describe(FieldList<Transform>& f) {
    f.property("localPosition", [](const Transform& t) { return t.localPosition(); },
               [](Transform& t, const Vector3& v) { t.localPosition(v); });
    f.property("localRotation", [](const Transform& t) { return t.localRotation(); },
               [](Transform& t, const Quaternion& q) { t.localRotation(q); });
    f.property("localScale", [](const Transform& t) { return t.localScale(); },
               [](Transform& t, const Vector3& v) { t.localScale(v); });
    f.property("localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
               [](Transform& t, const Vector3& v) { t.localEulerAngles(v); });
    f.property("position", [](const Transform& t) { return t.position(); },
               [](Transform& t, const Vector3& v) { t.position(v); });
    f.property("rotation", [](const Transform& t) { return t.rotation(); },
               [](Transform& t, const Quaternion& q) { t.rotation(q); });
    f.property("eulerAngles", [](const Transform& t) { return t.eulerAngles(); },
               [](Transform& t, const Vector3& v) { t.eulerAngles(v); });
}

}  // namespace engine

// A MemberBinding finds its target's kind by type, so without this registration a binding to a
// transform would throw ArgumentError. The name is given outright because ENGINE_KIND would make
// it "engine.Transform".
ENGINE_KIND_NAMED(engine::Transform, "Transform");
