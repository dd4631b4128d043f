/*
 * Turns trees of scene objects into templates and templates into live copies. A template is a flat
 * list of nodes in which a parent stands before its children and node 0 is the root; each node
 * holds its placing and the still undecoded JSON fields of its components. The list is filled by
 * reading content or by capturing a live object. Building a copy first makes all objects and
 * components and only then decodes the fields, because a field may refer to any of them. Checking,
 * capturing and copying each plug their own reference map into the codec, and the three agree on
 * "$node" and "$component" numbers.
 */
#include "engine/assets/ObjectTemplate.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Node index of the object at `path` ("a/b" by names from the root; "" is the root), or -1.
int nodeAt(const TemplateTree& tree, std::string_view path) {
    // Goes down one name at a time, looking only at direct children of the node reached so far.
    // "a/b" finds the node "a" with parent 0, say node 3, and then the node "b" with parent 3.
    // Among siblings of the same name the first in node order is taken.
    int current = 0;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        int found = -1;
        for (size_t i = 0; i < tree.nodes.size(); ++i)
            if (tree.nodes[i].parent == current && tree.nodes[i].name == name) {
                found = static_cast<int>(i);
                break;
            }
        if (found < 0) return -1;
        current = found;
        // The last name leaves an empty path, which ends the loop. A trailing slash does the same,
        // so "a/" finds what "a" finds.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

// Where a template reference points: a node, and a component on it (-1: the object itself,
// 0: its transform, k: its k-th component after the transform).
struct Target {
    int node = -1;
    int component = -1;
};

// "$node" wins when both forms are present; without it "$object" has to be there. Both ways end in
// an index inside tree.nodes or in an error, and the component lookup below indexes with it, so
// fail() and failWith() must not return.
Target targetOf(const TemplateTree& tree, const Json& ref, DecodeContext& c) {
    Target t;
    if (auto it = ref.find("$node"); it != ref.end()) {
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<size_t>() >= tree.nodes.size())
            c.fail("a node index of this template", *it);
        t.node = it->get<int>();
    } else {
        const Json& path = ref["$object"];
        if (!path.is_string()) c.fail("a path of object names", path);
        t.node = nodeAt(tree, path.get_ref<const std::string&>());
        if (t.node < 0) c.failWith("the template has no object \"" + path.get<std::string>() + "\"");
    }
    if (auto it = ref.find("$component"); it != ref.end()) {
        const TemplateNode& node = tree.nodes[static_cast<size_t>(t.node)];
        if (it->is_number_integer()) {
            const long long k = it->get<long long>();
            // The upper bound is included because 0 is the transform: a node with 2 components
            // takes 0, 1 and 2.
            if (k < 0 || k > static_cast<long long>(node.components.size())) c.fail("a component index", *it);
            t.component = static_cast<int>(k);
        } else if (it->is_string()) {
            const std::string& kind = it->get_ref<const std::string&>();
            if (kind == "Transform") {
                t.component = 0;
            } else {
                // Stops at the first component of the kind and stores its place plus one, so a
                // match at components[1] gives 2. A second component of the same kind can be
                // reached by its number only.
                for (size_t k = 0; k < node.components.size() && t.component < 0; ++k)
                    if (node.components[k].kind->name == kind) t.component = static_cast<int>(k + 1);
                if (t.component < 0) c.failWith("the object has no component of the kind \"" + kind + "\"");
            }
        } else {
            c.fail("a component kind or index", *it);
        }
    }
    return t;
}

