#pragma once
// Fixed-capacity list for the short, frequently rebuilt lists of a fight (live enemies,
// random-pick candidates, planned hits). The storage is allocated once; nothing allocates
// afterwards. Removal moves the last element into the hole, so order is not kept.
//
// Element equality (IndexOf, Contains, Remove) is the element type's ==: identity for
// engine handles (a destroyed handle never equals an empty one), value equality otherwise.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

template <class T>
class DynamicArray {
public:
    // The text of every bad-index report.
    static constexpr const char* InvalidIndexText = "Chỉ số không hợp lệ.";

    // Storage; its length is the capacity. Slots at or beyond capitalCount hold T{}.
    std::vector<T> items;
    // Used slots, 0..capacity.
    int capitalCount = 0;

    // A negative capacity is a programming error.
    explicit DynamicArray(int capacity) {
        if (capacity < 0) throw engine::ArgumentError("DynamicArray: negative capacity " + std::to_string(capacity));
        items.resize(static_cast<size_t>(capacity));
    }

    int Count() const { return capitalCount; }

    // Strict: an index outside 0..Count-1 throws IndexOutOfRange (nothing is written).
    T& operator[](int index) { return items[checked(index)]; }
    const T& operator[](int index) const { return items[checked(index)]; }

    // Stores the item in the next free slot. A full array drops the item and returns false;
    // the first drop of each array is logged so that a lost enemy or target leaves a trace.
    bool Add(const T& item) {
        if (static_cast<size_t>(capitalCount) >= items.size()) {
            if (!dropReported_) {
                dropReported_ = true;
                engine::Log::warning("DynamicArray: full at capacity " + std::to_string(items.size()) +
                                     ", further items are dropped");
            }
            return false;
        }
        items[static_cast<size_t>(capitalCount++)] = item;
        return true;
    }

    // Adds each element in index order; what does not fit is dropped.
    void AddRange(const DynamicArray<T>& other) {
        if (&other == this) {  // adding to itself: only the elements present at the call
            const int n = other.capitalCount;
            for (int i = 0; i < n; ++i) Add(items[static_cast<size_t>(i)]);
            return;
        }
        for (int i = 0; i < other.capitalCount; ++i) Add(other.items[static_cast<size_t>(i)]);
    }
    void AddRange(std::span<const T> array) {
        for (const T& item : array) Add(item);
    }

    // Lowest index whose element equals the item; -1 when none does.
    int IndexOf(const T& item) const {
        for (int i = 0; i < capitalCount; ++i)
            if (items[static_cast<size_t>(i)] == item) return i;
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) != -1; }

    // Moves the last element into the hole. Lenient: a bad index is only reported in the
    // log and nothing changes.
    void RemoveAt(int index) {
        if (index < 0 || index >= capitalCount) {
            engine::Log::warning(InvalidIndexText);
            return;
        }
        const size_t last = static_cast<size_t>(--capitalCount);
        items[static_cast<size_t>(index)] = items[last];
        items[last] = T{};
    }

    // Removes the lowest-index equal element; an absent item changes nothing.
    void Remove(const T& item) {
        const int index = IndexOf(item);
        if (index != -1) RemoveAt(index);
    }

    // Walks backwards, so an element moved into a hole has already been tested: every
    // element is tested once and every match removed.
    template <class Predicate>
    void RemoveAll(Predicate&& predicate) {
        for (int i = capitalCount - 1; i >= 0; --i)
            if (predicate(items[static_cast<size_t>(i)])) RemoveAt(i);
    }

    // Resets the used slots to T{}; the capacity stays.
    void Clear() {
        for (int i = 0; i < capitalCount; ++i) items[static_cast<size_t>(i)] = T{};
        capitalCount = 0;
    }

private:
    size_t checked(int index) const {
        if (index < 0 || index >= capitalCount) throw engine::IndexOutOfRange(InvalidIndexText);
        return static_cast<size_t>(index);
    }

    bool dropReported_ = false;
};
