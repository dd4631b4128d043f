/*
 * Keeps a small set of item views matched to the visible part of the list. The content rectangle's
 * anchored position is the scroll state: scrollPosition converts it to and from items, and rebuild
 * turns it into an index range, retires views outside it, fills the gaps from the free list or the
 * factory, then places and binds them. A completed rebuild records the position in lastPosition_,
 * which onLateUpdate compares to notice movement from elsewhere. The content must be set before
 * anything shows, and the factory before the first view is needed.
 */
#include "engine/ui/ListView.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ListItemView::onPointerClick(PointerEventData& e) {
    if (ListViewBase* l = list_.get()) l->handleClick(*this, e);
}

void ListViewBase::select(int index) {
    // An index outside the data clears the selection instead of failing.
    if (index < -1 || index >= itemCount()) index = -1;
    if (index == selected_) return;
    selected_ = index;
    onSelectionChanged.invoke(index);
}

void ListViewBase::handleClick(ListItemView& view, PointerEventData& e) {
    // Read once up front, as a selection handler may rebind the view to another index. The
    // selection signal comes before the click; clicking the selected item again raises only the
    // click.
    const int index = view.index();
    select(index);
    onItemClick.invoke(index, view, e);
}

float ListViewBase::viewSize() const {
    RectTransform* v = viewport.get();
    if (!v) v = getComponent<RectTransform>();
    if (!v) return 0.0f;
    return vertical ? v->height() : v->width();
}

float ListViewBase::maxScrollPosition() const {
    // The last item has no gap after it. Ten items of 100 with spacing 10 take 1090; a viewport of
    // 400 leaves 690 to scroll, about 6.27 items.
    const float total = static_cast<float>(itemCount()) * stride() - spacing;
    const float room = total - viewSize();
    return room > 0.0f && stride() > 0.0f ? room / stride() : 0.0f;
}

float ListViewBase::scrollPosition() const {
    RectTransform* c = content.get();
    if (!c || stride() <= 0.0f) return 0.0f;
    const Vector2 p = c->anchoredPosition();
    // Scrolling forward moves vertical content up (positive y) but horizontal content left
    // (negative x), hence the sign change.
    return (vertical ? p.y : -p.x) / stride();
}

void ListViewBase::scrollPosition(float items) {
    RectTransform* c = content.get();
    if (!c) return;
    items = math::clamp(items, 0.0f, maxScrollPosition());
    const float offset = items * stride();
    c->anchoredPosition(vertical ? Vector2(0.0f, offset) : Vector2(-offset, 0.0f));
    rebuild(false);
}

// Pins the content to the leading edge and stretches it across the other axis, so an anchored
// position of zero means the first item is at the start.
void ListViewBase::layoutContent() {
    RectTransform* c = content.get();
    if (!c) return;
    const float total = std::max(0.0f, static_cast<float>(itemCount()) * stride() - spacing);
    const Vector2 pos = c->anchoredPosition();
    if (vertical) {
        c->anchorMin({0.0f, 1.0f});
        c->anchorMax({1.0f, 1.0f});
        c->pivot({0.5f, 1.0f});
        c->sizeDelta({0.0f, total});
    } else {
        c->anchorMin({0.0f, 0.0f});
        c->anchorMax({0.0f, 1.0f});
        c->pivot({0.0f, 0.5f});
        c->sizeDelta({total, 0.0f});
    }
    c->anchoredPosition(pos);
}

std::vector<ListItemView*> ListViewBase::items() const {
    std::vector<ListItemView*> out;
    for (const auto& [i, v] : shown_)
        if (ListItemView* view = v.get()) out.push_back(view);
    return out;
}

ListItemView* ListViewBase::viewAt(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.get();
}

void ListViewBase::refresh() { rebuild(true); }

void ListViewBase::rebuild(bool rebindAll) {
    RectTransform* c = content.get();
    if (!c) return;
    layoutContent();
    const int count = itemCount();
    if (selected_ >= count) select(-1);
    // This empty range stays when there is no data or the stride is not positive, so every shown
    // view is retired.
    int first = 0, last = -1;
    if (count > 0 && stride() > 0.0f) {
        const float pos = std::max(0.0f, scrollPosition());
        first = std::max(0, static_cast<int>(std::floor(pos)) - 1);
        // With stride 110, viewport 400 and position 2.5, first is 1 and last is floor(675 / 110)
        // + 1 = 7. With three items per line and ten items, the range then widens to whole lines,
        // 0 to 8.
        last = std::min(count - 1, static_cast<int>(std::floor((pos * stride() + viewSize()) / stride())) + 1);
        const int line = std::max(1, itemsPerLine);
        first = first / line * line;
        last = std::min(count - 1, (last / line + 1) * line - 1);
    }
    // Views leaving the range go back to the free list.
    for (auto it = shown_.begin(); it != shown_.end();) {
        ListItemView* v = it->second.get();
        if (v && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (v) {
            v->sceneObject().setActive(false);
            free_.push_back(it->second);
        }
        it = shown_.erase(it);
    }
    for (int i = first; i <= last; ++i) {
        ListItemView* view = viewAt(i);
        const bool fresh = view == nullptr;
        if (fresh) {
            // Views in the free list may have been destroyed meanwhile, so entries are popped
            // until a live one turns up.
            while (!free_.empty() && !view) {
                view = free_.back().get();
                free_.pop_back();
            }
            if (!view) {
                if (!itemFactory) throw InvalidOperation("list view has no item factory");
                view = &itemFactory(c->transform());
                if (view->transform().parent() != &c->transform()) view->transform().setParent(&c->transform(), false);
            }
            view->sceneObject().setActive(true);
            shown_[i] = Ref<ListItemView>(view);
        }
        if (auto* r = view->getComponent<RectTransform>()) {
            if (vertical) {
                r->anchorMin({0.0f, 1.0f});
                r->anchorMax({1.0f, 1.0f});
                r->pivot({0.5f, 1.0f});
                r->sizeDelta({0.0f, itemExtent});
                // Y grows upwards, so later items lie at negative offsets: item 3 with stride 110
                // sits at −330.
                r->anchoredPosition({0.0f, -static_cast<float>(i) * stride()});
            } else {
                r->anchorMin({0.0f, 0.0f});
                r->anchorMax({0.0f, 1.0f});
                r->pivot({0.0f, 0.5f});
                r->sizeDelta({itemExtent, 0.0f});
                r->anchoredPosition({static_cast<float>(i) * stride(), 0.0f});
            }
        }
        // A reused view still carries its old index, which may equal the new one; fresh forces a
        // bind then, since the data may have changed while it was hidden.
        if (fresh || rebindAll || view->index_ != i) {
            view->index_ = i;
            // Set before onBind, so that listView() and datum() work inside it.
            view->list_ = Ref<ListViewBase>(this);
            view->onBind();
        }
    }
    lastPosition_ = scrollPosition();
}

void ListViewBase::onLateUpdate() {
    // Follows the content when something else (a drag, a scroll view's inertia) moved it.
    if (content && scrollPosition() != lastPosition_) rebuild(false);
}

}  // namespace engine
