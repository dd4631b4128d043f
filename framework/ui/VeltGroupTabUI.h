#pragma once
// A tab group: tab buttons (groupTab) and a parallel list of pages (groupLayer). Choosing a
// tab marks exactly that tab pressed, hides every other page and shows the chosen one,
// optionally sliding the pages across a viewport.
//
// changeTab(index, raise, immediate), for an index inside the tab list (others are ignored):
//   1. with `raise`, onChooseIndex(index) is raised first
//   2. slide (pageSwapTween, a viewport, another tab, not immediate): the incoming page is
//      put one viewport width to the left (going to a lower index) or right (higher) of the
//      viewport and moves onto it; the outgoing page moves one width the other way. Both take
//      0.4 s of real time with an out-expo ease, and a slide still running on a page is
//      killed first. Positions and the width are taken in each page's parent space.
//      Without a slide, a chosen page that a slide once moved is put back on the viewport
//      at once (its running slide killed).
//   3. currentTab = index
//   4. every other page: an active page with a UIElement closes through it; else its canvas
//      group goes transparent and untouchable (useCanvasGroupHide), else its canvas is
//      disabled (useCanvas), else the page is deactivated. The page sliding out is hidden
//      so only when its slide ends, unless it has been chosen again by then.
//   5. the chosen page: canvas group or canvas back on as above, then shown through its
//      UIElement or activated
//   6. tab i is pressed when i == index; the chosen tab's button is drawn on top with
//      bringToFrontOnSelect
// Missing pages (fewer pages than tabs, destroyed pages) are skipped.
//
// Automatic choices: when first active, the group picks defaultTab at once if currentTab is
// still 0 (AtleastOneTabChoosed). When enabled again it picks tab 0 (with a slide) unless
// isLockOnEnable, or another tab is current and not refreshPageOnEnable; without
// AtleastOneTabChoosed, refreshPageOnEnable unpresses every tab. Tab indexes and groups are
// handed to the tabs (reloadTabs) whenever the group is enabled or first active.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/IntEvent.h"
#include "framework/ui/VeltTabUI.h"

class VeltGroupTabUI : public engine::Component {
public:
    static constexpr float SlideDuration = 0.4f;

    std::vector<engine::Ref<VeltTabUI>> groupTab;
    std::vector<engine::Ref<engine::Transform>> groupLayer;
    bool pageSwapTween = false;
    engine::Ref<engine::RectTransform> viewPort;
    IntEvent onChooseIndex;
    int currentTab = 0;
    bool AtleastOneTabChoosed = false;
    bool bringToFrontOnSelect = false;
    int defaultTab = 0;
    bool isLockOnEnable = false;
    bool performOnEnable = true;
    bool refreshPageOnEnable = false;
    bool useCanvasGroupHide = false;
    bool useCanvas = false;
    bool isFirst = true;

    std::vector<engine::Ref<VeltTabUI>>& GroupTab() { return groupTab; }
    std::vector<engine::Ref<engine::Transform>>& GroupLayer() { return groupLayer; }
    int CurrentTab() const { return currentTab; }
    void CurrentTab(int value) { currentTab = value; }

    void reloadTabs();
    void changeTab(int index, bool raise, bool immediate);

    void onEnable() override;
    // The first-active step.
    void onStart() override;

    static void describe(engine::FieldList<VeltGroupTabUI>& f);

private:
    engine::Transform* page(int index) const;
    void hidePage(engine::Transform& page);
    void showPage(engine::Transform& page);
    void slide(int index);
    // Kills the page's running slide, then moves it to a local position; `ended` runs when
    // the slide arrives (never when it is killed).
    void slidePage(engine::Transform& page, const engine::Vector3& to, std::function<void()> ended = {});
    // A page that slides moved goes back onto the viewport at once.
    void settle(engine::Transform& page);

    // Every page a slide has moved, with its latest slide.
    std::unordered_map<engine::Ref<engine::Transform>, engine::TweenHandle> slides_;
};