// Checks references while content loads; the objects do not exist yet.
class CheckingReferences final : public ObjectReferenceMap {
public:
    explicit CheckingReferences(const TemplateTree& tree) : tree_(tree) {}
    std::optional<Json> encode(const Object&) const override { return std::nullopt; }
    // What can be told without the objects: a transform is no other component and the
    // other way round.
    Object* decode(const Json& ref, const std::type_info& wanted, DecodeContext& c) const override {
        // Most of the check is this call: a bad index, path or kind name fails in it, while the
        // content's file is still being read.
        const Target t = targetOf(tree_, ref, c);
        const std::type_index w(wanted);
        // A field that takes any Object or Component can hold a transform as well, so the next
        // check lets those two through.
        const bool general = w == typeid(Object) || w == typeid(Component);
        if (t.component == 0 && !general && w != typeid(Transform))
            c.failWith("the object is a Transform, not a " + typeName(wanted));
        if (t.component > 0 && (w == typeid(Transform) || w == typeid(SceneObject))) {
            const auto& kind = *tree_.nodes[static_cast<size_t>(t.node)].components[static_cast<size_t>(t.component - 1)].kind;
            c.failWith("the object is a " + kind.name + ", not a " + typeName(wanted));
        }
        // Null is enough, since the reference is decoded into a scratch component that is thrown
        // away.
        return nullptr;
    }

private:
    const TemplateTree& tree_;
};

// Resolves references of a template to the objects of one copy.
class CopyReferences final : public ObjectReferenceMap {
public:
    // `components` holds each node's transform and then its components, node after node;
    // `firstOf[i]` is where node i's begin.
    CopyReferences(const TemplateTree& tree, const std::vector<SceneObject*>& objects,
                   const std::vector<Component*>& components, const std::vector<size_t>& firstOf)
        : tree_(tree), objects_(objects), components_(components), firstOf_(firstOf) {}
    std::optional<Json> encode(const Object&) const override { return std::nullopt; }
    Object* decode(const Json& ref, const std::type_info&, DecodeContext& c) const override {
        const Target t = targetOf(tree_, ref, c);
        if (t.component < 0) return objects_[static_cast<size_t>(t.node)];
        // A node's run begins with its transform, so the component number is added as it is. If
        // node 1 begins at slot 3, its component 1 is in slot 4.
        return components_[firstOf_[static_cast<size_t>(t.node)] + static_cast<size_t>(t.component)];
    }

private:
    // The map only refers to the lists of the running build, so it must not outlive that call, and
    // the lists must be filled before the first reference is decoded.
    const TemplateTree& tree_;
    const std::vector<SceneObject*>& objects_;
    const std::vector<Component*>& components_;
    const std::vector<size_t>& firstOf_;
};

// Writes references to objects of a captured tree by node and component index, and to
// assets of the database by id (so the template can be written as content); anything else
// outside the tree by identity.
class CaptureReferences final : public ObjectReferenceMap {
public:
    // Has to be complete before the first field is encoded; an object still missing here would be
    // taken for one outside the tree.
    std::map<const Object*, Target> targets;
    std::optional<Json> encode(const Object& o) const override {
        auto it = targets.find(&o);
        if (it == targets.end()) {
            // The id is used only if the index gives back this very asset. One that is not
            // registered, or whose id belongs to another asset, could not be found again by it.
            if (auto* asset = dynamic_cast<const Asset*>(&o))
                if (const AssetIndex* index = AssetIndex::current(); index && index->findAsset(asset->id()) == asset)
                    return Json(asset->id());
            return std::nullopt;
        }
        // A reference to the object itself carries "$node" alone; one to its first component after
        // the transform looks like {"$node": 2, "$component": 1}.
        Json ref{{"$node", it->second.node}};
        if (it->second.component >= 0) ref["$component"] = it->second.component;
        return ref;
    }
    Object* decode(const Json&, const std::type_info&, DecodeContext&) const override { return nullptr; }
};

enum class NodeKey { Name, Active, Layer, Tag, Position, Rotation, Euler, Scale, Components, Children, Unknown };

// Matched once per member: templates are most of the content.
NodeKey nodeKey(std::string_view key) {
    static constexpr std::pair<std::string_view, NodeKey> known[] = {
        {"name", NodeKey::Name},         {"active", NodeKey::Active},         {"layer", NodeKey::Layer},
        {"tag", NodeKey::Tag},           {"position", NodeKey::Position},     {"rotation", NodeKey::Rotation},
        {"euler", NodeKey::Euler},       {"scale", NodeKey::Scale},           {"components", NodeKey::Components},
        {"children", NodeKey::Children}};
    for (const auto& [name, k] : known)
        if (key == name) return k;
    return NodeKey::Unknown;
}

