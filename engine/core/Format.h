#pragma once
// Number texts and composite formatting ("Gold: {0:N0}, {1,6:0.#}%") with the managed-runtime
// rules the game's texts were written against. The process locale never changes a text: only
// NumberCulture does, and parsing is always invariant.
//
// Plain texts (toString(value), "{0}", format "G", "R" on floating values)
// - integers: all digits, "-" for negatives. bool: "True" / "False".
// - double and float: the shortest digits that read back to the same value at the value's own
//   precision (0.1f -> "0.1", 5.0 -> "5"). Exponent form when the decimal exponent is below -4,
//   or at least 15 for doubles (7 for floats) or the digit count, whichever is larger:
//   1e15 -> "1E+15", 1e14 -> "100000000000000", 1234567890123456.8 stays plain (17 digits),
//   1e-5 -> "1E-05", 1e-4 -> "0.0001", 1e7f -> "1E+07". "NaN", "Infinity", "-Infinity";
//   negative zero -> "-0".
//
// Standard format strings: one letter, optionally followed by a precision n from 0 to 999.
//   D, Dn  integers only: at least n digits, zero padded after the sign ("-007").
//   X, Xn  integers only: hexadecimal of the two's complement in the type's width ("FFFFFFFF" for
//          int -1), at least n digits; "x" writes lower case.
//   F, Fn  fixed point with n decimals (default 2).
//   N, Nn  like F with group separators ("1,234,567.89").
//   P, Pn  times 100, n decimals (default 2), grouped, then " %" ("12.50 %").
//   E, En  one digit, n decimals (default 6), exponent with sign and at least 3 digits
//          ("1.234568E+003"); "e" writes "e".
//   G, Gn  n significant digits (no n: the plain text), exponent form when the exponent is at
//          least n or below -4, written "E+05" ("e+05" for "g").
//   R      floating values only: the plain text.
// Any other letter, D/X on floating values, R on integers, or a precision above 999 throws
// FormatError.
//
// Custom format strings (anything that is not a letter followed by digits):
//   0 digit or zero, # digit or nothing, . decimal point (shown only when a digit follows or a 0
//   asks for it), , group separators when between digit placeholders; each "," right before the
//   decimal point, or at the end of the integer part, divides by 1000 ("0,.#K": 12345 -> "12.3K"),
//   % times 100 and shows "%", ‰ times 1000 and shows "‰", E0 E+0 E-0 (or e) exponent with at
//   least as many digits as zeros, 'text' and "text" literal, \c the character c, anything else
//   copied. Up to three sections "positive;negative;zero": the negative section gets no automatic
//   minus sign, a missing or empty section falls back to the first, and a value that rounds to zero
//   uses the zero section.
//
// Rounding (F, N, P, E, G with a precision, custom): half away from zero on the exact decimal
// expansion of the binary value. 0.125 "F2" -> "0.13", but 2.675 "F2" -> "2.67" and 1.005 "0.00"
// -> "1.00" because both are stored slightly below the half. In custom formats a float is first
// cut to 7 significant digits, as the runtime does, so 0.1f "0.000000000" -> "0.100000000".
// Sign of zero: F, N, P, E and custom formats drop the minus sign when the digits shown are all
// zero (-0.001 "0.##" -> "0", -0.001 "F2" -> "0.00", -0.0 "F1" -> "0.0"); only the plain text and G
// keep it for negative zero ("-0").

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Error.h"

namespace engine {

struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    // What formatting uses when given no culture; starts invariant. Set it at start-up, not
    // while other threads format.
    static NumberCulture& current();
    static NumberCulture invariant() { return NumberCulture{}; }
};

namespace detail {
template <class T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

std::string formatSigned(long long value, size_t bytes, std::string_view format, const NumberCulture& culture);
std::string formatUnsigned(unsigned long long value, size_t bytes, std::string_view format,
                           const NumberCulture& culture);
}  // namespace detail

// Throws FormatError on an invalid format string.
template <detail::FormattableInteger T>
std::string toString(T value, std::string_view format = {}, const NumberCulture& culture = NumberCulture::current()) {
    if constexpr (std::is_signed_v<T>) return detail::formatSigned(value, sizeof(T), format, culture);
    else return detail::formatUnsigned(value, sizeof(T), format, culture);
}
std::string toString(float value, std::string_view format = {}, const NumberCulture& culture = NumberCulture::current());
std::string toString(double value, std::string_view format = {},
                     const NumberCulture& culture = NumberCulture::current());
std::string toString(bool value);
// A string literal would otherwise silently become a bool.
std::string toString(const char*) = delete;

