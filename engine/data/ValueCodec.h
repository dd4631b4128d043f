/*
 * Turns C++ values into JSON and back by picking, at compile time, the specialisation of one
 * template that fits the value's type. Composite codecs call the codec of their element type, so
 * nested types are handled by recursion. Writing has two routes that must agree on the form:
 * encode() builds a Json tree, write() streams text into a JsonWriter. Reading goes through
 * decode(), which fills an object the caller already has and reports trouble through the
 * DecodeContext; PathScope marks the position, and the salvage flag lets vectors and maps drop bad
 * items. Pointers split in two: ordinary objects are owned and written whole, while types derived
 * from Object are written as references.
 */
#pragma once
// How each value kind reads and writes JSON (and, for scalars, text). One ValueCodec<T> per
// kind; field descriptions (Fields.h) call them, so a described type never writes JSON by hand.
//
// JSON forms
//   bool                  true / false
//   integers              numbers (a float with an integral value is accepted)
//   float, double         numbers; NaN and infinities as "NaN", "Infinity", "-Infinity".
//                         A float is written with its shortest digits (0.1f as 0.1).
//   std::string           text (null reads as "")
//   enums                 their declared integer; a member name is accepted on reading
//   DateTime              "2024-03-09T07:05:00.0000000" (unspecified), "...Z" (UTC), "...L" (local)
//   TimeSpan              "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04.5000000"
//   Vector2/3/4           {"x":1,"y":2,"z":3} (an array [1,2,3] is accepted)
//   Quaternion            {"x":0,"y":0,"z":0,"w":1}
//   Color                 {"r":1,"g":0.5,"b":0,"a":1}; "#RRGGBB" or "#RRGGBBAA" accepted
//   Rect                  {"x":0,"y":0,"width":1,"height":1}
//   Bounds                {"center":{...},"extents":{...}} (extents: half the size)
//   AnimationCurve        {"keys":[{"time","value","inTangent","outTangent"}...],
//                          "preWrapMode":0,"postWrapMode":0}
//   Gradient              {"colorKeys":[{"color","time"}],"alphaKeys":[{"alpha","time"}],"mode":0}
//   vector, array         lists (an array takes at most its size; missing items keep their value)
//   map, unordered_map    objects; int and enum keys as decimal text ("3")
//   optional              null or the value
//   described records     objects, field by field under the declared names
//   unique_ptr/shared_ptr null or an object; a polymorphic base stores {"$type":"Kind",...}
//   Ref<T>, T*            see CodecContext.h
//   shared_ptr<T>, T an engine object (an asset shared by code and content): a reference,
//                         like Ref<T>; see the codec below for who owns what is read
// A missing field keeps the value it had (the constructor default); a value of the wrong
// type raises DataError naming the file, the path and the expected type.

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/data/CodecContext.h"
#include "engine/data/EnumNames.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/Kinds.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The codecs below share one shape: `kind`, encode(), write() and decode(), with fromText() added
// for scalars and fromTextList() for lists. Generic code finds the optional members with
// requires-expressions, so a changed signature is not reported as an error but silently treated as
// absent.
template <class T>
struct ValueCodec;  // a type without a codec fails to compile where it is used

// ---------------------------------------------------------------- shared helpers

namespace detail {

// Float and double are kept apart because widening changes the digits: 0.1f turned into a double
// is 0.10000000149011612, and those digits would end up in the file.
Json encodeFloat(float value);
Json encodeDouble(double value);
// The same forms written straight to text.
void writeFloat(float value, JsonWriter& out);
void writeDouble(double value, JsonWriter& out);
double decodeNumber(const Json& value, DecodeContext& context);
// The caller passes the limits of its own type, so the result can be cast down to that type
// without changing its value.
long long decodeSigned(const Json& value, long long min, long long max, DecodeContext& context);
unsigned long long decodeUnsigned(const Json& value, unsigned long long max, DecodeContext& context);
// Numbers from text: invariant digits, or the current culture's decimal separator.
double numberFromText(std::string_view text);
// The text functions have no context, so their errors know neither file nor path. mapKeyFromText()
// and the enum codec catch them as Error and raise one with a better message.
long long signedFromText(std::string_view text, long long min, long long max);
unsigned long long unsignedFromText(std::string_view text, unsigned long long max);
bool boolFromText(std::string_view text);

std::string dateTimeText(const DateTime& value);
// An empty result means the text did not parse. The caller words the failure itself: decode()
// reports it through the context with the path, fromText() throws FormatError.
std::optional<DateTime> dateTimeFromText(std::string_view text);
std::optional<TimeSpan> timeSpanFromText(std::string_view text);

// Pairs a JSON member name with the float it fills. The pointer lets decodeFloats() write straight
// into the target value, so that value must outlive the call.
struct FloatMember {
    const char* name;
    float* value;
};
// An object with these number members (others are unknown fields), or a list of exactly
// that many numbers.
void decodeFloats(const Json& value, std::initializer_list<FloatMember> members, const char* expected,
                  DecodeContext& context);
// Returns false when the text is not a colour, which leaves the error message to the caller.
bool colorFromHex(std::string_view text, Color& out);

Json encodeReference(const Object* target, EncodeContext& context);
void writeReference(const Object* target, JsonWriter& out, EncodeContext& context);
// The result is still a plain Object, or null for no reference. Callers pass it through
// referenceTarget() to get the field's own type, since it may be a scene object that only carries
// the wanted component.
Object* decodeReference(const Json& value, const std::type_info& wanted, DecodeContext& context);

// Polymorphic owned values: `mostDerived` is the object as its own (dynamic) type.
Json encodePolymorphic(const void* mostDerived, const std::type_info& dynamicType, const std::type_info& base,
                       EncodeContext& context);
// Has to produce the same form as encodePolymorphic(), because OwnedCodec uses one or the other
// depending on whether it writes a tree or text.
void writePolymorphic(const void* mostDerived, const std::type_info& dynamicType, const std::type_info& base,
                      JsonWriter& out, EncodeContext& context);
// A new object of the kind the JSON names (or of `base` itself when it names none and
// `fallback` is given), decoded and converted to a pointer to `base`. `destroy` deletes it
// through its own type when the caller must give up.
struct NewObject {
    // Address of the `base` part of the object, so a cast from void* to the base pointer is valid.
    // With multiple inheritance it can differ from mostDerived.
    void* asBase = nullptr;
    // Address of the whole object in its own type. This is the pointer to hand to destroy, not
    // asBase, because destroy casts it back from void* to that type.
    void* mostDerived = nullptr;
    void (*destroy)(void*) = nullptr;
};
// A non-polymorphic base takes only its own kind.
NewObject decodePolymorphic(const Json& value, const std::type_info& base, bool polymorphic, const KindInfo* fallback,
                            DecodeContext& context);

// Integers and enums become decimal text, so an enum member declared as 3 gives the key "3", not
// its name. mapKeyFromText() reverses this and must change together with it.
template <class K>
std::string mapKeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) return key;
    else if constexpr (std::is_enum_v<K>) return std::to_string(static_cast<long long>(key));
    else return std::to_string(key);
}