// Appends the node before going into its children, which numbers the tree depth first: a root with
// children a and c, where a has a child b, gives root 0, a 1, b 2, c 3 with the parents -1, 0, 1,
// 0. checkNode counts in the same order, and build() needs each parent made before its children.
void decodeNode(const Json& json, int parent, TemplateTree& tree, DecodeContext& c) {
    if (!json.is_object()) c.fail("an object node", json);
    // The index is kept instead of a reference, because appending the children can move the nodes
    // in memory.
    const size_t index = tree.nodes.size();
    tree.nodes.emplace_back();
    tree.nodes[index].parent = parent;
    // The root is left out so that rootName() can fall back on the template's own name when the
    // root has none.
    if (parent >= 0) tree.nodes[index].name = SceneObject::DefaultName;
    const Json* children = nullptr;
    for (const auto& [key, value] : json.items()) {
        TemplateNode& node = tree.nodes[index];
        const NodeKey known = nodeKey(key);
        if (known == NodeKey::Unknown) {
            c.unknownField(key);
            continue;
        }
        PathScope at(c, key);
        switch (known) {
            case NodeKey::Name: fromJson(value, node.name, c); break;
            case NodeKey::Active: fromJson(value, node.active, c); break;
            case NodeKey::Layer:
                fromJson(value, node.layer, c);
                if (node.layer < 0 || node.layer > 31) c.fail("a layer from 0 to 31", value);
                break;
            case NodeKey::Tag: fromJson(value, node.tag, c); break;
            case NodeKey::Position: fromJson(value, node.localPosition, c); break;
            case NodeKey::Rotation: fromJson(value, node.localRotation, c); break;
            // Writes the same field as "rotation"; if a node has both, the one met later in the
            // loop stands.
            case NodeKey::Euler: {
                Vector3 degrees;
                fromJson(value, degrees, c);
                node.localRotation = Quaternion::euler(degrees);
                break;
            }
            case NodeKey::Scale: fromJson(value, node.localScale, c); break;
            case NodeKey::Components:
                if (!value.is_array()) c.fail("a list of components", value);
                for (size_t k = 0; k < value.size(); ++k) {
                    PathScope each(c, static_cast<int>(k));
                    const Json& entry = value[k];
                    if (!entry.is_object()) c.fail("a component object", entry);
                    auto type = entry.find("$type");
                    if (type == entry.end()) c.failWith("a component needs \"$type\" naming its kind");
                    TemplateComponent tc;
                    {
                        PathScope typeAt(c, "$type");
                        if (!type->is_string()) c.fail("a kind name", *type);
                        const std::string& kindName = type->get_ref<const std::string&>();
                        tc.kind = Kinds::find(kindName);
                        if (!tc.kind) c.failWith("unknown kind \"" + kindName + "\"");
                        // checkNode and build() call createComponent without testing it, so a kind
                        // that lacks it has to be stopped here.
                        if (tc.kind->category != KindCategory::Component || !tc.kind->createComponent)
                            c.failWith("the kind \"" + tc.kind->name + "\" is not a component that can be created");
                    }
                    if (auto en = entry.find("$enabled"); en != entry.end()) {
                        PathScope enabledAt(c, "$enabled");
                        fromJson(*en, tc.enabled, c);
                    }
                    // Kept undecoded, as references in it may point to nodes not read yet. The
                    // copy still includes "$type" and "$enabled", which encodeNode leaves out when
                    // it writes the fields.
                    tc.fields = entry;
                    node.components.push_back(std::move(tc));
                }
                break;
            case NodeKey::Children:
                if (!value.is_array()) c.fail("a list of objects", value);
                // Only noted here and read after the loop, so that no node is appended while
                // `node` refers into the vector.
                children = &value;
                break;
            case NodeKey::Unknown: break;
        }
    }
    if (children) {
        PathScope at(c, "children");
        for (size_t i = 0; i < children->size(); ++i) {
            PathScope each(c, static_cast<int>(i));
            decodeNode((*children)[i], static_cast<int>(index), tree, c);
        }
    }
}

