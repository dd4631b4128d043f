/*
 * Turns a runtime type into readable text through the C++ ABI demangler; the short form is cut
 * from the full one, so both share the raw-name fallback.
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string typeName(std::type_index type) {
    int status = 0;
    // The demangler's buffer comes from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string shortTypeName(std::type_index type) {
    const std::string full = typeName(type);
    // Cut at the last "::" that is not inside template arguments.
    size_t cut = 0;
    // With a::Box<b::C> the inner "::" sits at depth 1, so the result is Box<b::C>.
    int depth = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}
