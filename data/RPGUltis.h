#pragma once
// List helpers of the data model.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace RPG::Scripts::Core::Tool {

class RPGUltis {
public:
    // Exchanges two elements; IndexOutOfRange when either index lies outside the list.
    template <class T>
    static void Swap(std::vector<T>& list, int firstIndex, int secondIndex) {
        const auto inside = [&](int i) { return i >= 0 && static_cast<size_t>(i) < list.size(); };
        if (!inside(firstIndex) || !inside(secondIndex))
            throw engine::IndexOutOfRange("swap of " + std::to_string(firstIndex) + " and " +
                                          std::to_string(secondIndex) + " in a list of " + std::to_string(list.size()));
        using std::swap;
        swap(list[static_cast<size_t>(firstIndex)], list[static_cast<size_t>(secondIndex)]);
    }
};

}  // namespace RPG::Scripts::Core::Tool
