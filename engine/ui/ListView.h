#pragma once
// A virtualised list: only the items inside the viewport (plus one either side) have views.
// Views are made by a factory the screen supplies, parented to the content rectangle, and
// reused as the list scrolls; each knows its index. The scroll position is counted in items
// (0: the first item at the viewport's leading edge), so it can be tweened to an index.
//
// ListView<T> holds the data in an observable list; every change rebinds the views at once.
// A sort comparison sorts the data (now and after every later change). A click on a view
// selects its index and raises onItemClick with (index, view, pointer data).
//
// Kinds: "ListItemView" (a view; nothing to configure) and the abstract "ListViewBase"
// (configured: viewport, content, vertical, itemExtent, spacing) that a game's ListView<T>
// derives its own kind from. The factory and the data are wired by code. Capture a list
// before it shows views: views shown at capture are copied as plain children of the
// content, unknown to the copy's list.

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/ObservableList.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ListViewBase;
class RectTransform;
class Transform;
template <class T>
class FieldList;


class ListItemView : public Component, public IPointerClickHandler {
public:
    int index() const { return index_; }
    ListViewBase* listView() const { return list_.get(); }
    // The datum this view shows; T must be the list's data type.
    template <class T> const T& datum() const;

    // Called after the view got (or changed) its index.
    virtual void onBind() {}

    void onPointerClick(PointerEventData& e) override;

private:
    friend class ListViewBase;
    int index_ = -1;
    Ref<ListViewBase> list_;
};

class ListViewBase : public Component {
public:
    using Factory = std::function<ListItemView&(Transform& parent)>;

    Factory itemFactory;
    Ref<RectTransform> viewport;  // absent: this object's rectangle
    Ref<RectTransform> content;   // required: parent of the views
    bool vertical = true;
    float itemExtent = 100.0f;    // height (vertical) or width of one item
    float spacing = 0.0f;
    // Items laid out side by side on one line (a grid's row): a line partly in view gets
    // views for all of its items, not only for those past the scroll position.
    int itemsPerLine = 1;

    Signal<int, ListItemView&, PointerEventData&> onItemClick;
    Signal<int> onSelectionChanged;  // -1 when cleared

    virtual int itemCount() const = 0;

    int selectedIndex() const { return selected_; }
    void select(int index);
    void clearSelection() { select(-1); }

    float scrollPosition() const;
    // Clamped to 0..maxScrollPosition().
    void scrollPosition(float items);
    float maxScrollPosition() const;
    // Brings the item to the leading edge (as far as the list can scroll).
    void scrollToIndex(int index) { scrollPosition(static_cast<float>(index)); }

    // Views currently shown, in index order ("one view per shown datum").
    std::vector<ListItemView*> items() const;
    ListItemView* viewAt(int index) const;
    // Rebinds every shown view (after data changed in place).
    void refresh();

    void onEnable() override { rebuild(true); }
    void onLateUpdate() override;

    static void describe(FieldList<ListViewBase>& f);

protected:
    void handleClick(ListItemView& view, PointerEventData& e);
    void rebuild(bool rebindAll);
    friend class ListItemView;

private:
    float stride() const { return itemExtent + spacing; }
    float viewSize() const;
    void layoutContent();
    std::map<int, Ref<ListItemView>> shown_;
    std::vector<Ref<ListItemView>> free_;
    int selected_ = -1;
    float lastPosition_ = -1.0f;
};

template <class T>
class ListView : public ListViewBase {
public:
    using Comparison = std::function<bool(const T&, const T&)>;

    ListView() {
        data_.changed.add([this](ListChange, int) { dataChanged(); }, this);
    }

    ObservableList<T>& data() { return data_; }
    const ObservableList<T>& data() const { return data_; }
    // Replaces every datum (one rebuild) and clears the selection.
    void setData(const std::vector<T>& values) {
        quiet_ = true;
        data_.clear();
        for (const T& v : values) data_.add(v);
        quiet_ = false;
        clearSelection();
        dataChanged();
    }
    // Sorts the data now and after every later change; an empty comparison stops sorting.
    void sortComparison(Comparison comparison) {
        comparison_ = std::move(comparison);
        dataChanged();
    }
    const T& itemAt(int index) const { return data_[index]; }
    int itemCount() const override { return data_.count(); }

private:
    void dataChanged() {
        if (quiet_) return;
        if (comparison_) {
            std::vector<T> sorted = data_.items();
            std::stable_sort(sorted.begin(), sorted.end(), comparison_);
            if (sorted != data_.items()) {
                quiet_ = true;
                for (int i = 0; i < static_cast<int>(sorted.size()); ++i) data_.set(i, sorted[static_cast<size_t>(i)]);
                quiet_ = false;
            }
        }
        if (created()) rebuild(true);
    }

    ObservableList<T> data_;
    Comparison comparison_;
    bool quiet_ = false;
};

template <class T>
const T& ListItemView::datum() const {
    auto* list = dynamic_cast<ListView<T>*>(list_.get());
    if (!list) throw InvalidCast("item view is not bound to a list of this type");
    return list->itemAt(index_);
}

}  // namespace engine
