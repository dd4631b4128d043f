/*
 * Converts numbers, dates, references, polymorphic objects, curves and gradients between their
 * in-memory form and JSON. Encoding has two routes, one building a Json tree and one sending text
 * straight to a JsonWriter, and a change to one has to be made in the other or their output drifts
 * apart. Decoding works from a tree only: it enters a PathScope for a key or index before reading
 * what lies under it, and reports an unusable value through the DecodeContext, whose fail calls do
 * not return. Curves, gradients and float groups read from objects are filled in place, so a
 * member absent from the JSON keeps the value it had.
 */
#include "engine/data/ValueCodec.h"

#include <cmath>
#include <cstdlib>

#include "engine/assets/Asset.h"
#include "engine/core/Format.h"
#include "engine/data/DataError.h"
#include "engine/data/Fields.h"

namespace engine {

namespace detail {
// Both add fields to an object already begun, which lets the polymorphic functions below put
// "$type" in first.
void encodeFieldsInto(Json& out, const Description& description, const void* object, EncodeContext& context);
void writeFieldsInto(JsonWriter& out, const Description& description, const void* object, EncodeContext& context);
}

namespace detail {

// ---------------------------------------------------------------- numbers

namespace {

// JSON has no literal for these values, so they become strings that decodeNumber reads back.
Json nonFinite(double v) {
    if (std::isnan(v)) return Json("NaN");
    return Json(v > 0 ? "Infinity" : "-Infinity");
}

// The same three words as nonFinite, for the text route; the spellings must match there and in
// decodeNumber.
const char* nonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

// The shortest digits of the float, read back as a double, print as those digits.
double widen(float value) {
    // A direct cast of 0.1f gives 0.10000000149011612. Its shortest float text is "0.1", and
    // reading that as a double gives a value that prints as 0.1 again. The cast stays as the
    // result if formatting fails.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(buffer, end, widened);
    return widened;
}

// Integral values are written as integers ("3", not "3.0").
bool integral(double value) {
    // The limit lies just under 2^53 (about 9.007e15), so a whole number that passes is exact as a
    // long long. Negative zero is kept out because an integer would lose its sign. Thus 3.0 is
    // written as 3, while 1e20 and -0.0 stay doubles.
    return value == std::trunc(value) && std::fabs(value) < 9.0e15 && !(value == 0 && std::signbit(value));
}

}  // namespace

Json encodeFloat(float value) {
    if (!std::isfinite(value)) return nonFinite(value);
    return encodeDouble(widen(value));
}

Json encodeDouble(double value) {
    // Left as a double, a non-finite value would be written as null and could not be told apart on
    // reading.
    if (!std::isfinite(value)) return nonFinite(value);
    if (integral(value)) return Json(static_cast<long long>(value));
    return Json(value);
}

void writeFloat(float value, JsonWriter& out) {
    if (!std::isfinite(value)) return out.string(nonFiniteText(value));
    writeDouble(widen(value), out);
}

void writeDouble(double value, JsonWriter& out) {
    // Comes before number(), which would write null for these values.
    if (!std::isfinite(value)) return out.string(nonFiniteText(value));
    if (integral(value)) return out.integer(static_cast<long long>(value));
    out.number(value);
}

double decodeNumber(const Json& value, DecodeContext& context) {
    // Any JSON number type will do, but among strings only the three exact words pass: "1.5" in
    // quotes fails.
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN") return std::nan("");
        if (s == "Infinity") return HUGE_VAL;
        if (s == "-Infinity") return -HUGE_VAL;
    }
    context.fail("a number", value);
}

long long decodeSigned(const Json& value, long long min, long long max, DecodeContext& context) {
    // The unsigned test has to come first, since the library's is_number_integer is true for
    // unsigned values too, and one past the signed range would turn negative in the branch below.
    if (value.is_number_unsigned()) {
        auto v = value.get<unsigned long long>();
        if (v <= static_cast<unsigned long long>(max)) return static_cast<long long>(v);
    } else if (value.is_number_integer()) {
        auto v = value.get<long long>();
        if (v >= min && v <= max) return v;
    } else if (value.is_number_float()) {
        // max + 1 is a power of two, exact as a double; max itself may round up to it.
        const double d = value.get<double>();
        // For a max of 2147483647 this is 1073741824 * 2.0 = 2147483648. Halving first matters for
        // the largest long long, where max + 1 would overflow. The test below then takes 3.0 but
        // refuses 2.5 and NaN.
        const double above = static_cast<double>(max / 2 + 1) * 2.0;
        if (d == std::trunc(d) && d >= static_cast<double>(min) && d < above) return static_cast<long long>(d);
    }
    context.fail("an integer from " + std::to_string(min) + " to " + std::to_string(max), value);
}

unsigned long long decodeUnsigned(const Json& value, unsigned long long max, DecodeContext& context) {
    if (value.is_number_unsigned()) {
        auto v = value.get<unsigned long long>();
        if (v <= max) return v;
    } else if (value.is_number_integer()) {
        auto v = value.get<long long>();
        // The sign is tested before the cast, which would turn -1 into the largest unsigned value.
        if (v >= 0 && static_cast<unsigned long long>(v) <= max) return static_cast<unsigned long long>(v);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // For a max of 255 this is 128 * 2.0 = 256. For the largest 64-bit max it is 2^64, where
        // max + 1 in integers would wrap to 0.
        const double above = static_cast<double>(max / 2 + 1) * 2.0;
        if (d == std::trunc(d) && d >= 0 && d < above) return static_cast<unsigned long long>(d);
    }
    context.fail("an integer from 0 to " + std::to_string(max), value);
}

namespace {
std::string withInvariantPoint(std::string_view text) {
    const std::string& sep = NumberCulture::current().decimalSeparator;
    std::string s(text);
    // An empty separator must leave here: find would match it at every position and the loop below
    // would insert points without end.
    if (sep.empty() || sep == ".") return s;
    // The search resumes one byte on because the replacement is one byte long, whatever the
    // separator's length. With a separator of "," the text "3,5" becomes "3.5".
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, at + 1)) s.replace(at, sep.size(), ".");
    return s;
}
}  // namespace

