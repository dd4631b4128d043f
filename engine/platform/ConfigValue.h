#pragma once
// One remote configuration value as the service hands it out, with where it came from.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// A value as registered or fetched: none, a whole number, a number or a text.
using RemoteValue = std::variant<std::monostate, std::int64_t, double, std::string>;

enum class ValueSource { Static, Default, Active };  // Static: no value anywhere

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(RemoteValue value, ValueSource source) : value_(std::move(value)), source_(source) {}

    // A text that is no number reads 0.
    double doubleValue() const;
    // Numbers truncate toward zero (clamped to the 64-bit range); a text that is no whole
    // number reads 0.
    std::int64_t longValue() const;
    // Numbers in their plain text; none reads "".
    std::string stringValue() const;
    ValueSource source() const { return source_; }
    const RemoteValue& raw() const { return value_; }

private:
    RemoteValue value_;
    ValueSource source_ = ValueSource::Static;
};

}  // namespace engine
