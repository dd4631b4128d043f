/*
 * Reads placeholder looks and tones from content, checks the entries while decoding, and answers
 * lookups by id from one cache shared by the whole program. A lookup first goes through fresh(),
 * which rebuilds the cache when the current world has another asset database or changed() has
 * moved the generation on. An id without an entry still gets an answer: a look coloured from a
 * hash of the id, or a default tone. Code that alters loaded entries must call changed(), as the
 * cache does not watch them.
 */
#include "engine/render/PlaceholderArt.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/AssetDatabase.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/data/ValueCodec.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// An entry's own message, with its id once known, so the designer finds it by name too.
[[noreturn]] void failEntry(DecodeContext& c, const std::string& id, const std::string& what) {
    c.failWith(id.empty() ? what : what + " (entry \"" + id + "\")");
}

// Takes the id straight from the JSON, before the entry is decoded, so that a failure inside the
// entry can still name it. Gives an empty string when there is no usable id.
std::string idOf(const Json& entry) {
    if (!entry.is_object()) return {};
    auto it = entry.find("id");
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads a list of entries, checking each and that no id repeats within it.
template <class E, class Check>
void decodeEntries(const Json& j, std::vector<E>& out, DecodeContext& c, Check check) {
    if (!j.is_array()) c.fail("a list", j);
    // Entries are decoded into a separate list that replaces the output only at the end, so a
    // failure part way leaves the output as it was.
    std::vector<E> read(j.size());
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope at(c, static_cast<int>(i));
        const std::string id = idOf(j[i]);
        try {
            ValueCodec<E>::decode(j[i], read[i], c);
        } catch (const DataError& e) {
            // Without an id there is nothing to add, so the error passes on unchanged; otherwise
            // it keeps its file and path and gains the id.
            if (id.empty()) throw;
            throw DataError(e.file(), e.path(), e.detail() + " (entry \"" + id + "\")");
        }
        if (read[i].id.empty()) c.failWith("an entry needs an id");
        // The map keeps the first index of each id. If entries 0 and 2 share one, the failure
        // comes at entry 2 and names entry 0.
        if (auto [it, added] = seen.emplace(read[i].id, i); !added)
            failEntry(c, read[i].id, "the id is also used by entry " + std::to_string(it->second));
        check(read[i], c);
    }
    out = std::move(read);
}

template <class E>
Json encodeEntries(const std::vector<E>& v, EncodeContext& c) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(ValueCodec<E>::encode(e, c));
    return out;
}

}  // namespace

// The lists check their entries while they are read, so bad content stops the load.
template <>
struct ValueCodec<std::vector<PlaceholderLookEntry>> {
    // This specialisation has to be declared before anything makes the compiler instantiate the
    // general codec for the same list type.
    static constexpr ValueKind kind = ValueKind::List;
    static constexpr ValueKind elementKind = ValueKind::Record;
    static Json encode(const std::vector<PlaceholderLookEntry>& v, EncodeContext& c) { return encodeEntries(v, c); }
    static void decode(const Json& j, std::vector<PlaceholderLookEntry>& v, DecodeContext& c) {
        decodeEntries(j, v, c, [](const PlaceholderLookEntry& e, DecodeContext& at) {
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // scales.
            if (!(e.scale > 0.0f)) {
                PathScope p(at, "scale");
                failEntry(at, e.id, "the scale must be above 0");
            }
        });
    }
};

template <>
struct ValueCodec<std::vector<PlaceholderToneEntry>> {
    static constexpr ValueKind kind = ValueKind::List;
    static constexpr ValueKind elementKind = ValueKind::Record;
    static Json encode(const std::vector<PlaceholderToneEntry>& v, EncodeContext& c) { return encodeEntries(v, c); }
    static void decode(const Json& j, std::vector<PlaceholderToneEntry>& v, DecodeContext& c) {
        decodeEntries(j, v, c, [](const PlaceholderToneEntry& e, DecodeContext& at) {
            if (!(e.pitch > 0.0f)) {
                PathScope p(at, "pitch");
                failEntry(at, e.id, "the pitch must be above 0 Hz");
            }
            // Zero is allowed here, unlike for the pitch; NaN is refused.
            if (!(e.seconds >= 0.0f)) {
                PathScope p(at, "seconds");
                failEntry(at, e.id, "the length cannot be negative");
            }
        });
    }
};

