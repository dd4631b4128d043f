#pragma once
// Object templates (the engine's prefabs): a tree of objects with their placement and their
// components' configured fields, described in content (kind "ObjectTemplate", see
// content/README.md) or captured from objects built by code.
//
// Instantiating copies the whole tree:
//   - each object keeps its template name, active flag, layer, tag and local position,
//     rotation and scale (also the root: under a parent the root keeps its local values);
//   - components are made by kind (so the frame loop gets each concrete type's hooks) and
//     receive their configured fields; a reference that points inside the template points at
//     the copy's own object or component, one that points outside is left as it is;
//   - onAfterLoad runs on every new component (pre-order, component order), then the root
//     takes its active flag (the template's, unless one is given), which runs the creation
//     and enable hooks of an active copy before instantiate returns.
// The copy is built inactive in the active scene (or under `parent`), so no hook runs on a
// half-made copy.
//
// References, as a template stores them: to its own objects and components by node and
// component index (captured) or by path and kind (content); to assets of the database by id;
// to anything else outside it by identity, which lives only in memory: a template written
// out (Save mode) writes those as null.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/data/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;
class Transform;

struct TemplateComponent {
    const KindInfo* kind = nullptr;
    bool enabled = true;
    Json fields;  // the component's described fields; references in template form
};

struct TemplateNode {
    std::string name;  // empty for the root: the template's name
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 localPosition = Vector3::zero();
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();
    std::vector<TemplateComponent> components;  // after the transform
    int parent = -1;                            // index of the parent node
};

// The nodes of one template, in pre-order: nodes[0] is the root, every parent comes before
// its children.
struct TemplateTree {
    std::vector<TemplateNode> nodes;
};

class ObjectTemplate : public Asset {
public:
    ObjectTemplate() = default;
    explicit ObjectTemplate(std::string name) : Asset(std::move(name)) {}

    // The tree of a live object (inactive parts included) with every component's described
    // fields. Components must be registered kinds (InvalidOperation otherwise).
    static std::unique_ptr<ObjectTemplate> capture(const SceneObject& root, std::string name = {});

    const TemplateTree& tree() const { return tree_; }
    const TemplateNode& root() const { return tree_.nodes.at(0); }
    std::string rootName() const;
    // What spawns read: the root's own local rotation and scale.
    Quaternion localRotation() const { return root().localRotation; }
    Vector3 localScale() const { return root().localScale; }

    // A copy as a top-level object of the active scene or under `parent`, active as the
    // template's root unless `active` says otherwise.
    SceneObject& instantiate(Transform* parent = nullptr, std::optional<bool> active = std::nullopt) const;
    // The same, placed at a world position and rotation.
    SceneObject& instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr,
                             std::optional<bool> active = std::nullopt) const;

    static void describe(FieldList<ObjectTemplate>& f);

private:
    SceneObject& build(Transform* parent, const Vector3* position, const Quaternion* rotation,
                       std::optional<bool> active) const;
    TemplateTree tree_;
};

// A copy of a live object tree, made as a template would make it (see above).
SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr,
                         std::optional<bool> active = std::nullopt);

template <>
struct ValueCodec<TemplateTree> {
    static constexpr ValueKind kind = ValueKind::Record;
    static Json encode(const TemplateTree& tree, EncodeContext& context);
    // Also checks every component's fields and in-template references, so bad content stops
    // the load instead of a later instantiation.
    static void decode(const Json& json, TemplateTree& tree, DecodeContext& context);
};

}  // namespace engine