double numberFromText(std::string_view text) {
    auto v = parseDouble(withInvariantPoint(text));
    if (!v) throw FormatError("\"" + std::string(text) + "\" is not a number");
    return *v;
}

long long signedFromText(std::string_view text, long long min, long long max) {
    auto v = parseLong(text);
    if (!v) throw FormatError("\"" + std::string(text) + "\" is not an integer");
    // Reported apart from the failure above, so the message tells text that is no integer from one
    // that does not fit the field.
    if (*v < min || *v > max) throw FormatError("\"" + std::string(text) + "\" is out of range");
    return *v;
}

unsigned long long unsignedFromText(std::string_view text, unsigned long long max) {
    auto v = parseLong(text);
    if (!v) throw FormatError("\"" + std::string(text) + "\" is not an integer");
    // The negative test short-circuits the cast, which would make -1 a huge number and misjudge it
    // against max.
    if (*v < 0 || static_cast<unsigned long long>(*v) > max)
        throw FormatError("\"" + std::string(text) + "\" is out of range");
    return static_cast<unsigned long long>(*v);
}

bool boolFromText(std::string_view text) {
    auto v = parseBool(text);
    if (!v) throw FormatError("\"" + std::string(text) + "\" is not true or false");
    return *v;
}

// ---------------------------------------------------------------- dates and durations

std::string dateTimeText(const DateTime& value) {
    std::string s = value.toIsoString();
    // The mark keeps local times apart from others on reading; dateTimeFromText takes it off
    // before parsing.
    if (value.kind() == DateTimeKind::Local) s += 'L';
    return s;
}

std::optional<DateTime> dateTimeFromText(std::string_view text) {
    bool local = !text.empty() && text.back() == 'L';
    if (local) text.remove_suffix(1);
    auto v = DateTime::parseIso(text);
    if (!v) return std::nullopt;
    // The parsed ticks are kept as they are and only the kind is set, so the clock time written is
    // the clock time read, with no time zone shift.
    if (local) return DateTime(v->ticks(), DateTimeKind::Local);
    return v;
}