// Parses into the key's integer type, which for an enum is its underlying type. The conditional
// picks the trait first and takes ::type afterwards, because underlying_type must not be evaluated
// for a type that is not an enum.
template <class K>
K mapKeyFromText(const std::string& text, DecodeContext& context) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        // The limits of the key type go to the parser, so an int8_t key accepts at most 127 and
        // the cast back to K loses nothing.
        try {
            if constexpr (std::is_signed_v<I>)
                return static_cast<K>(signedFromText(text, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
            else
                return static_cast<K>(unsignedFromText(text, std::numeric_limits<I>::max()));
        } catch (const Error&) {
            // failWith() must not return: no return statement follows, and the caller expects a
            // key. Going through the context turns the bare text error into one that knows its
            // place in the file.
            context.failWith("the key \"" + text + "\" is not an integer");
        }
    }
}

// A value written straight to text: by its codec's write(), else through its Json form
// (kinds declared outside the engine's data layer may have only encode()).
template <class T>
void writeValue(const T& value, JsonWriter& out, EncodeContext& context) {
    // The check happens at compile time. Both routes give the same JSON, but the fallback builds a
    // temporary tree for this value.
    if constexpr (requires { ValueCodec<T>::write(value, out, context); }) ValueCodec<T>::write(value, out, context);
    else out.json(ValueCodec<T>::encode(value, context));
}

// Holds when the codec of E offers fromText(). It guards the fromTextList() functions, so a list
// of records simply has none instead of failing to compile.
template <class E>
concept ValueFromText = requires(std::string_view text, E& value) { ValueCodec<E>::fromText(text, value); };

}  // namespace detail

// ---------------------------------------------------------------- scalars

template <>
struct ValueCodec<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static Json encode(bool v, EncodeContext&) { return Json(v); }
    static void write(bool v, JsonWriter& out, EncodeContext&) { out.boolean(v); }
    static void decode(const Json& j, bool& out, DecodeContext& c) {
        // This check and the similar ones below rely on fail() not returning: the next line reads
        // the value as if the check had passed.
        if (!j.is_boolean()) c.fail("true or false", j);
        out = j.get<bool>();
    }
    static void fromText(std::string_view text, bool& out) { out = detail::boolFromText(text); }
};

// bool is an integral type too, so it is excluded here to keep it on its own codec, which accepts
// true and false rather than numbers.
template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
struct ValueCodec<T> {
    static constexpr ValueKind kind = ValueKind::Integer;
    static Json encode(T v, EncodeContext&) { return Json(v); }
    static void write(T v, JsonWriter& out, EncodeContext&) {
        // The writer has separate calls for signed and unsigned values, so a uint64_t above the
        // signed maximum is not turned into a negative number.
        if constexpr (std::is_signed_v<T>) out.integer(v);
        else out.unsignedInteger(v);
    }
    static void decode(const Json& j, T& out, DecodeContext& c) {
        // The range is checked on the wide type before narrowing. For a uint8_t the limit is 255,
        // so 300 is refused rather than wrapped to 44.
        if constexpr (std::is_signed_v<T>)
            out = static_cast<T>(detail::decodeSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), c));
        else
            out = static_cast<T>(detail::decodeUnsigned(j, std::numeric_limits<T>::max(), c));
    }
    static void fromText(std::string_view text, T& out) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<T>(detail::signedFromText(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        else
            out = static_cast<T>(detail::unsignedFromText(text, std::numeric_limits<T>::max()));
    }
};

