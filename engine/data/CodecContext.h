#pragma once
// State carried through one encode or decode run: where we are inside the document (for
// error messages), how references to engine objects are written, and who resolves them.
//
// References to engine objects are written as:
//   null                          absent
//   "Sword"                       an asset, by its id (see Asset::id)
//   {"$object": "Body/Muzzle"}    an object inside the template being built, by path from
//       (+ "$component": "Kind")  the template root ("" is the root); without $component the
//                                 field's type picks the object, its transform or the first
//                                 component of that type
//   {"$node": 3, "$component": 1} the same by pre-order node index and component index
//                                 (what templates captured from live objects use)
//   {"$ref": [index, generation]} an object by identity (copies in memory only, never files)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"

namespace engine {

class Object;
class Description;
class JsonWriter;
template <class T> class FieldList;

// Object keys keep their insertion order, so records are written in declared field order.
using Json = nlohmann::ordered_json;

// What a value is, for code that handles values generically (text binding, member bindings).
enum class ValueKind {
    Bool,
    Integer,
    Float,
    String,
    Enum,
    DateTime,
    TimeSpan,
    Vector,      // Vector2, Vector3, Vector4
    Quaternion,
    Color,
    Rect,
    Curve,
    Gradient,
    List,        // std::vector, std::array
    Map,
    Optional,
    Record,      // a described type held by value
    Polymorphic, // std::unique_ptr / std::shared_ptr to a described type
    Reference,   // Ref<T> or T* to an engine object
};

// Looks assets up by id while decoding; the asset database installs itself as the current one.
class AssetIndex {
public:
    virtual ~AssetIndex() = default;
    virtual Object* findAsset(std::string_view id) const = 0;

    static const AssetIndex* current();
    static void install(const AssetIndex* index);
    // Clears the slot only when it still holds this index.
    static void uninstall(const AssetIndex* index);
};

// Maps objects of a template (or of a tree being copied) to their in-template reference and back.
class ObjectReferenceMap {
public:
    virtual ~ObjectReferenceMap() = default;
    // The in-template form of a reference to `target`, or nullopt when it lies outside.
    virtual std::optional<Json> encode(const Object& target) const = 0;
    // Resolves {"$object": ...} or {"$node": ...}; `wanted` is the field's target type.
    virtual Object* decode(const Json& reference, const std::type_info& wanted, class DecodeContext& context) const = 0;
};

enum class JsonMode {
    Save,  // files and the save store: assets by id, other engine objects as null
    Copy,  // deep copies in memory: every engine object by identity
};

class EncodeContext {
public:
    explicit EncodeContext(JsonMode jsonMode = JsonMode::Save) : mode(jsonMode) {}
    JsonMode mode;
    const ObjectReferenceMap* objects = nullptr;
};

class DecodeContext {
public:
    explicit DecodeContext(std::string file = {}) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }

    // No log lines for unknown fields (a first pass over content that is read twice).
    bool quiet = false;
    // Asset ids that resolve to nothing read as absent instead of failing.
    bool lenientReferences = false;
    // {"$ref": ...} identity references are accepted (in-memory copies only).
    bool allowIdentity = false;
    const ObjectReferenceMap* objects = nullptr;
    const AssetIndex* assets = nullptr;  // null: AssetIndex::current()
    // Salvaging (saves): a field, list element or map entry that does not read is noted in
    // `problems` and skipped (a field keeps the value it had), so one bad field does not
    // lose the rest of the record.
    bool salvage = false;
    std::vector<DataError> problems;
    void salvaged(const DataError& e) { problems.push_back(e); }

    // Values nested deeper than this are an error, not a stack overflow.
    static constexpr size_t MaxDepth = 200;

    // Path inside the document, for messages.
    void push(std::string_view key) {
        checkDepth();
        path_.push_back(Segment{key, -1});
    }
    void push(int index) {
        checkDepth();
        path_.push_back(Segment{{}, index});
    }
    void pop() { path_.pop_back(); }
    // A JSON pointer such as "/items/3/level"; "/" for the document itself.
    std::string path() const;

    [[noreturn]] void fail(std::string_view expected, const Json& found) const;
    [[noreturn]] void failWith(std::string message) const;
    void unknownField(std::string_view name) const;

    Object* findAsset(std::string_view id) const;

private:
    void checkDepth() const {
        if (path_.size() >= MaxDepth) failWith("nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
    struct Segment {
        std::string_view key;
        int index;
    };
    std::string file_;
    std::vector<Segment> path_;
};

// Pushes one path segment for the length of a scope.
class PathScope {
public:
    PathScope(DecodeContext& context, std::string_view key) : context_(context) { context_.push(key); }
    PathScope(DecodeContext& context, int index) : context_(context) { context_.push(index); }
    ~PathScope() { context_.pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    DecodeContext& context_;
};

// "integer", "text", "list"... for messages about what a JSON value is.
std::string describeJson(const Json& value);
// A readable name of a C++ type: its kind name when registered, else the demangled name.
std::string typeName(std::type_index type);

// The field list of a described type (see Fields.h), built once on first use.
template <class T>
const Description& descriptionOf();

// Field-by-field coding of any described object through its description.
Json encodeFields(const Description& description, const void* object, EncodeContext& context);
void writeFields(const Description& description, const void* object, JsonWriter& out, EncodeContext& context);
void decodeFields(const Description& description, void* object, const Json& value, DecodeContext& context);

}  // namespace engine

namespace engine {

// A described type lists its fields in a static member
//     static void describe(engine::FieldList<T>& f);
// (a base's describe serves a derived type that declares none), or, for a type that cannot
// be changed, in a specialisation of Describe<T> with the same static member.
template <class T>
struct Describe {
    static constexpr bool none = true;
};

namespace detail {
// The type whose describe() a type uses (its own, or a base's); wrapped, since a base may
// be abstract.
template <class B>
std::type_identity<B> describedBaseOf(void (*)(FieldList<B>&));
}  // namespace detail

template <class T>
concept Described = (!requires { Describe<T>::none; }) || requires { detail::describedBaseOf(&T::describe); };

}  // namespace engine
