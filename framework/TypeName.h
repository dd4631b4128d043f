#pragma once
// Readable type names for log lines and component listings.

#include <string>
#include <typeinfo>

// The demangled name with its namespaces ("engine::Transform").
std::string typeName(const std::type_info& type);
// The name without namespaces or enclosing classes ("Transform", "Singleton<Manager>").
std::string shortTypeName(const std::type_info& type);

template <class T>
std::string typeName() {
    return typeName(typeid(T));
}