std::optional<TimeSpan> timeSpanFromText(std::string_view text) {
    size_t i = 0;
    // Reads at most maxDigits digits from i and leaves further ones in place, where the next
    // separator or end test refuses them. It fails when fewer than minDigits were found.
    auto number = [&](long long& out, size_t minDigits, size_t maxDigits) {
        size_t start = i;
        out = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < maxDigits) out = out * 10 + (text[i++] - '0');
        return i - start >= minDigits;
    };
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    long long days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // This first number may be days or hours; only a following '.' tells. In "1.02:03:04" it reads
    // 1 as hours, then moves it to days and reads 2 as the hours. Eight digits are allowed for the
    // sake of days.
    if (!number(hours, 1, 8)) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        ++i;
        days = hours;
        if (!number(hours, 1, 2)) return std::nullopt;
    }
    if (i >= text.size() || text[i] != ':') return std::nullopt;
    ++i;
    if (!number(minutes, 2, 2)) return std::nullopt;
    if (i < text.size() && text[i] == ':') {
        ++i;
        if (!number(seconds, 2, 2)) return std::nullopt;
        if (i < text.size() && text[i] == '.') {
            ++i;
            size_t start = i;
            if (!number(fraction, 1, 7)) return std::nullopt;
            // Scales the fraction to seven digits, the unit of a tick: ".5" gives 5 with one digit
            // read, and six multiplications make it 5000000, half a second.
            for (size_t d = i - start; d < 7; ++d) fraction *= 10;
        }
    }
    // The whole text must be used up, so trailing characters fail. Hours stop at 23 even without a
    // day part: "25:00" is refused, and the same span is written "1.01:00".
    if (i != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    const long long ticks = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * TimeSpan::ticksPerSecond + fraction;
    // The sign covers the whole span, days and fraction included. "-1.02:03:04" adds up to 93784
    // seconds before it is negated.
    return TimeSpan(negative ? -ticks : ticks);
}

// ---------------------------------------------------------------- maths values

void decodeFloats(const Json& value, std::initializer_list<FloatMember> members, const char* expected,
                  DecodeContext& context) {
    // The array form goes by position, in the order of the caller's member list, and needs exactly
    // as many items as there are members. The object form goes by name and may leave members out.
    if (value.is_array()) {
        if (value.size() != members.size()) context.fail(expected, value);
        size_t i = 0;
        for (const auto& m : members) {
            // The scope takes the index before the next statement advances i, so an error names
            // the item being read.
            PathScope at(context, static_cast<int>(i));
            *m.value = static_cast<float>(decodeNumber(value[i++], context));
        }
        return;
    }
    if (!value.is_object()) context.fail(expected, value);
    for (const auto& [key, item] : value.items()) {
        const FloatMember* found = nullptr;
        for (const auto& m : members)
            if (key == m.name) found = &m;
        // An unknown name is handed to the context and then skipped, so where the context lets it
        // pass the remaining members are still read.
        if (!found) {
            context.unknownField(key);
            continue;
        }
        PathScope at(context, found->name);
        *found->value = static_cast<float>(decodeNumber(item, context));
    }
}

bool colorFromHex(std::string_view text, Color& out) {
    // Takes "#" with six digits, or eight when alpha is given; other lengths fail here, which
    // keeps the two-digit reads below within the text.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    auto hex = [&](size_t at, float& channel) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 2, v, 16);
        // from_chars stops at the first character that is no hex digit and still succeeds, so "1g"
        // would pass as 1 without the test of end.
        if (ec != std::errc() || end != text.data() + at + 2) return false;
        // Maps 0 to 255 onto 0 to 1: "80" is 128, which gives about 0.502.
        channel = static_cast<float>(v) / 255.0f;
        return true;
    };
    // Works on a copy so that a bad digit later in the text leaves the caller's colour untouched.
    // Alpha is 1 unless the text has its own digits for it.
    Color c = out;
    c.a = 1.0f;
    if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
    if (text.size() == 9 && !hex(7, c.a)) return false;
    out = c;
    return true;
}

// ---------------------------------------------------------------- references

Json encodeReference(const Object* target, EncodeContext& context) {
    if (!target) return Json(nullptr);
    // The template's resolver is asked first, ahead of identity and asset ids; an empty answer
    // means it has no form for this target, and the choices below apply.
    if (context.objects)
        if (auto inside = context.objects->encode(*target)) return *inside;
    if (context.mode == JsonMode::Copy) {
        // Index and generation name a live object of this run, and decodeReference looks it up
        // again by the pair. That makes the form fit for copies in memory only.
        const ObjectId id = target->objectId();
        return Json{{"$ref", Json::array({id.index, id.generation})}};
    }
    if (auto* asset = dynamic_cast<const Asset*>(target)) return Json(asset->id());
    return Json(nullptr);  // scene objects do not outlive the run
}

