#pragma once
// Readable type names for log lines and component listings.

#include <string>
#include <typeindex>
#include <typeinfo>

// The demangled name with its namespaces ("engine::Transform").
std::string typeName(std::type_index type);
// The name without namespaces or enclosing classes ("Transform", "Singleton<Manager>").
std::string shortTypeName(std::type_index type);

template <class T>
std::string typeName() {
    return typeName(std::type_index(typeid(T)));
}
