#pragma once
// Searches, copies and shuffles over arrays and lists (std::vector). Where an element type
// can be empty (pointers, engine handles, shared pointers, optionals), the searches skip
// empty elements and never pass them to a predicate. Out-of-range removals return an
// unchanged copy rather than failing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Object.h"

namespace array_extension_detail {
template <class T> struct NullableElement : std::is_pointer<T> {};
template <class U> struct NullableElement<engine::Ref<U>> : std::true_type {};
template <class U> struct NullableElement<std::shared_ptr<U>> : std::true_type {};
template <class U> struct NullableElement<std::optional<U>> : std::true_type {};

template <class T>
bool isEmptyElement(const T& value) {
    if constexpr (NullableElement<T>::value) return !static_cast<bool>(value);
    else return false;
}
}  // namespace array_extension_detail

class ArrayExtension {
public:
    // The first non-empty element that matches; T{} when none does.
    template <class T, class Predicate>
    static T Find(const std::vector<T>& array, Predicate&& predicate) {
        for (const T& e : array)
            if (!array_extension_detail::isEmptyElement(e) && predicate(e)) return e;
        return T{};
    }

    // Every non-empty matching element, in order.
    template <class T, class Predicate>
    static std::vector<T> FindAll(const std::vector<T>& array, Predicate&& predicate) {
        std::vector<T> out;
        for (const T& e : array)
            if (!array_extension_detail::isEmptyElement(e) && predicate(e)) out.push_back(e);
        return out;
    }

    // From startIndex (a negative one counts from 0) up to, not including, the first element
    // for which matchCondition holds: the elements for which match holds.
    template <class T, class Match, class Stop>
    static std::vector<T> FindAllUntil(const std::vector<T>& list, int startIndex, Match&& match, Stop&& matchCondition) {
        std::vector<T> out;
        for (size_t i = startIndex < 0 ? 0 : static_cast<size_t>(startIndex); i < list.size(); ++i) {
            if (matchCondition(list[i])) break;
            if (match(list[i])) out.push_back(list[i]);
        }
        return out;
    }

    // The matching elements in order, at most `quantity` of them when quantity > 0.
    template <class T, class Predicate>
    static std::vector<T> FindQuantity(const std::vector<T>& list, int quantity, Predicate&& predicate) {
        std::vector<T> out;
        for (const T& e : list) {
            if (quantity > 0 && out.size() >= static_cast<size_t>(quantity)) break;
            if (predicate(e)) out.push_back(e);
        }
        return out;
    }

    // Appends the item to the array.
    template <class T>
    static void AddTo(const T& item, std::vector<T>& array) {
        array.push_back(item);
    }

    // A copy without the element at index; an index outside the array gives an unchanged copy.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
        std::vector<T> out = array;
        if (index >= 0 && static_cast<size_t>(index) < out.size()) out.erase(out.begin() + index);
        return out;
    }

    // A copy without the first element equal to `element`; unchanged when there is none.
    template <class T>
    static std::vector<T> Remove(const std::vector<T>& array, const T& element) {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i] == element) return RemoveAt(array, static_cast<int>(i));
        return array;
    }

    // In place: while n > 1, k = a draw in [0, n), n - 1, swap the elements at k and n.
    template <class List>
    static void Shuffle(List& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = engine::Random::range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // Appends each element of `another` in order, skipping those already in the list when
    // checkExist, and calls the callback (when given) for each one appended.
    template <class T>
    static void addFromList(std::vector<T>& list, const std::vector<T>& another,
                            const std::function<void(const T&)>& callback, bool checkExist) {
        const std::vector<T> source = another;  // `another` may be the list itself
        for (const T& e : source) {
            if (checkExist && std::find(list.begin(), list.end(), e) != list.end()) continue;
            list.push_back(e);
            if (callback) callback(e);
        }
    }

    // Whether some element is the very same object as e (meant for handles and pointers,
    // whose == is identity); for texts, whether one is equal. Asked directly, since the text
    // findIndex answers 0 for a text that is not there.
    template <class T>
    static bool checkExist(const std::vector<T>& array, const T& e) {
        return std::find(array.begin(), array.end(), e) != array.end();
    }

    // Index of the first element that is the very same object as e; -1 when none.
    template <class T>
        requires(!std::is_same_v<T, std::string>)
    static int findIndex(const std::vector<T>& array, const T& e) {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i] == e) return static_cast<int>(i);
        return -1;
    }

    // Index of the first text equal to `text`; 0 (not -1) when none is.
    static int findIndex(const std::vector<std::string>& array, std::string_view text) {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i] == text) return static_cast<int>(i);
        return 0;
    }

    // The element nearest to target, the earlier one on a tie; 2147483647 for no elements.
    static int ClosestTo(std::span<const int> integers, int target) {
        int closest = std::numeric_limits<int>::max();
        std::int64_t best = -1;
        for (int e : integers) {
            const std::int64_t d = e >= target ? std::int64_t{e} - target : std::int64_t{target} - e;
            if (best < 0 || d < best) {
                best = d;
                closest = e;
            }
        }
        return closest;
    }
};