void writeReference(const Object* target, JsonWriter& out, EncodeContext& context) {
    if (!target) return out.null();
    // Template and copy references take the tree route, so their form is defined in
    // encodeReference alone. Without either, only an asset id or null is left, and both can be
    // written directly.
    if (context.objects || context.mode == JsonMode::Copy) return out.json(encodeReference(target, context));
    if (auto* asset = dynamic_cast<const Asset*>(target)) return out.string(asset->id());
    out.null();
}

Object* decodeReference(const Json& value, const std::type_info& wanted, DecodeContext& context) {
    if (value.is_null()) return nullptr;
    if (value.is_string()) {
        const auto& id = value.get_ref<const std::string&>();
        // An empty id reads as no reference and so is never looked up or reported as absent.
        if (id.empty()) return nullptr;
        Object* found = context.findAsset(id);
        // With lenientReferences an unknown id turns into a null reference; otherwise it stops the
        // decoding.
        if (!found && !context.lenientReferences) context.failWith("no asset with the id \"" + id + "\"");
        return found;
    }
    if (value.is_object()) {
        if (auto it = value.find("$ref"); it != value.end()) {
            if (!context.allowIdentity) context.failWith("identity references exist only in memory");
            // Size and types are checked before the two reads, so a negative number, a fraction or
            // a shorter list is reported at this value.
            if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_unsigned() || !(*it)[1].is_number_unsigned())
                context.fail("[index, generation]", *it);
            // The target may have been destroyed since the reference was written, so the object is
            // looked up by its pair and not taken from a stored address.
            return Object::find(ObjectId{(*it)[0].get<uint32_t>(), (*it)[1].get<uint32_t>()});
        }
        if (value.contains("$object") || value.contains("$node")) {
            // "$object" and "$node" have meaning only to a template's resolver, which also
            // receives the wanted type.
            if (!context.objects) context.failWith("references to template objects are only read inside a template");
            return context.objects->decode(value, wanted, context);
        }
    }
    context.fail("an asset id, null or an object reference", value);
}

// ---------------------------------------------------------------- polymorphic values

Json encodePolymorphic(const void* mostDerived, const std::type_info& dynamicType, const std::type_info& base,
                       EncodeContext& context) {
    // The lookup uses the object's dynamic type, so a derived value held through its base is
    // written with its own fields and name.
    const KindInfo* kind = Kinds::find(std::type_index(dynamicType));
    if (!kind)
        throw Error("the kind of a " + typeName(dynamicType) + " held as " + typeName(base) +
                    " is not registered (ENGINE_KIND)");
    Json out = Json::object();
    out["$type"] = kind->name;
    encodeFieldsInto(out, kind->description(), mostDerived, context);
    return out;
}

void writePolymorphic(const void* mostDerived, const std::type_info& dynamicType, const std::type_info& base,
                      JsonWriter& out, EncodeContext& context) {
    // The kind is checked before the object is opened, so an unregistered type throws without
    // leaving a half-written object in the text.
    const KindInfo* kind = Kinds::find(std::type_index(dynamicType));
    if (!kind)
        throw Error("the kind of a " + typeName(dynamicType) + " held as " + typeName(base) +
                    " is not registered (ENGINE_KIND)");
    out.beginObject();
    out.key("$type");
    out.string(kind->name);
    writeFieldsInto(out, kind->description(), mostDerived, context);
    out.endObject();
}