// Second walk over the same JSON: every component's fields read into a scratch component.
void checkNode(const Json& json, size_t& index, const TemplateTree& tree, DecodeContext& c) {
    // `index` is shared by the whole recursion and moves on once per node. It matches JSON to tree
    // nodes only as long as both walks visit the children in the same order. The shapes of the
    // lists are not tested again, so decodeNode must have accepted this JSON first.
    const TemplateNode& node = tree.nodes[index++];
    if (auto comps = json.find("components"); comps != json.end()) {
        PathScope at(c, "components");
        for (size_t k = 0; k < node.components.size(); ++k) {
            PathScope each(c, static_cast<int>(k));
            // Reading into a throwaway component brings out wrong values and dangling references
            // at load time instead of at the first copy.
            std::unique_ptr<Component> scratch = node.components[k].kind->createComponent();
            // dynamic_cast to void* gives the address of the complete object, whatever the
            // position of its Component base; the kind's description works from that address.
            decodeFields(node.components[k].kind->description(), dynamic_cast<void*>(scratch.get()),
                         node.components[k].fields, c);
        }
    }
    if (auto children = json.find("children"); children != json.end()) {
        PathScope at(c, "children");
        for (size_t i = 0; i < children->size(); ++i) {
            PathScope each(c, static_cast<int>(i));
            checkNode((*children)[i], index, tree, c);
        }
    }
}

// Identity references live only in memory: a template written out drops them, as saves do.
Json withoutIdentity(const Json& value) {
    // An object with "$ref" is replaced as a whole: {"target": {"$ref": 7}} becomes {"target":
    // null}. Lists keep their length, with null in the place of a dropped entry, and "$node"
    // references stay as they are.
    if (value.is_object()) {
        if (value.contains("$ref")) return Json(nullptr);
        Json out = Json::object();
        for (const auto& [k, v] : value.items()) out[k] = withoutIdentity(v);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& v : value) out.push_back(withoutIdentity(v));
        return out;
    }
    return value;
}

// Rebuilds the nested form from the flat list. Nodes that were numbered depth first get the same
// numbers when the result is read again, which the "$node" references inside the fields depend on.
Json encodeNode(const TemplateTree& tree, size_t index, EncodeContext& context) {
    const TemplateNode& node = tree.nodes[index];
    Json out{{"name", node.name},
             {"active", node.active},
             {"layer", node.layer},
             {"tag", node.tag},
             {"position", toJson(node.localPosition, context)},
             {"rotation", toJson(node.localRotation, context)},
             {"scale", toJson(node.localScale, context)}};
    Json comps = Json::array();
    for (const auto& tc : node.components) {
        Json entry{{"$type", tc.kind->name}};
        if (!tc.enabled) entry["$enabled"] = false;
        // Both special keys come from the component record above, so copies of them in the fields
        // are passed over. Identity references are dropped for saves only; the other modes keep
        // them.
        for (const auto& [k, v] : tc.fields.items())
            if (k != "$type" && k != "$enabled") entry[k] = context.mode == JsonMode::Save ? withoutIdentity(v) : v;
        comps.push_back(std::move(entry));
    }
    out["components"] = std::move(comps);
    Json children = Json::array();
    // Starting behind the node is enough, since children always stand after their parent.
    for (size_t i = index + 1; i < tree.nodes.size(); ++i)
        if (tree.nodes[i].parent == static_cast<int>(index)) children.push_back(encodeNode(tree, i, context));
    out["children"] = std::move(children);
    return out;
}

void placeLocally(Transform& t, const TemplateNode& node) {
    t.localPosition(node.localPosition);
    t.localRotation(node.localRotation);
    t.localScale(node.localScale);
}

}  // namespace

Json ValueCodec<TemplateTree>::encode(const TemplateTree& tree, EncodeContext& context) {
    if (tree.nodes.empty()) return Json(nullptr);
    return encodeNode(tree, 0, context);
}