template <std::floating_point T>
struct ValueCodec<T> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Json encode(T v, EncodeContext&) {
        if constexpr (std::is_same_v<T, float>) return detail::encodeFloat(v);
        else return detail::encodeDouble(static_cast<double>(v));
    }
    static void write(T v, JsonWriter& out, EncodeContext&) {
        if constexpr (std::is_same_v<T, float>) detail::writeFloat(v, out);
        else detail::writeDouble(static_cast<double>(v), out);
    }
    static void decode(const Json& j, T& out, DecodeContext& c) {
        // Read as a double for both widths, then narrowed. For a float, 1e39 is finite as a double
        // but above the float maximum of about 3.4e38, so the next check refuses it. NaN and the
        // infinities are not finite, skip that check and keep their meaning through the cast. For
        // a double the check cannot fire, since no finite double exceeds its own maximum.
        const double d = detail::decodeNumber(j, c);
        // A finite number past the type's range would turn into infinity.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            c.fail("a number within the range of " + std::string(std::is_same_v<T, float> ? "a float" : "a double"), j);
        out = static_cast<T>(d);
    }
    static void fromText(std::string_view text, T& out) { out = static_cast<T>(detail::numberFromText(text)); }
};

template <>
struct ValueCodec<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static Json encode(const std::string& v, EncodeContext&) { return Json(v); }
    static void write(const std::string& v, JsonWriter& out, EncodeContext&) { out.string(v); }
    static void decode(const Json& j, std::string& out, DecodeContext& c) {
        // Null empties the string rather than leaving the old text in place, unlike a field that
        // is absent altogether.
        if (j.is_null()) out.clear();
        else if (j.is_string()) out = j.get<std::string>();
        else c.fail("text", j);
    }
    static void fromText(std::string_view text, std::string& out) { out = std::string(text); }
};

// Writes the number and reads either the number or a member name. Files therefore survive a
// renamed member but not a renumbered one, whereas hand-written content that uses names behaves
// the other way round.
template <class E>
    requires std::is_enum_v<E>
struct ValueCodec<E> {
    using Int = std::underlying_type_t<E>;
    static constexpr ValueKind kind = ValueKind::Enum;
    static Json encode(E v, EncodeContext&) { return Json(static_cast<Int>(v)); }
    static void write(E v, JsonWriter& out, EncodeContext& c) { ValueCodec<Int>::write(static_cast<Int>(v), out, c); }
    static void decode(const Json& j, E& out, DecodeContext& c) {
        // Text is looked up as a member name only, so a quoted number such as "2" is not taken as
        // the value 2 here. fromText() differs, because plain text has no separate number type.
        if (j.is_string()) {
            auto v = enumFromName<E>(j.get<std::string>());
            if (!v) c.fail(std::string("a member of ") + typeName(typeid(E)), j);
            out = *v;
            return;
        }
        // Decoding through the underlying type's codec brings its range check along, so a number
        // that does not fit is refused before the cast to E.
        Int raw{};
        ValueCodec<Int>::decode(j, raw, c);
        // Only enums with registered names can be checked for membership. For the others, whatever
        // fits the underlying type is accepted.
        if constexpr (NamedEnum<E>) {
            // Zero is the value-initialised "not set yet" of every enum, so it always reads back.
            if (raw != Int{} && !enumName(static_cast<E>(raw))) c.fail(std::string("a member of ") + typeName(typeid(E)), j);
        }
        out = static_cast<E>(raw);
    }
    // The member name (case-sensitive), or a number in text form.
    static void fromText(std::string_view text, E& out) {
        // Names are tried first and numbers second. A number is taken as it stands, without the
        // membership check that decode() makes for named enums.
        if (auto v = enumFromName<E>(text)) {
            out = *v;
            return;
        }
        Int raw{};
        // A failed number here usually means a misspelt member, so the integer error is replaced
        // by one that names the enum.
        try {
            ValueCodec<Int>::fromText(text, raw);
        } catch (const Error&) {
            throw FormatError("\"" + std::string(text) + "\" is not a member of " + typeName(typeid(E)));
        }
        out = static_cast<E>(raw);
    }
};

template <>
struct ValueCodec<DateTime> {
    static constexpr ValueKind kind = ValueKind::DateTime;
    static Json encode(const DateTime& v, EncodeContext&) { return Json(detail::dateTimeText(v)); }
    static void write(const DateTime& v, JsonWriter& out, EncodeContext&) { out.string(detail::dateTimeText(v)); }
    static void decode(const Json& j, DateTime& out, DecodeContext& c) {
        // The type is checked before get_ref(), which must not be asked for a string when the
        // value holds something else. The second check catches text that is a string but no valid
        // date-time; `out` is assigned only after both.
        if (!j.is_string()) c.fail("a date-time text", j);
        auto v = detail::dateTimeFromText(j.get_ref<const std::string&>());
        if (!v) c.fail("a date-time text", j);
        out = *v;
    }
    static void fromText(std::string_view text, DateTime& out) {
        auto v = detail::dateTimeFromText(text);
        if (!v) throw FormatError("\"" + std::string(text) + "\" is not a date-time");
        out = *v;
    }
};

template <>
struct ValueCodec<TimeSpan> {
    static constexpr ValueKind kind = ValueKind::TimeSpan;
    // Relies on TimeSpan::toString() giving text that timeSpanFromText() can read back. A change
    // to the display format would change the file format with it.
    static Json encode(const TimeSpan& v, EncodeContext&) { return Json(v.toString()); }
    static void write(const TimeSpan& v, JsonWriter& out, EncodeContext&) { out.string(v.toString()); }
    static void decode(const Json& j, TimeSpan& out, DecodeContext& c) {
        if (!j.is_string()) c.fail("a time-span text", j);
        auto v = detail::timeSpanFromText(j.get_ref<const std::string&>());
        if (!v) c.fail("a time-span text", j);
        out = *v;
    }
    static void fromText(std::string_view text, TimeSpan& out) {
        auto v = detail::timeSpanFromText(text);
        if (!v) throw FormatError("\"" + std::string(text) + "\" is not a time span");
        out = *v;
    }
};

