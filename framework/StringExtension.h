#pragma once

#include <string>
#include <string_view>

class StringExtension {
public:
    // The text between the first `a` and the first `b` (which must come after that `a`),
    // every occurrence of it in main replaced by `replacement`. When either is missing, they
    // are in the wrong order, or nothing lies between them, main comes back unchanged.
    static std::string ReplaceStringBetween(std::string_view main, std::string_view a, std::string_view b,
                                            std::string_view replacement);
};