// Needs two walks, because a component may refer to a node that comes later in the JSON. The
// result is built aside and moved into `tree` at the end, so a failed read leaves the old tree
// untouched.
void ValueCodec<TemplateTree>::decode(const Json& json, TemplateTree& tree, DecodeContext& c) {
    TemplateTree read;
    decodeNode(json, -1, read, c);
    CheckingReferences check(read);
    const ObjectReferenceMap* previous = c.objects;
    c.objects = &check;
    try {
        size_t index = 0;
        checkNode(json, index, read, c);
    } catch (...) {
        // `check` ends with this call, so the context must get its former map back on the failing
        // path too.
        c.objects = previous;
        throw;
    }
    c.objects = previous;
    tree = std::move(read);
}

void ObjectTemplate::describe(FieldList<ObjectTemplate>& f) { f.field("root", &ObjectTemplate::tree_); }

std::string ObjectTemplate::rootName() const {
    return tree_.nodes.empty() || tree_.nodes[0].name.empty() ? name() : tree_.nodes[0].name;
}

// Works in two passes: the walk numbers the objects and records every possible reference target,
// then the components are encoded. In one pass, a component on the first object could not refer by
// number to the last one.
std::unique_ptr<ObjectTemplate> ObjectTemplate::capture(const SceneObject& root, std::string name) {
    auto out = std::make_unique<ObjectTemplate>(name.empty() ? root.name() : std::move(name));
    TemplateTree& tree = out->tree_;
    std::vector<const SceneObject*> objects;
    CaptureReferences refs;
    std::map<const SceneObject*, int> index;
    // The cast is there for visit(), which is called on a non-const object; the callback only
    // reads from it.
    const_cast<SceneObject&>(root).visit([&](SceneObject& o) {
        const int i = static_cast<int>(objects.size());
        objects.push_back(&o);
        index[&o] = i;
        TemplateNode node;
        node.name = o.name();
        node.active = o.activeSelf();
        node.layer = o.layer();
        node.tag = o.tag();
        node.localPosition = o.transform().localPosition();
        node.localRotation = o.transform().localRotation();
        node.localScale = o.transform().localScale();
        // The root may have a parent in the scene, but that one is outside the template, so the
        // root is marked with -1. For the others index.at() relies on the walk reaching a parent
        // before its children.
        Transform* parent = &o == &root ? nullptr : o.transform().parent();
        node.parent = parent ? index.at(&parent->sceneObject()) : -1;
        tree.nodes.push_back(std::move(node));
        refs.targets[&o] = Target{i, -1};
        for (size_t k = 0; k < o.componentCount(); ++k) refs.targets[&o.componentAt(k)] = Target{i, static_cast<int>(k)};
        return true;
    });
    EncodeContext context(JsonMode::Copy);
    context.objects = &refs;
    for (size_t i = 0; i < objects.size(); ++i) {
        const SceneObject& o = *objects[i];
        // Starts at 1 because component 0 is the transform, whose values are already in the node.
        for (size_t k = 1; k < o.componentCount(); ++k) {
            const Component& c = o.componentAt(k);
            const KindInfo* kind = Kinds::find(std::type_index(typeid(c)));
            // The lookup goes by the component's actual type. A kind that is missing or cannot be
            // created stops the whole capture, so no template comes out with a component silently
            // left out.
            if (!kind || !kind->createComponent)
                throw InvalidOperation("the component " + typeName(typeid(c)) + " on \"" + o.name() +
                                       "\" is not a registered kind (ENGINE_KIND), so it cannot be copied");
            TemplateComponent tc;
            tc.kind = kind;
            tc.enabled = c.enabled();
            tc.fields = encodeFields(kind->description(), dynamic_cast<const void*>(&c), context);
            tree.nodes[i].components.push_back(std::move(tc));
        }
    }
    return out;
}

SceneObject& ObjectTemplate::instantiate(Transform* parent, std::optional<bool> active) const {
    return build(parent, nullptr, nullptr, active);
}

SceneObject& ObjectTemplate::instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent,
                                         std::optional<bool> active) const {
    return build(parent, &position, &rotation, active);
}

