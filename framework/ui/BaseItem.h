#pragma once
// One view of a list view (BaseBox): draws one datum. Subclasses override setData to draw,
// storing the datum through this base step.
//
// T is a handle type (std::shared_ptr<X>, engine::Ref<X> or X*): the empty handle is the
// "no datum" value and == is identity.
//
// The buttons inside a view call executeFirst / executeSecond: entry i of onDataAction is
// raised with the datum, then entry i of onItemAction with the view (as engine::Component*).
// A list view shares its own handler lists with every view it binds.

#include <any>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/ObjectEvent.h"

namespace VeltEngine::UI {

template <class T>
class BaseItem : public engine::Component {
public:
    T _data{};
    T _initData{};  // shown when the view first becomes active, when set
    ObjectEventList onDataAction = makeObjectEventList();
    ObjectEventList onItemAction = makeObjectEventList();
    engine::Ref<engine::Transform> parentBox;  // the list view that bound it
    bool Using = false;  // bound by the current repaint
    bool Dirty = false;  // (re)appearing in this repaint rather than staying from the last
    int Index = 0;       // position of its datum in the data source

    virtual T Data() const { return _data; }
    virtual void Data(T value) { setData(std::move(value)); }

    void onStart() override {
        if (!(_initData == nullptr)) setData(_initData);
    }

    virtual void setData(T value) { _data = std::move(value); }
    // Draws the current datum again.
    virtual void Refresh() { setData(Data()); }

    void executeIndex(int i) {
        if (i < 0) return;
        const size_t n = static_cast<size_t>(i);
        if (onDataAction && n < onDataAction->size()) (*onDataAction)[n].invoke(std::any(Data()));
        if (onItemAction && n < onItemAction->size())
            (*onItemAction)[n].invoke(std::any(static_cast<engine::Component*>(this)));
    }
    virtual void executeFirst() { executeIndex(0); }
    void executeSecond() { executeIndex(1); }

    // The base ignores the flag; views with animations use it.
    virtual void show(bool imediately) {
        (void)imediately;
        sceneObject().setActive(true);
    }
    virtual void hide() { sceneObject().setActive(false); }
};

}  // namespace VeltEngine::UI
