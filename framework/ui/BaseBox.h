#pragma once
// A list view: one item view (TItem, a VeltEngine::UI::BaseItem<TData>) per entry of its
// data source. Views are never destroyed: every view ever made stays in `items`, surplus
// views are hidden, and each repaint binds views to data again (with findExistData a view
// keeps the datum it already shows). After a repaint the ILayoutGroup components of
// `attachMent` place the views.
//
// TData is a handle type (std::shared_ptr<X>, engine::Ref<X> or X*): the empty handle is a
// null datum and == is identity. The data source is a list held by value; there is no
// "missing" list, an empty one stands for it.
//
// repaint():
//   1. `Item` is cleared; every view: Dirty = !Using, Using = false, hide()
//   2. with findExistData, from the last datum to the first, a view already showing a
//      datum (same object) is reserved for it
//   3. from the first datum to the last (i its position): the reserved view (findExistData)
//      or the first free view, or a new one copied from `itemTemplate` under `attachMent`,
//      gets Index = i, the datum (setDataItem) and the shared handler lists; showNewItem runs
//      once for a view that (re)appears; then show(!isItemEffect()) and Using = true.
//      Non-null data are mapped to their view in `Item` (a later equal key replaces).
//   4. resortItem() when `attachMent` is set.
// Since every view is hidden in 1 and the bound ones shown in 3, a bound view's disable
// and enable callbacks run on every repaint.
// With findExistData an object listed twice is shown by one view (the later position).
// New views are copies of the template's object (engine::instantiate), so every component
// on it must be a registered kind; the copies get their after-load steps like any template.

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/ILayoutGroup.h"
#include "framework/ui/ObjectEvent.h"

template <class TItem, class TData>
class BaseBox : public engine::Component {
public:
    engine::Ref<engine::SceneObject> attachMent;  // parent of new views; its layouts place them
    engine::Ref<TItem> itemTemplate;
    bool findExistData = false;
    ObjectEventList onDataAction = makeObjectEventList();  // handed to every view
    ObjectEventList onItemClick = makeObjectEventList();   // handed to every view as onItemAction
    std::vector<TData> _infos;
    std::vector<engine::Ref<TItem>> items;  // every view made so far, in creation order
    std::unordered_map<TData, engine::Ref<TItem>> Item;  // the view of each non-null datum

    virtual const std::vector<TData>& DataSource() const { return _infos; }
    // With nothing shown before, every active view is switched off first.
    virtual void DataSource(std::vector<TData> value) {
        if (_infos.empty())
            for (TItem* view : liveViews())
                if (view->sceneObject().activeSelf()) view->sceneObject().setActive(false);
        _infos = std::move(value);
        repaint();
    }

    const std::vector<engine::Ref<TItem>>& Items() const { return items; }
    void Items(std::vector<engine::Ref<TItem>> value) { items = std::move(value); }

    // Views placed in the scene start hidden while there is nothing to show.
    void onCreate() override {
        if (!_infos.empty()) return;
        for (TItem* view : liveViews())
            if (view->sceneObject().activeSelf()) view->sceneObject().setActive(false);
    }

    virtual void setDataItem(TData datum, TItem* view) {
        view->parentBox = &transform();
        view->Data(std::move(datum));
    }
    // A view shown anew after being free; a hook for appear animations.
    virtual void showNewItem(TItem* view) { (void)view; }
    // True shows views with their animation.
    virtual bool isItemEffect() { return false; }
    virtual void resortItem() {
        if (engine::SceneObject* container = attachMent.get())
            for (ILayoutGroup* layout : container->getComponents<ILayoutGroup>()) layout->Reposition();
    }

    void repaint() {
        Item.clear();
        for (TItem* view : liveViews()) {
            view->Dirty = !view->Using;
            view->Using = false;
            view->hide();
        }
        const std::vector<TData> data = _infos;  // hooks may change the source meanwhile
        if (findExistData)
            for (size_t i = data.size(); i-- > 0;)
                if (!isNull(data[i]))
                    if (TItem* view = findView(data[i])) view->Using = true;
        for (size_t i = 0; i < data.size(); ++i) {
            const TData& datum = data[i];
            TItem* view = nullptr;
            if (!isNull(datum) && findExistData) view = obtainItemExistData(datum);
            if (view) {
                Item[datum] = view;
                view->Index = static_cast<int>(i);
                setDataItem(datum, view);
                shareHandlers(view);
            } else {
                view = obtainItemNewData(datum, static_cast<int>(i));
                if (!view) continue;
                if (!isNull(datum)) Item[datum] = view;
            }
            view->show(!isItemEffect());
            view->Using = true;
        }
        if (attachMent) resortItem();
    }

    // The first view showing this very object (used or not); it is marked used.
    TItem* obtainItemExistData(const TData& datum) {
        TItem* view = findView(datum);
        if (!view) return nullptr;
        view->Using = true;
        if (view->Dirty) showNewItem(view);
        return view;
    }

    // The first free view, else a new copy of the template; bound to the datum.
    TItem* obtainItemNewData(TData datum, int i) {
        for (TItem* view : liveViews())
            if (!view->Using) {
                view->Index = i;
                view->Dirty = true;
                setDataItem(std::move(datum), view);
                shareHandlers(view);
                showNewItem(view);
                return view;
            }
        TItem* view = makeView();
        if (!view) return nullptr;
        view->Index = i;
        view->Dirty = true;
        setDataItem(std::move(datum), view);
        showNewItem(view);
        shareHandlers(view);
        items.emplace_back(view);
        return view;
    }

    std::vector<TItem*> GetItemsActive() const {
        std::vector<TItem*> out;
        for (const auto& ref : items)
            if (TItem* view = ref.get())
                if (view->sceneObject().activeSelf()) out.push_back(view);
        return out;
    }

private:
    static bool isNull(const TData& datum) { return datum == nullptr; }

    // Views destroyed by someone else are passed over.
    std::vector<TItem*> liveViews() const {
        std::vector<TItem*> out;
        out.reserve(items.size());
        for (const auto& ref : items)
            if (TItem* view = ref.get()) out.push_back(view);
        return out;
    }

    TItem* findView(const TData& datum) const {
        for (const auto& ref : items)
            if (TItem* view = ref.get())
                if (view->Data() == datum) return view;
        return nullptr;
    }

    void shareHandlers(TItem* view) {
        view->onDataAction = onDataAction;
        view->onItemAction = onItemClick;
    }

    TItem* makeView() {
        TItem* prototype = itemTemplate.get();
        if (!prototype) {
            engine::Log::error("List view \"" + sceneObject().name() + "\" has no item template");
            return nullptr;
        }
        engine::Transform* parent = attachMent ? &attachMent->transform() : nullptr;
        engine::SceneObject& copy = engine::instantiate(prototype->sceneObject(), parent);
        TItem* view = copy.getComponent<TItem>();
        if (!view) {
            engine::Log::error("The item template of \"" + sceneObject().name() + "\" has no item view on its root");
            engine::Object::destroy(&copy);
        }
        return view;
    }
};
