/*
 * Reads one stored value as a double, an integer or text, converting from whichever of the three
 * it holds. Text that does not parse as a number reads as zero, and a value holding none of the
 * three gives zero or empty text.
 */
#include "engine/platform/ConfigValue.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"

namespace engine {
namespace {

std::int64_t truncated(double value) {
    if (std::isnan(value)) return 0;
    constexpr double top = 9223372036854775807.0;  // rounds up to 2^63
    // Casting NaN or an out-of-range double to an integer is undefined in C++, so those are
    // answered before the cast. The comparison includes top itself, which is already one past the
    // largest integer.
    if (value >= top) return std::numeric_limits<std::int64_t>::max();
    if (value <= -top) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

double ConfigValue::doubleValue() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value_)) return *d;
    if (const auto* s = std::get_if<std::string>(&value_)) return parseDouble(*s).value_or(0.0);
    return 0;
}

std::int64_t ConfigValue::longValue() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) return *i;
    if (const auto* d = std::get_if<double>(&value_)) return truncated(*d);
    if (const auto* s = std::get_if<std::string>(&value_)) return parseLong(*s).value_or(0);
    return 0;
}

std::string ConfigValue::stringValue() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value_)) return toString(*d, "R", NumberCulture::invariant());
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    return {};
}

}  // namespace engine