// Builds in fixed steps: objects and components, then fields, then onAfterLoad, then activation.
// An error in the first two removes the copy and is passed on.
SceneObject& ObjectTemplate::build(Transform* parent, const Vector3* position, const Quaternion* rotation,
                                   std::optional<bool> active) const {
    if (tree_.nodes.empty()) throw InvalidOperation("the template \"" + name() + "\" is empty");
    const size_t n = tree_.nodes.size();
    std::vector<SceneObject*> objects(n);
    // Every node's transform and components in one list (one allocation, not one a node).
    std::vector<size_t> firstOf(n + 1, 0);
    // Each node takes one slot for its transform plus one per component. Nodes with 2 and 0
    // components give firstOf 0, 3, 4 and a list of 4 slots; the extra last entry marks the end of
    // the last node's run.
    for (size_t i = 0; i < n; ++i) firstOf[i + 1] = firstOf[i] + 1 + tree_.nodes[i].components.size();
    std::vector<Component*> components(firstOf[n], nullptr);

    // Created inactive whatever the template says, so the copy is not switched on while its fields
    // are still unset; the last step sets the wanted state.
    SceneObject& root = SceneObject::create(rootName(), false);
    objects[0] = &root;
    // Comes before the local values are written, so they are set relative to the new parent and
    // reparenting cannot change them afterwards.
    if (parent) root.transform().setParent(parent, false);
    try {
        for (size_t i = 0; i < n; ++i) {
            const TemplateNode& node = tree_.nodes[i];
            SceneObject& o = i == 0 ? root
                                    : SceneObject::create(node.name, objects[static_cast<size_t>(node.parent)]->transform(),
                                                          node.active);
            objects[i] = &o;
            o.layer(node.layer);
            o.tag(node.tag);
            placeLocally(o.transform(), node);
            size_t at = firstOf[i];
            components[at++] = &o.transform();
            for (const auto& tc : node.components) {
                std::unique_ptr<Component> c = tc.kind->createComponent();
                // Switched off before attach(), so that the component is never attached in the
                // enabled state.
                if (!tc.enabled) c->enabled(false);
                components[at++] = &o.attach(std::move(c), tc.kind->hookMask);
            }
        }
        // Replaces the placing that the root got from its node, so it has to follow the loop.
        // Position and rotation are given together or not at all, which is why only one pointer is
        // tested.
        if (position) root.transform().setPositionAndRotation(*position, *rotation);

        CopyReferences refs(tree_, objects, components, firstOf);
        DecodeContext context("template " + name());
        context.objects = &refs;
        // A captured template can hold identity references to objects outside its tree.
        context.allowIdentity = true;
        context.quiet = true;
        for (size_t i = 0; i < n; ++i)
            for (size_t k = 0; k < tree_.nodes[i].components.size(); ++k) {
                const TemplateComponent& tc = tree_.nodes[i].components[k];
                // The added 1 steps over the transform at the start of the node's run.
                decodeFields(tc.kind->description(), dynamic_cast<void*>(components[firstOf[i] + k + 1]), tc.fields,
                             context);
            }
    } catch (...) {
        World::current().destroyNow(root);
        throw;
    }

    World& world = World::current();
    // Waits until the fields of all components are decoded, so a hook can follow references to
    // other parts of the copy. The run starts one past firstOf[i], which leaves out the transform.
    for (size_t i = 0; i < n; ++i)
        for (size_t k = firstOf[i] + 1; k < firstOf[i + 1]; ++k) {
            Component* c = components[k];
            world.guarded("onAfterLoad", [&] { c->onAfterLoad(); });
        }
    // The caller's choice goes before the template's root flag.
    root.setActive(active.value_or(tree_.nodes[0].active));
    return root;
}

// Copies by way of a template that lives only for this call. References within the original's tree
// lead to the matching parts of the copy, and those to objects outside keep their targets.
SceneObject& instantiate(const SceneObject& original, Transform* parent, std::optional<bool> active) {
    auto copy = ObjectTemplate::capture(original);
    return copy->instantiate(parent, active.value_or(original.activeSelf()));
}

}  // namespace engine

ENGINE_KIND_NAMED(engine::ObjectTemplate, "ObjectTemplate");