NewObject decodePolymorphic(const Json& value, const std::type_info& base, bool polymorphic, const KindInfo* fallback,
                            DecodeContext& context) {
    if (!value.is_object()) context.fail("an object", value);
    // The fallback serves only when "$type" is absent; a name in the data replaces it.
    const KindInfo* kind = fallback;
    if (auto it = value.find("$type"); it != value.end()) {
        PathScope at(context, "$type");
        if (!it->is_string()) context.fail("a kind name", *it);
        const auto& name = it->get_ref<const std::string&>();
        kind = Kinds::find(name);
        if (!kind) context.failWith("unknown kind \"" + name + "\"");
        // Components and assets have their own creation functions and leave create and destroy
        // null, so they cannot be made here.
        if (kind->category != KindCategory::Plain)
            context.failWith("the kind \"" + name + "\" is an engine object, not a value");
        // A kind must be the base itself, or derive from it where the field is polymorphic. A
        // non-polymorphic field refuses a derived kind even if it is registered.
        const bool fits = kind->type == std::type_index(base) ||
                          (polymorphic && kind->description().derivesFrom(std::type_index(base)));
        if (!fits) context.failWith("the kind \"" + name + "\" is not a " + typeName(base));
        // create is null for abstract types and also for those without a default constructor.
        if (!kind->create) context.failWith("the kind \"" + name + "\" cannot be created (it is abstract)");
    } else if (!kind) {
        context.failWith(typeName(base) + " needs \"$type\" naming its kind");
    }
    void* object = kind->create();
    // The base part may lie at another address than the whole object, so the pointer is converted
    // through the description and not merely reused.
    void* asBase = kind->description().upcast(object, std::type_index(base));
    // A fallback whose description does not lead to the base is used at its own address.
    if (!asBase && fallback == kind) asBase = object;
    try {
        decodeFields(kind->description(), object, value, context);
    } catch (...) {
        // Until the return below this function is the sole owner of the raw object, so a failure
        // while reading its fields has to delete it here.
        kind->destroy(object);
        throw;
    }
    // Both addresses are handed on: asBase for use as the base type, object for destroy, which
    // casts back to the concrete type and so needs the original pointer.
    return NewObject{asBase, object, kind->destroy};
}

}  // namespace detail

// ---------------------------------------------------------------- curves and gradients

namespace {
// One member of an object written by hand: its name, then its value.
template <class T>
void writeMember(JsonWriter& out, const char* name, const T& value, EncodeContext& context) {
    // The codec follows from the value's static type: a float, a colour and a wrap mode each get
    // their own form from the same call.
    out.key(name);
    detail::writeValue<T>(value, out, context);
}
}  // namespace

void ValueCodec<Bounds>::decode(const Json& j, Bounds& v, DecodeContext& c) {
    if (!j.is_object()) c.fail("a box of centre and extents", j);
    for (const auto& [key, item] : j.items()) {
        // Filtered before the scope opens, so below this point a key that is not "center" can only
        // be "extents".
        if (key != "center" && key != "extents") {
            c.unknownField(key);
            continue;
        }
        PathScope at(c, key);
        ValueCodec<Vector3>::decode(item, key == "center" ? v.center : v.extents, c);
    }
}

Json ValueCodec<AnimationCurve>::encode(const AnimationCurve& v, EncodeContext& c) {
    Json keys = Json::array();
    // A braced list whose items are all pairs starting with a string becomes an object in the
    // library, not an array. Members keep this order, so write below must list them alike.
    for (const auto& k : v.keys)
        keys.push_back(Json{{"time", detail::encodeFloat(k.time)},
                            {"value", detail::encodeFloat(k.value)},
                            {"inTangent", detail::encodeFloat(k.inTangent)},
                            {"outTangent", detail::encodeFloat(k.outTangent)}});
    return Json{{"keys", std::move(keys)},
                {"preWrapMode", ValueCodec<WrapMode>::encode(v.preWrapMode, c)},
                {"postWrapMode", ValueCodec<WrapMode>::encode(v.postWrapMode, c)}};
}

