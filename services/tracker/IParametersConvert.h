#pragma once
// Analytics records. Each record knows its event name and turns its fields into named text
// parameters, one per field, in field order: empty texts and the enumeration member NONE
// are left out, enumerations go out by member name. A record with nothing left gives an
// empty list and its event is sent bare.

#include <concepts>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/EnumNames.h"

namespace PerformanceTracker {

using Parameters = std::vector<std::pair<std::string, std::string>>;

template <class T>
concept IParametersConvert = requires(const T& record, std::string& eventName) {
    { record.ToParameters(eventName) } -> std::same_as<Parameters>;
};

template <class T>
concept IUserPropertiesConvert = requires(const T& record, std::string& name, std::string& value) {
    record.ToUserProperties(name, value);
};

// Builds a record's list by the rules above.
class ParameterList {
public:
    ParameterList& text(const char* name, const std::string& value) {
        if (!value.empty()) list_.emplace_back(name, value);
        return *this;
    }
    template <class E>
    ParameterList& member(const char* name, E value) {
        if (value == E::NONE) return *this;
        const char* text = engine::enumName(value);
        list_.emplace_back(name, text ? text : std::to_string(static_cast<int>(value)));
        return *this;
    }
    Parameters take() { return std::move(list_); }

private:
    Parameters list_;
};

}  // namespace PerformanceTracker
