/*
 * Turns described objects into JSON and back by walking their field lists, and words the errors
 * met on the way. Encoding either builds a Json tree or streams to a JsonWriter, and both routes
 * skip fields that are not serialised. Decoding is driven by the keys in the document, and pushes
 * each field's name on the context's path while that field is read, so that a failure deeper down
 * can report where it happened. Asset lookups go through one process-wide index slot unless the
 * context brings its own index.
 */
#include "engine/data/CodecContext.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/Kinds.h"

namespace engine {
namespace {

// Returns a reference to the pointer itself, so callers can both read and replace the slot. It
// starts out null.
const AssetIndex*& installedIndex() {
    static const AssetIndex* index = nullptr;
    return index;
}

// JSON pointer escaping: "~" and "/" inside keys.
void appendEscaped(std::string& out, std::string_view key) {
    // A single pass over the original characters, so the "~" of an escape is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    for (char ch : key) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
}

}  // namespace

const AssetIndex* AssetIndex::current() { return installedIndex(); }
// Stores the bare pointer without taking ownership, so the index must be uninstalled before it is
// destroyed.
void AssetIndex::install(const AssetIndex* index) { installedIndex() = index; }
// If another index has been installed since, a late uninstall of the old one leaves the newer one
// in place.
void AssetIndex::uninstall(const AssetIndex* index) {
    if (installedIndex() == index) installedIndex() = nullptr;
}

std::string DecodeContext::path() const {
    if (path_.empty()) return "/";
    std::string out;
    for (const auto& s : path_) {
        out += '/';
        // Key segments carry index -1, so zero and up marks a list position.
        if (s.index >= 0) out += std::to_string(s.index);
        else appendEscaped(out, s.key);
    }
    return out;
}

void DecodeContext::fail(std::string_view expected, const Json& found) const {
    throw DataError(file_, path(), "expected " + std::string(expected) + ", found " + describeJson(found));
}

void DecodeContext::failWith(std::string message) const { throw DataError(file_, path(), std::move(message)); }

void DecodeContext::unknownField(std::string_view name) const {
    if (quiet) return;
    // The path names the enclosing object, because the unknown key has not been pushed; the
    // message adds the key itself.
    std::string where = file_.empty() ? std::string() : file_ + ": ";
    Log::warning(where + path() + ": unknown field \"" + std::string(name) + "\" ignored");
}

Object* DecodeContext::findAsset(std::string_view id) const {
    // One index is asked: an id not found in the context's own index is not looked up in the
    // current one.
    const AssetIndex* index = assets ? assets : AssetIndex::current();
    return index ? index->findAsset(id) : nullptr;
}

std::string describeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "the integer " + value.dump();
        case Json::value_t::number_float: return "the number " + value.dump();
        case Json::value_t::string: {
            std::string text = value.get<std::string>();
            // Texts of up to 40 bytes are shown whole; longer ones keep 37 bytes plus the dots,
            // again 40.
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            return "the text \"" + text + "\"";
        }
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unreadable value";
    }
}

std::string typeName(std::type_index type) {
    if (const KindInfo* k = Kinds::find(type)) return k->name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

namespace detail {
void encodeFieldsInto(Json& out, const Description& description, const void* object, EncodeContext& context) {
    // The output must already be a JSON object, or get_ref throws. Members already in it are kept,
    // unless a field has the same name and overwrites one.
    auto& members = out.get_ref<Json::object_t&>();
    members.reserve(members.size() + description.fields().size());
    for (const auto& f : description.fields())
        if (f->serialised()) out[f->name()] = f->encode(object, context);
}
void writeFieldsInto(JsonWriter& out, const Description& description, const void* object, EncodeContext& context) {
    // Writes members without the surrounding braces, so the caller must have an object open, as
    // writeFields does.
    for (const auto& f : description.fields())
        if (f->serialised()) {
            out.key(f->name());
            f->write(object, out, context);
        }
}
}  // namespace detail

Json encodeFields(const Description& description, const void* object, EncodeContext& context) {
    Json out = Json::object();
    detail::encodeFieldsInto(out, description, object, context);
    return out;
}

void writeFields(const Description& description, const void* object, JsonWriter& out, EncodeContext& context) {
    out.beginObject();
    detail::writeFieldsInto(out, description, object, context);
    out.endObject();
}

void decodeFields(const Description& description, void* object, const Json& value, DecodeContext& context) {
    // This throws even when salvaging; a salvaging caller further up can then skip the whole
    // value.
    if (!value.is_object()) context.fail("an object", value);
    // Fields the document does not mention are not touched and keep their current values.
    for (const auto& [key, item] : value.items()) {
        if (!key.empty() && key[0] == '$') continue;  // "$type", "$id", "$name" belong to the reader
        const FieldInfo* f = description.find(key);
        if (!f || !f->serialised()) {
            context.unknownField(key);
            continue;
        }
        // The scope pops its segment on an exception as well, so the path is right again for the
        // next key.
        PathScope at(context, f->name());
        if (!context.salvage) {
            f->decode(object, item, context);
            continue;
        }
        // Only DataError is absorbed; other exceptions still end the decode. If "level" fails in
        // an object that also has "gold", the problem is noted and "gold" is still read.
        try {
            f->decode(object, item, context);
        } catch (const DataError& e) {
            context.salvaged(e);
        }
    }
}

}  // namespace engine