// Invariant parsing of the whole text: surrounding ASCII whitespace is allowed, one optional
// leading sign, no group separators, and nothing else. Integers out of range give nullopt.
// Floating values accept a decimal point, an exponent ("1.5e-3", ".5", "2."), "NaN", "Infinity"
// and "-Infinity" in any case; values beyond the range read as infinity, tiny values as zero.
std::optional<int> parseInt(std::string_view text);
std::optional<long long> parseLong(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
// "true" or "false" in any case, whitespace around allowed.
std::optional<bool> parseBool(std::string_view text);

// Composite formatting: literal text with items "{index[,alignment][:format]}".
// - index: 0-based argument number. alignment: minimum width in characters (UTF-8 code points),
//   padded with spaces on the left, or on the right when negative. format: as toString above
//   for numbers; ignored for text, bool and char arguments.
// - "{{" and "}}" write single braces; braces cannot appear inside an item's format.
// - Arguments: any integer type, char (as a character), float (kept in single precision),
//   double, bool, const char* (null writes nothing), std::string, std::string_view, and any
//   type with a toString(const T&, std::string_view format) or toString(const T&) found by
//   argument-dependent lookup, or a member toString() (DateTime, TimeSpan).
// - An index beyond the arguments, an unclosed "{", a lone "}", a malformed item or an invalid
//   number format throws FormatError naming the pattern.
template <class... Args>
std::string format(std::string_view pattern, const Args&... args);
template <class... Args>
std::string format(const NumberCulture& culture, std::string_view pattern, const Args&... args);

// ---- implementation ----

namespace detail {

struct FormatArg {
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Char, Text, Object };
    Kind kind = Kind::Text;
    size_t bytes = 0;  // integer width, for hexadecimal of negatives
    long long signedValue = 0;
    unsigned long long unsignedValue = 0;
    float floatValue = 0;
    double doubleValue = 0;
    bool boolValue = false;
    char charValue = 0;
    std::string_view text;
    const void* object = nullptr;
    std::string (*render)(const void* object, std::string_view format) = nullptr;
};

template <class T>
concept HasFormatToString = requires(const T& value, std::string_view format) {
    { toString(value, format) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasFreeToString = requires(const T& value) {
    { toString(value) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasMemberToString = requires(const T& value) {
    { value.toString() } -> std::convertible_to<std::string>;
};

template <class T>
std::string renderObject(const void* object, std::string_view format) {
    const T& value = *static_cast<const T*>(object);
    if constexpr (HasFormatToString<T>) return toString(value, format);
    else if constexpr (HasFreeToString<T>) return toString(value);
    else return value.toString();
}

template <class T>
FormatArg makeFormatArg(const T& value) {
    FormatArg arg;
    using Kind = FormatArg::Kind;
    if constexpr (std::same_as<T, bool>) {
        arg.kind = Kind::Bool;
        arg.boolValue = value;
    } else if constexpr (std::same_as<T, char>) {
        arg.kind = Kind::Char;
        arg.charValue = value;
    } else if constexpr (FormattableInteger<T>) {
        arg.bytes = sizeof(T);
        if constexpr (std::is_signed_v<T>) {
            arg.kind = Kind::Signed;
            arg.signedValue = value;
        } else {
            arg.kind = Kind::Unsigned;
            arg.unsignedValue = value;
        }
    } else if constexpr (std::same_as<T, float>) {
        arg.kind = Kind::Float;
        arg.floatValue = value;
    } else if constexpr (std::same_as<T, double>) {
        arg.kind = Kind::Double;
        arg.doubleValue = value;
    } else if constexpr (std::same_as<T, const char*> || std::same_as<T, char*>) {
        arg.kind = Kind::Text;
        if (value != nullptr) arg.text = value;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        arg.kind = Kind::Text;
        arg.text = value;
    } else if constexpr (HasFormatToString<T> || HasFreeToString<T> || HasMemberToString<T>) {
        arg.kind = Kind::Object;
        arg.object = &value;
        arg.render = &renderObject<T>;
    } else {
        static_assert(sizeof(T) == 0, "format: the argument type has no toString");
    }
    return arg;
}

std::string formatComposite(std::string_view pattern, const FormatArg* args, size_t count,
                            const NumberCulture& culture);

}  // namespace detail

template <class... Args>
std::string format(const NumberCulture& culture, std::string_view pattern, const Args&... args) {
    const std::array<detail::FormatArg, sizeof...(Args)> list{detail::makeFormatArg(args)...};
    return detail::formatComposite(pattern, list.data(), list.size(), culture);
}

template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
    return format(NumberCulture::current(), pattern, args...);
}

}  // namespace engine
