#pragma once
// A list kept in an asset, telling its listeners about every change (ListChange and the index;
// -1 for Clear). The configured items (field "items" in content) are deep-copied into the
// run-time list when the asset loads. Items may be move-only records.

#include <algorithm>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/ObservableList.h"
#include "engine/core/Signal.h"
#include "engine/data/DeepCopy.h"

namespace engine {

template <class T>
class SharedList : public Asset {
public:
    Signal<ListChange, int> changed;

    void add(T value) {
        items_.push_back(std::move(value));
        changed.invoke(ListChange::Add, count() - 1);
    }
    void insert(int index, T value) {
        check(index, true);
        items_.insert(items_.begin() + index, std::move(value));
        changed.invoke(ListChange::Add, index);
    }
    void removeAt(int index) {
        check(index, false);
        items_.erase(items_.begin() + index);
        changed.invoke(ListChange::Remove, index);
    }
    bool remove(const T& value) {
        auto it = std::find(items_.begin(), items_.end(), value);
        if (it == items_.end()) return false;
        removeAt(static_cast<int>(it - items_.begin()));
        return true;
    }
    void set(int index, T value) {
        check(index, false);
        items_[static_cast<size_t>(index)] = std::move(value);
        changed.invoke(ListChange::Replace, index);
    }
    void clear() {
        items_.clear();
        changed.invoke(ListChange::Clear, -1);
    }

    T& operator[](int index) {
        check(index, false);
        return items_[static_cast<size_t>(index)];
    }
    const T& operator[](int index) const {
        check(index, false);
        return items_[static_cast<size_t>(index)];
    }
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }
    const std::vector<T>& initialItems() const { return initial_; }

    void resetItems() {
        items_.clear();
        for (const auto& item : initial_) items_.push_back(deepCopy(item));
    }
    void onAfterLoad() override { resetItems(); }

    static void describe(FieldList<SharedList>& f) { f.field("items", &SharedList::initial_); }

private:
    void check(int index, bool insertion) const {
        const int limit = count() + (insertion ? 1 : 0);
        if (index < 0 || index >= limit) throw IndexOutOfRange("list index out of range");
    }
    std::vector<T> initial_;
    std::vector<T> items_;
};

}  // namespace engine
