/*
 * Wraps a vector and fires changed after each edit made through add, insert, removeAt, remove, set
 * or clear, so observers already see the new contents. Indexes are checked before anything is
 * touched, so a rejected call throws with the list unchanged and no notification. Writing through
 * the non-const operator[] or iterators notifies nobody; use set when observers must know.
 */
#pragma once
// A list that tells its observers about every insertion, removal, replacement and clear.
// Items may be move-only.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Signal.h"

namespace engine {

enum class ListChange { Add, Remove, Replace, Clear };

template <class T>
class ObservableList {
public:
    // (kind of change, index affected; -1 for Clear)
    Signal<ListChange, int> changed;

    void add(T value) {
        items_.push_back(std::move(value));
        changed.invoke(ListChange::Add, static_cast<int>(items_.size()) - 1);
    }
    void insert(int index, T value) {
        // An index equal to count() is accepted here and appends.
        check(index, true);
        items_.insert(items_.begin() + index, std::move(value));
        changed.invoke(ListChange::Add, index);
    }
    void removeAt(int index) {
        check(index, false);
        items_.erase(items_.begin() + index);
        // The item is already gone: index tells where it stood and now names its successor, if
        // there is one.
        changed.invoke(ListChange::Remove, index);
    }
    bool remove(const T& value) {
        // Takes out just the first equal item; later duplicates stay.
        int i = indexOf(value);
        if (i < 0) return false;
        removeAt(i);
        return true;
    }
    void clear() {
        items_.clear();
        // Observers are told even if the list was already empty.
        changed.invoke(ListChange::Clear, -1);
    }
    void set(int index, T value) {
        check(index, false);
        items_[static_cast<size_t>(index)] = std::move(value);
        changed.invoke(ListChange::Replace, index);
    }
    T& operator[](int index) {
        check(index, false);
        return items_[static_cast<size_t>(index)];
    }
    const T& operator[](int index) const {
        check(index, false);
        return items_[static_cast<size_t>(index)];
    }
    int indexOf(const T& value) const {
        auto it = std::find(items_.begin(), items_.end(), value);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    bool contains(const T& value) const { return indexOf(value) >= 0; }
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

protected:
    // Replaces the items without telling the observers.
    void replaceSilently(std::vector<T> items) { items_ = std::move(items); }

private:
    void check(int index, bool insertion) const {
        // With three items the limit is 3 for access (0 to 2) and 4 for insertion (0 to 3); an
        // empty list accepts just an insertion at 0.
        const int limit = static_cast<int>(items_.size()) + (insertion ? 1 : 0);
        if (index < 0 || index >= limit) throw IndexOutOfRange("list index out of range");
    }
    std::vector<T> items_;
};

}  // namespace engine