// ---------------------------------------------------------------- maths values

namespace detail {
// {"x":1,"y":2}: named float members in order.
inline void writeFloats(JsonWriter& out, std::initializer_list<std::pair<const char*, float>> members) {
    // Keys are streamed in the order of the list, so the caller's order is the order in the file.
    // Each name must match the one used in the same codec's encode() and decode().
    out.beginObject();
    for (const auto& [name, value] : members) {
        out.key(name);
        writeFloat(value, out);
    }
    out.endObject();
}
}  // namespace detail

template <>
struct ValueCodec<Vector2> {
    static constexpr ValueKind kind = ValueKind::Vector;
    static Json encode(const Vector2& v, EncodeContext&) {
        return Json{{"x", detail::encodeFloat(v.x)}, {"y", detail::encodeFloat(v.y)}};
    }
    static void write(const Vector2& v, JsonWriter& out, EncodeContext&) { detail::writeFloats(out, {{"x", v.x}, {"y", v.y}}); }
    static void decode(const Json& j, Vector2& v, DecodeContext& c) {
        // The names pair with pointers into `v`, so the floats are filled in place. The order
        // matters as well: in the list form [1,2] the first number goes to the first member named
        // here.
        detail::decodeFloats(j, {{"x", &v.x}, {"y", &v.y}}, "a 2D vector", c);
    }
};