void ValueCodec<AnimationCurve>::write(const AnimationCurve& v, JsonWriter& out, EncodeContext& c) {
    out.beginObject();
    out.key("keys");
    out.beginArray();
    // The member names and order repeat those in encode; both have to change together.
    for (const auto& k : v.keys)
        detail::writeFloats(out, {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    out.endArray();
    writeMember(out, "preWrapMode", v.preWrapMode, c);
    writeMember(out, "postWrapMode", v.postWrapMode, c);
    out.endObject();
}

void ValueCodec<AnimationCurve>::decode(const Json& j, AnimationCurve& v, DecodeContext& c) {
    if (!j.is_object()) c.fail("a curve", j);
    for (const auto& [key, item] : j.items()) {
        if (key != "keys" && key != "preWrapMode" && key != "postWrapMode") {
            c.unknownField(key);
            continue;
        }
        PathScope at(c, key);
        if (key == "keys") {
            if (!item.is_array()) c.fail("a list of keys", item);
            // The list read replaces the old keys instead of adding to them. A curve without
            // "keys" never gets here and keeps those it has.
            v.keys.clear();
            for (size_t i = 0; i < item.size(); ++i) {
                PathScope each(c, static_cast<int>(i));
                Keyframe k;
                // A key may be an object or a list of four in this order: [0, 1, 0, 0] is time 0,
                // value 1 and two flat tangents. Members left out of an object keep the Keyframe
                // defaults.
                detail::decodeFloats(item[i],
                                     {{"time", &k.time}, {"value", &k.value}, {"inTangent", &k.inTangent},
                                      {"outTangent", &k.outTangent}},
                                     "a key", c);
                v.keys.push_back(k);
            }
            // Hand-written data may list keys in any order, so they are sorted once after the last
            // is read.
            v.sortKeys();
        } else if (key == "preWrapMode") {
            ValueCodec<WrapMode>::decode(item, v.preWrapMode, c);
        } else {
            ValueCodec<WrapMode>::decode(item, v.postWrapMode, c);
        }
    }
}

Json ValueCodec<Gradient>::encode(const Gradient& v, EncodeContext& c) {
    Json colors = Json::array();
    for (const auto& k : v.colorKeys)
        colors.push_back(Json{{"color", ValueCodec<Color>::encode(k.color, c)}, {"time", detail::encodeFloat(k.time)}});
    Json alphas = Json::array();
    for (const auto& k : v.alphaKeys)
        alphas.push_back(Json{{"alpha", detail::encodeFloat(k.alpha)}, {"time", detail::encodeFloat(k.time)}});
    return Json{{"colorKeys", std::move(colors)},
                {"alphaKeys", std::move(alphas)},
                {"mode", ValueCodec<GradientMode>::encode(v.mode, c)}};
}

void ValueCodec<Gradient>::write(const Gradient& v, JsonWriter& out, EncodeContext& c) {
    out.beginObject();
    out.key("colorKeys");
    out.beginArray();
    for (const auto& k : v.colorKeys) {
        out.beginObject();
        // A colour is not a single float, so this key is written member by member, while alpha
        // keys below can use writeFloats.
        writeMember(out, "color", k.color, c);
        writeMember(out, "time", k.time, c);
        out.endObject();
    }
    out.endArray();
    out.key("alphaKeys");
    out.beginArray();
    for (const auto& k : v.alphaKeys) detail::writeFloats(out, {{"alpha", k.alpha}, {"time", k.time}});
    out.endArray();
    writeMember(out, "mode", v.mode, c);
    out.endObject();
}

void ValueCodec<Gradient>::decode(const Json& j, Gradient& v, DecodeContext& c) {
    if (!j.is_object()) c.fail("a gradient", j);
    for (const auto& [key, item] : j.items()) {
        if (key != "colorKeys" && key != "alphaKeys" && key != "mode") {
            c.unknownField(key);
            continue;
        }
        PathScope at(c, key);
        if (key == "colorKeys") {
            if (!item.is_array()) c.fail("a list of colour keys", item);
            // As with curves, the list replaces the keys held; they stay in the order given.
            v.colorKeys.clear();
            for (size_t i = 0; i < item.size(); ++i) {
                PathScope each(c, static_cast<int>(i));
                // A colour key is read as an object only, since it mixes a colour with a number;
                // decodeFloats handles float members alone.
                if (!item[i].is_object()) c.fail("a colour key", item[i]);
                GradientColorKey k;
                for (const auto& [field, value] : item[i].items()) {
                    if (field != "color" && field != "time") {
                        c.unknownField(field);
                        continue;
                    }
                    PathScope inner(c, field);
                    if (field == "color") ValueCodec<Color>::decode(value, k.color, c);
                    else k.time = static_cast<float>(detail::decodeNumber(value, c));
                }
                v.colorKeys.push_back(k);
            }
        } else if (key == "alphaKeys") {
            if (!item.is_array()) c.fail("a list of alpha keys", item);
            v.alphaKeys.clear();
            for (size_t i = 0; i < item.size(); ++i) {
                PathScope each(c, static_cast<int>(i));
                GradientAlphaKey k;
                // Both forms work here: [0.5, 1] sets alpha to 0.5 and time to 1, in the order of
                // this list.
                detail::decodeFloats(item[i], {{"alpha", &k.alpha}, {"time", &k.time}}, "an alpha key", c);
                v.alphaKeys.push_back(k);
            }
        } else {
            // Only "mode" is left, as other names were skipped at the top of the loop; a key added
            // there needs its own branch before this one.
            ValueCodec<GradientMode>::decode(item, v.mode, c);
        }
    }
}

}  // namespace engine