namespace {

// Together with std::equal_to<>, the transparent hash lets find() take a string_view without
// building a std::string for each lookup.
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
using ById = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

// Starts at 1 while the cache starts at 0, so the first lookup rebuilds even when there is no
// database and both pointers are null.
uint64_t generation = 1;

// Nodes are never erased, so a look handed out by reference stays put; a rebuild rewrites
// the values in place.
struct Cache {
    const AssetDatabase* database = nullptr;
    uint64_t generation = 0;
    ById<PlaceholderLook> sprites;
    ById<PlaceholderLook> models;
    ById<PlaceholderTone> clips;
};

Cache& cache() {
    static Cache c;
    return c;
}

PlaceholderLook lookOf(const PlaceholderLookEntry& e) {
    PlaceholderLook look;
    look.color = e.color;
    look.shape = e.shape;
    look.label = e.label;
    look.scale = e.scale;
    look.described = true;
    return look;
}

void rebuild(Cache& c, const AssetDatabase* database) {
    // Known ids go back to their defaults first, so an id whose entry has gone does not keep its
    // old look.
    for (auto& [id, look] : c.sprites) look = PlaceholderArt::fallback(id);
    for (auto& [id, look] : c.models) look = PlaceholderArt::fallback(id);
    for (auto& [id, tone] : c.clips) tone = PlaceholderTone();
    if (database) {
        // Ids are checked for repeats only within one list, so when two assets describe the same
        // id, the one visited later wins.
        for (const PlaceholderArt* art : database->all<PlaceholderArt>()) {
            for (const auto& e : art->sprites) c.sprites[e.id] = lookOf(e);
            for (const auto& e : art->models) c.models[e.id] = lookOf(e);
            for (const auto& e : art->clips) c.clips[e.id] = PlaceholderTone{e.pitch, e.seconds, true};
        }
    }
    c.database = database;
    c.generation = generation;
}

Cache& fresh() {
    Cache& c = cache();
    const AssetDatabase* database = World::current().findSystem<AssetDatabase>();
    if (c.database != database || c.generation != generation) rebuild(c, database);
    return c;
}

const PlaceholderLook& lookIn(ById<PlaceholderLook>& looks, std::string_view id) {
    auto it = looks.find(id);
    // An unknown id is stored on its first lookup, because the caller gets a reference that needs
    // a lasting object behind it. Adding nodes to an unordered_map does not move the existing
    // ones.
    if (it == looks.end()) it = looks.emplace(std::string(id), PlaceholderArt::fallback(id)).first;
    return it->second;
}

}  // namespace

PlaceholderLook PlaceholderArt::fallback(std::string_view id) {
    // FNV-1a: the same id gets the same colour on every run.
    uint32_t h = 2166136261u;
    // The cast makes bytes above 127 hash alike whether char is signed or not on the platform.
    for (char c : id) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    PlaceholderLook look;
    // Each channel takes its own byte of the hash and maps it to 0.35..0.85, away from black and
    // white: byte 0 gives 0.35, 102 gives 0.55 and 255 gives 0.85.
    look.color = Color(0.35f + 0.5f * static_cast<float>(h & 0xff) / 255.0f,
                       0.35f + 0.5f * static_cast<float>((h >> 8) & 0xff) / 255.0f,
                       0.35f + 0.5f * static_cast<float>((h >> 16) & 0xff) / 255.0f);
    return look;
}

const PlaceholderLook& PlaceholderArt::sprite(std::string_view id) { return lookIn(fresh().sprites, id); }
const PlaceholderLook& PlaceholderArt::model(std::string_view id) { return lookIn(fresh().models, id); }

// Returns a value, so an unknown id needs no entry in the cache, unlike in lookIn.
PlaceholderTone PlaceholderArt::clip(std::string_view id) {
    const auto& clips = fresh().clips;
    auto it = clips.find(id);
    return it == clips.end() ? PlaceholderTone() : it->second;
}

// Only moves the counter. The rebuild waits for the next lookup, so several changes in a row cost
// one rebuild, and references handed out earlier show the old values until then.
void PlaceholderArt::changed() { ++generation; }

void PlaceholderLookEntry::describe(FieldList<PlaceholderLookEntry>& f) {
    // idOf reads this same key by hand, so the two must change together.
    f.field("id", &PlaceholderLookEntry::id);
    f.field("color", &PlaceholderLookEntry::color);
    f.field("shape", &PlaceholderLookEntry::shape);
    f.field("label", &PlaceholderLookEntry::label);
    f.field("scale", &PlaceholderLookEntry::scale);
}

void PlaceholderToneEntry::describe(FieldList<PlaceholderToneEntry>& f) {
    f.field("id", &PlaceholderToneEntry::id);
    f.field("pitch", &PlaceholderToneEntry::pitch);
    f.field("seconds", &PlaceholderToneEntry::seconds);
}

void PlaceholderArt::describe(FieldList<PlaceholderArt>& f) {
    f.field("sprites", &PlaceholderArt::sprites);
    f.field("models", &PlaceholderArt::models);
    f.field("clips", &PlaceholderArt::clips);
}

}  // namespace engine

ENGINE_KIND_NAMED(engine::PlaceholderArt, "PlaceholderArt");