template <>
struct ValueCodec<Vector3> {
    static constexpr ValueKind kind = ValueKind::Vector;
    static Json encode(const Vector3& v, EncodeContext&) {
        return Json{{"x", detail::encodeFloat(v.x)}, {"y", detail::encodeFloat(v.y)}, {"z", detail::encodeFloat(v.z)}};
    }
    static void write(const Vector3& v, JsonWriter& out, EncodeContext&) {
        detail::writeFloats(out, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    static void decode(const Json& j, Vector3& v, DecodeContext& c) {
        detail::decodeFloats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, "a 3D vector", c);
    }
};

template <>
struct ValueCodec<Vector4> {
    static constexpr ValueKind kind = ValueKind::Vector;
    static Json encode(const Vector4& v, EncodeContext&) {
        return Json{{"x", detail::encodeFloat(v.x)},
                    {"y", detail::encodeFloat(v.y)},
                    {"z", detail::encodeFloat(v.z)},
                    {"w", detail::encodeFloat(v.w)}};
    }
    static void write(const Vector4& v, JsonWriter& out, EncodeContext&) {
        detail::writeFloats(out, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    static void decode(const Json& j, Vector4& v, DecodeContext& c) {
        detail::decodeFloats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}, "a 4D vector", c);
    }
};

template <>
struct ValueCodec<Quaternion> {
    static constexpr ValueKind kind = ValueKind::Quaternion;
    static Json encode(const Quaternion& v, EncodeContext&) {
        return Json{{"x", detail::encodeFloat(v.x)},
                    {"y", detail::encodeFloat(v.y)},
                    {"z", detail::encodeFloat(v.z)},
                    {"w", detail::encodeFloat(v.w)}};
    }
    static void write(const Quaternion& v, JsonWriter& out, EncodeContext&) {
        detail::writeFloats(out, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    static void decode(const Json& j, Quaternion& v, DecodeContext& c) {
        // The values are stored as read, with no normalising, so a quaternion that is not of unit
        // length in the file stays that way.
        detail::decodeFloats(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}, "a quaternion", c);
    }
};

template <>
struct ValueCodec<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
    static Json encode(const Color& v, EncodeContext&) {
        return Json{{"r", detail::encodeFloat(v.r)},
                    {"g", detail::encodeFloat(v.g)},
                    {"b", detail::encodeFloat(v.b)},
                    {"a", detail::encodeFloat(v.a)}};
    }
    static void write(const Color& v, JsonWriter& out, EncodeContext&) {
        detail::writeFloats(out, {{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}});
    }
    static void decode(const Json& j, Color& v, DecodeContext& c) {
        // Text is handled first because decodeFloats() knows only the object and list forms. The
        // return keeps a parsed hex colour from falling through to it.
        if (j.is_string()) {
            if (!detail::colorFromHex(j.get_ref<const std::string&>(), v)) c.fail("a colour", j);
            return;
        }
        detail::decodeFloats(j, {{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}}, "a colour", c);
    }
};

template <>
struct ValueCodec<Rect> {
    static constexpr ValueKind kind = ValueKind::Rect;
    static Json encode(const Rect& v, EncodeContext&) {
        return Json{{"x", detail::encodeFloat(v.x)},
                    {"y", detail::encodeFloat(v.y)},
                    {"width", detail::encodeFloat(v.width)},
                    {"height", detail::encodeFloat(v.height)}};
    }
    static void write(const Rect& v, JsonWriter& out, EncodeContext&) {
        detail::writeFloats(out, {{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}});
    }
    static void decode(const Json& j, Rect& v, DecodeContext& c) {
        // The list form follows this order too: [0,0,4,2] is a rectangle at the origin, 4 wide and
        // 2 high, not a pair of corners.
        detail::decodeFloats(j, {{"x", &v.x}, {"y", &v.y}, {"width", &v.width}, {"height", &v.height}}, "a rectangle",
                             c);
    }
};

template <>
struct ValueCodec<Bounds> {
    static constexpr ValueKind kind = ValueKind::Record;
    static Json encode(const Bounds& v, EncodeContext& c) {
        return Json{{"center", ValueCodec<Vector3>::encode(v.center, c)},
                    {"extents", ValueCodec<Vector3>::encode(v.extents, c)}};
    }
    static void write(const Bounds& v, JsonWriter& out, EncodeContext& c) {
        out.beginObject();
        out.key("center");
        // The centre and extents use the Vector3 codec, so they follow whatever form a plain
        // vector field has, in both encode() and write().
        ValueCodec<Vector3>::write(v.center, out, c);
        out.key("extents");
        ValueCodec<Vector3>::write(v.extents, out, c);
        out.endObject();
    }
    static void decode(const Json& j, Bounds& v, DecodeContext& c);
};

template <>
struct ValueCodec<AnimationCurve> {
    static constexpr ValueKind kind = ValueKind::Curve;
    static Json encode(const AnimationCurve& v, EncodeContext& c);
    static void write(const AnimationCurve& v, JsonWriter& out, EncodeContext& c);
    static void decode(const Json& j, AnimationCurve& v, DecodeContext& c);
};

template <>
struct ValueCodec<Gradient> {
    static constexpr ValueKind kind = ValueKind::Gradient;
    static Json encode(const Gradient& v, EncodeContext& c);
    static void write(const Gradient& v, JsonWriter& out, EncodeContext& c);
    static void decode(const Json& j, Gradient& v, DecodeContext& c);
};

// ---------------------------------------------------------------- containers

template <class E, class A>
struct ValueCodec<std::vector<E, A>> {
    static constexpr ValueKind kind = ValueKind::List;
    // Lets code that knows only the list type ask for the kind of its elements without naming E.
    static constexpr ValueKind elementKind = ValueCodec<E>::kind;
    static Json encode(const std::vector<E, A>& v, EncodeContext& c) {
        Json out = Json::array();
        out.get_ref<Json::array_t&>().reserve(v.size());
        for (const auto& e : v) out.push_back(ValueCodec<E>::encode(e, c));
        return out;
    }
    static void write(const std::vector<E, A>& v, JsonWriter& out, EncodeContext& c) {
        out.beginArray();
        for (const auto& e : v) detail::writeValue<E>(e, out, c);
        out.endArray();
    }
    static void decode(const Json& j, std::vector<E, A>& v, DecodeContext& c) {
        if (!j.is_array()) c.fail("a list", j);
        // Clearing before resizing gives freshly constructed elements. With resize() alone the old
        // elements would survive, and fields missing from the JSON would keep values from the
        // previous list.
        v.clear();
        v.resize(j.size());
        // `i` walks the JSON and `kept` the result; they part once an element is dropped. When
        // salvaging [1,"x",3] into ints, 1 goes to slot 0, "x" fails and leaves kept at 1, 3 then
        // goes to slot 1, and the final resize to 2 gives [1,3].
        size_t kept = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            // The path uses the index in the JSON, not the slot, so messages point to the right
            // element even after earlier ones were dropped. It is declared outside the try block
            // so that it is still in force while the catch block runs.
            PathScope at(c, static_cast<int>(i));
            try {
                // std::vector<bool> packs its bits and v[kept] is a proxy, which cannot bind to
                // the bool& that decode() takes. A local bool bridges the gap.
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    ValueCodec<bool>::decode(j[i], b, c);
                    v[kept] = b;
                } else {
                    ValueCodec<E>::decode(j[i], v[kept], c);
                }
                ++kept;
            } catch (const DataError& e) {
                // Salvaging: the unreadable element alone is dropped.
                if (!c.salvage) throw;
                c.salvaged(e);
                // The failed element may be half filled. Resetting the slot stops its fields from
                // leaking into the next element, which is decoded into the same place.
                if constexpr (std::is_same_v<E, bool>) v[kept] = false;
                else v[kept] = E{};
            }
        }
        // Cuts off the slots left over from dropped elements; when nothing was dropped the size
        // stays the same.
        v.resize(kept);
    }
    // One element per part; text elements take the part unchanged.
    static void fromTextList(const std::vector<std::string>& parts, std::vector<E, A>& v)
        requires detail::ValueFromText<E>
    {
        std::vector<E, A> out(parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            // The local bool is needed for the same packed-bit reason as in decode(). The result
            // is built apart from `v`, so a part that fails to parse leaves the caller's list
            // untouched.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ValueCodec<bool>::fromText(parts[i], b);
                out[i] = b;
            } else {
                ValueCodec<E>::fromText(parts[i], out[i]);
            }
        }
        v = std::move(out);
    }
};

