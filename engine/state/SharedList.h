#pragma once
// A list kept in an asset, telling its listeners about every change (ListChange and the index;
// -1 for Clear). The configured items (field "items" in content) are deep-copied into the
// run-time list when the asset loads. Items may be move-only records.

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/ObservableList.h"
#include "engine/data/DeepCopy.h"

namespace engine {

template <class T>
class SharedList : public Asset, public ObservableList<T> {
public:
    const std::vector<T>& initialItems() const { return initial_; }

    void resetItems() {
        std::vector<T> items;
        items.reserve(initial_.size());
        for (const auto& item : initial_) items.push_back(deepCopy(item));
        this->replaceSilently(std::move(items));
    }
    void onAfterLoad() override { resetItems(); }

    static void describe(FieldList<SharedList>& f) { f.field("items", &SharedList::initial_); }

private:
    std::vector<T> initial_;
};

}  // namespace engine