template <class E, size_t N>
struct ValueCodec<std::array<E, N>> {
    static constexpr ValueKind kind = ValueKind::List;
    static constexpr ValueKind elementKind = ValueCodec<E>::kind;
    static Json encode(const std::array<E, N>& v, EncodeContext& c) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(ValueCodec<E>::encode(e, c));
        return out;
    }
    static void write(const std::array<E, N>& v, JsonWriter& out, EncodeContext& c) {
        out.beginArray();
        for (const auto& e : v) detail::writeValue<E>(e, out, c);
        out.endArray();
    }
    // With {7,8,9} in the target and [1,2] in the JSON the result is {1,2,9}. Elements are decoded
    // in place and there is no salvaging here: an array has fixed positions, so dropping an
    // element would shift the others. An error part way leaves the earlier elements already
    // replaced.
    static void decode(const Json& j, std::array<E, N>& v, DecodeContext& c) {
        if (!j.is_array() || j.size() > N) c.fail("a list of at most " + std::to_string(N) + " items", j);
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope at(c, static_cast<int>(i));
            ValueCodec<E>::decode(j[i], v[i], c);
        }
    }
    // Starts from a copy of `v`, so items without a part keep their value, and assigns at the end,
    // so a bad part changes nothing. std::array<bool, N> holds real bools and needs no special
    // case.
    static void fromTextList(const std::vector<std::string>& parts, std::array<E, N>& v)
        requires detail::ValueFromText<E>
    {
        if (parts.size() > N) throw FormatError("more than " + std::to_string(N) + " items");
        std::array<E, N> out = v;
        for (size_t i = 0; i < parts.size(); ++i) ValueCodec<E>::fromText(parts[i], out[i]);
        v = out;
    }
};

namespace detail {
// Limits keys to the types that mapKeyText() and mapKeyFromText() can turn into text and back.
// bool counts as integral, so its keys are "0" and "1".
template <class K>
concept MapKey = std::is_same_v<K, std::string> || std::is_integral_v<K> || std::is_enum_v<K>;

// Shared body of the codecs for std::map and std::unordered_map, which inherit from it. The two
// differ only in writing, where an unordered map has to be sorted first.
template <class Map>
struct MapCodec {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    static_assert(MapKey<K>, "map keys are text, integers or enums");
    static constexpr ValueKind kind = ValueKind::Map;
    static Json encode(const Map& m, EncodeContext& c) {
        Json out = Json::object();
        // Only the unordered map has a `hasher` type, so its absence marks a map that already
        // iterates in key order.
        if constexpr (!requires { typename Map::hasher; }) {
            for (const auto& [k, v] : m) out[mapKeyText(k)] = ValueCodec<V>::encode(v, c);
        } else {
            // Unordered maps are written in key order, so equal maps give equal text.
            std::vector<const typename Map::value_type*> items;
            items.reserve(m.size());
            for (const auto& item : m) items.push_back(&item);
            // Pointers to the entries are sorted, so no key or value is copied. They stay valid
            // because the map is not changed while they are in use.
            std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->first < b->first; });
            for (auto* item : items) out[mapKeyText(item->first)] = ValueCodec<V>::encode(item->second, c);
        }
        return out;
    }
    static void write(const Map& m, JsonWriter& out, EncodeContext& c) {
        out.beginObject();
        if constexpr (!requires { typename Map::hasher; }) {
            for (const auto& [k, v] : m) {
                out.key(mapKeyText(k));
                writeValue<V>(v, out, c);
            }
        } else {
            std::vector<const typename Map::value_type*> items;
            items.reserve(m.size());
            for (const auto& item : m) items.push_back(&item);
            // Keys are compared as keys, not as text: integer keys 10 and 2 are written as "2" and
            // then "10". This must stay the same comparison as in encode().
            std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->first < b->first; });
            for (auto* item : items) {
                out.key(mapKeyText(item->first));
                writeValue<V>(item->second, out, c);
            }
        }
        out.endObject();
    }
    static void decode(const Json& j, Map& m, DecodeContext& c) {
        if (!j.is_object()) c.fail("an object of keys", j);
        // Reading replaces the whole map, so keys that the JSON does not mention are gone
        // afterwards, unlike the fields of a record.
        m.clear();
        for (const auto& [key, value] : j.items()) {
            PathScope at(c, key);
            try {
                // The value is decoded into a local and stored only once both value and key are
                // good, so a failure leaves no half-filled entry behind. If two texts parse to the
                // same key, the later one wins.
                V item{};
                ValueCodec<V>::decode(value, item, c);
                m[mapKeyFromText<K>(key, c)] = std::move(item);
            } catch (const DataError& e) {
                // Salvaging: the unreadable entry alone is dropped.
                if (!c.salvage) throw;
                c.salvaged(e);
            }
        }
    }
};
}  // namespace detail

template <class K, class V, class C, class A>
struct ValueCodec<std::map<K, V, C, A>> : detail::MapCodec<std::map<K, V, C, A>> {};

template <class K, class V, class H, class E, class A>
struct ValueCodec<std::unordered_map<K, V, H, E, A>> : detail::MapCodec<std::unordered_map<K, V, H, E, A>> {};

// Null stands for "no value", so an inner value that is itself written as null cannot be told
// apart: an optional holding an empty unique_ptr reads back as an empty optional.
template <class E>
struct ValueCodec<std::optional<E>> {
    static constexpr ValueKind kind = ValueKind::Optional;
    static Json encode(const std::optional<E>& v, EncodeContext& c) {
        return v ? ValueCodec<E>::encode(*v, c) : Json(nullptr);
    }
    static void write(const std::optional<E>& v, JsonWriter& out, EncodeContext& c) {
        if (v) detail::writeValue<E>(*v, out, c);
        else out.null();
    }
    static void decode(const Json& j, std::optional<E>& v, DecodeContext& c) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        // Decoding into a fresh value means missing fields take the defaults of E, not those of
        // the value held before, and an error leaves `v` as it was.
        E value{};
        ValueCodec<E>::decode(j, value, c);
        v = std::move(value);
    }
};

// ---------------------------------------------------------------- described records

template <Described T>
struct ValueCodec<T> {
    static constexpr ValueKind kind = ValueKind::Record;
    static Json encode(const T& v, EncodeContext& c) { return encodeFields(descriptionOf<T>(), &v, c); }
    static void write(const T& v, JsonWriter& out, EncodeContext& c) { writeFields(descriptionOf<T>(), &v, out, c); }
    static void decode(const Json& j, T& v, DecodeContext& c) { decodeFields(descriptionOf<T>(), &v, j, c); }
};

// ---------------------------------------------------------------- owned pointers

namespace detail {
// Shared by unique_ptr and shared_ptr, which keep only the ownership to themselves. It works on
// raw pointers: encode() and write() borrow, while decode() returns a new object that the caller
// must take over.
template <class E>
struct OwnedCodec {
    static_assert(!std::is_base_of_v<Object, E>, "engine objects are referenced with Ref<T>, not owned by fields");
    static_assert(std::is_polymorphic_v<E> || Described<E>, "an owned value needs a description or a virtual base");

    // Describes E itself, for JSON that names no kind, and is built once on first use. An abstract
    // E, or one without a default constructor, cannot be created this way, so the result is null
    // and the JSON has to name a kind.
    static const KindInfo* fallback() {
        if constexpr (!std::is_abstract_v<E> && std::is_default_constructible_v<E>) {
            static const KindInfo kind = [] {
                KindInfo k;
                k.name = typeName(typeid(E));
                k.type = std::type_index(typeid(E));
                k.description = &descriptionOf<E>;
                k.create = []() -> void* { return new E(); };
                // The pointer must be the one create returned, since void* is cast straight back
                // to E*.
                k.destroy = [](void* p) { delete static_cast<E*>(p); };
                return k;
            }();
            return &kind;
        }
        return nullptr;
    }

    static Json encode(const E* p, EncodeContext& c) {
        // Has to come first: typeid(*p) on a null polymorphic pointer throws std::bad_typeid.
        if (!p) return Json(nullptr);
        if constexpr (std::is_polymorphic_v<E>) {
            const std::type_info& dynamic = typeid(*p);
            // An object that is exactly an E and has no registered kind is written as a plain
            // record without a kind name. decode() can still read it, because fallback() supplies
            // E when no name is given. An object of a derived type goes on to encodePolymorphic(),
            // as its kind would otherwise be lost.
            if constexpr (Described<E>)
                if (dynamic == typeid(E) && !Kinds::find(std::type_index(dynamic))) return encodeFields(descriptionOf<E>(), p, c);
            // dynamic_cast to void* gives the start of the whole object. `p` may point at a base
            // part in the middle of it, where the derived type's description would read the wrong
            // memory.
            return encodePolymorphic(dynamic_cast<const void*>(p), dynamic, typeid(E), c);
        } else {
            return encodeFields(descriptionOf<E>(), p, c);
        }
    }

    static void write(const E* p, JsonWriter& out, EncodeContext& c) {
        if (!p) return out.null();
        if constexpr (std::is_polymorphic_v<E>) {
            const std::type_info& dynamic = typeid(*p);
            // The same choice as in encode(); the two must stay alike, or the text and the tree of
            // one object would differ.
            if constexpr (Described<E>)
                if (dynamic == typeid(E) && !Kinds::find(std::type_index(dynamic)))
                    return writeFields(descriptionOf<E>(), p, out, c);
            writePolymorphic(dynamic_cast<const void*>(p), dynamic, typeid(E), out, c);
        } else {
            writeFields(descriptionOf<E>(), p, out, c);
        }
    }

    static E* decode(const Json& j, DecodeContext& c) {
        if (j.is_null()) return nullptr;
        NewObject made = decodePolymorphic(j, typeid(E), std::is_polymorphic_v<E>, fallback(), c);
        // The cast is valid because asBase was converted to E before it became a void*.
        // mostDerived would give a wrong address whenever E does not start at the beginning of the
        // object.
        return static_cast<E*>(made.asBase);
    }
};
}  // namespace detail

template <class E, class D>
struct ValueCodec<std::unique_ptr<E, D>> {
    static constexpr ValueKind kind = ValueKind::Polymorphic;
    static Json encode(const std::unique_ptr<E, D>& v, EncodeContext& c) { return detail::OwnedCodec<E>::encode(v.get(), c); }
    static void write(const std::unique_ptr<E, D>& v, JsonWriter& out, EncodeContext& c) {
        detail::OwnedCodec<E>::write(v.get(), out, c);
    }
    static void decode(const Json& j, std::unique_ptr<E, D>& v, DecodeContext& c) {
        // The new object is complete before reset() deletes the old one, so a decoding error
        // leaves `v` unchanged. Null in the JSON releases what the field held.
        v.reset(detail::OwnedCodec<E>::decode(j, c));
    }
};

// For types derived from Object the constrained specialisation further down is chosen instead.
// Sharing is not recorded: each pointer is written as a whole object, so two fields that shared
// one object read back as two separate ones.
template <class E>
struct ValueCodec<std::shared_ptr<E>> {
    static constexpr ValueKind kind = ValueKind::Polymorphic;
    static Json encode(const std::shared_ptr<E>& v, EncodeContext& c) { return detail::OwnedCodec<E>::encode(v.get(), c); }
    static void write(const std::shared_ptr<E>& v, JsonWriter& out, EncodeContext& c) {
        detail::OwnedCodec<E>::write(v.get(), out, c);
    }
    static void decode(const Json& j, std::shared_ptr<E>& v, DecodeContext& c) {
        v.reset(detail::OwnedCodec<E>::decode(j, c));
    }
};

// ---------------------------------------------------------------- references

namespace detail {
// The decoded object as the field's type. A scene object stands for its component of that
// type (references inside templates name objects; the field's type picks the component).
template <class E>
E* referenceTarget(Object* o, DecodeContext& c) {
    // Null is a valid result meaning "no reference" and is passed on without an error.
    if (!o) return nullptr;
    // Tried before the component lookup, so a field of type SceneObject gets the scene object
    // itself and a field of a component type accepts a direct reference to the component.
    if (E* t = dynamic_cast<E*>(o)) return t;
    if (auto* so = dynamic_cast<SceneObject*>(o)) {
        // Reached only when the object is a scene object but not an E. If it has no such component
        // the reference is an error rather than null, so a wrong link shows up on loading.
        if (E* t = so->template getComponent<E>()) return t;
        c.failWith("the object \"" + so->name() + "\" has no " + typeName(typeid(E)));
    }
    // Neither failWith() call may return, as there is no value to give back here. typeid(*o) gives
    // the real type of the object, so the message names what was actually found.
    c.failWith("the object is a " + typeName(typeid(*o)) + ", not a " + typeName(typeid(E)));
}
}  // namespace detail

template <class E>
struct ValueCodec<Ref<E>> {
    static constexpr ValueKind kind = ValueKind::Reference;
    // The target is looked up by its id at the moment of writing, so what gets written depends on
    // what Object::find() returns then, not on a pointer kept since the reference was set.
    static Json encode(const Ref<E>& v, EncodeContext& c) { return detail::encodeReference(Object::find(v.objectId()), c); }
    static void write(const Ref<E>& v, JsonWriter& out, EncodeContext& c) {
        detail::writeReference(Object::find(v.objectId()), out, c);
    }
    static void decode(const Json& j, Ref<E>& v, DecodeContext& c) {
        v.reset(detail::referenceTarget<E>(detail::decodeReference(j, typeid(E), c), c));
    }
};

// A raw pointer to an engine object is a reference without ownership: decode() overwrites it and
// deletes nothing. The constraint leaves pointers to other types without a codec.
template <class E>
    requires std::is_base_of_v<Object, E>
struct ValueCodec<E*> {
    static constexpr ValueKind kind = ValueKind::Reference;
    static Json encode(const E* v, EncodeContext& c) { return detail::encodeReference(v, c); }
    static void write(const E* v, JsonWriter& out, EncodeContext& c) { detail::writeReference(v, out, c); }
    static void decode(const Json& j, E*& v, DecodeContext& c) {
        v = detail::referenceTarget<E>(detail::decodeReference(j, typeid(E), c), c);
    }
};

// An engine object held by shared_ptr (an asset that code may also make and share, such as
// an animator controller) is written as a reference. Reading shares the object's own owner
// when a shared_ptr owns it (the type derives from enable_shared_from_this); otherwise the
// result does not own it: its owner (the asset database) keeps it for the world's life.
template <class E>
    requires std::is_base_of_v<Object, E>
struct ValueCodec<std::shared_ptr<E>> {
    static constexpr ValueKind kind = ValueKind::Reference;
    static Json encode(const std::shared_ptr<E>& v, EncodeContext& c) { return detail::encodeReference(v.get(), c); }
    static void write(const std::shared_ptr<E>& v, JsonWriter& out, EncodeContext& c) {
        detail::writeReference(v.get(), out, c);
    }
    static void decode(const Json& j, std::shared_ptr<E>& v, DecodeContext& c) {
        E* target = detail::referenceTarget<E>(detail::decodeReference(j, typeid(E), c), c);
        // Without this the last line would build a shared_ptr around null; reset() also lets go of
        // the object held before.
        if (!target) {
            v.reset();
            return;
        }
        // The outer check is made at compile time, since not every E has weak_from_this(). The
        // inner one is made at run time: for an object that no shared_ptr owns, lock() gives null
        // and the code falls through to the last line.
        if constexpr (requires { target->weak_from_this(); })
            if (auto owner = target->weak_from_this().lock()) {
                // Shares the existing count but points at `target`. This also works when
                // weak_from_this() comes from a base class and `owner` therefore has another type
                // than E.
                v = std::shared_ptr<E>(owner, target);
                return;
            }
        // Built on an empty shared_ptr, so it points at the object but has no count and never
        // deletes it. A plain shared_ptr<E>(target) would become a second owner and delete an
        // object that belongs to someone else. As use_count() is 0, a weak_ptr made from the
        // result is expired at once.
        v = std::shared_ptr<E>(std::shared_ptr<E>(), target);
    }
};

}  // namespace engine

// Engine enums that content may name by member.
ENGINE_ENUM_NAMES(engine::WrapMode, Clamp, Loop, PingPong);
// A member added to one of these enums has to be added to its list as well: the enum codec refuses
// a non-zero number that has no registered name, so files holding the new value would not load.
ENGINE_ENUM_NAMES(engine::GradientMode, Blend, Fixed);
ENGINE_ENUM_NAMES(engine::TimeBase, Game, Real, Wall);
