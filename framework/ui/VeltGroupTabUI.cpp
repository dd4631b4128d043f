/*
 * Switches between pages in step with a row of tabs. Every choice goes through changeTab, which
 * places the incoming page by slide or settle, hides the others through hidePage, shows the chosen
 * one through showPage and then updates the tabs. currentTab is the shared state: slide still
 * needs the old value, and the callback at a slide's end compares against the new one. slides_
 * remembers which pages have been moved, so a later choice can stop or undo a slide.
 */
#include "framework/ui/VeltGroupTabUI.h"

#include <array>

#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIElement.h"

using engine::Transform;
using engine::Vector3;

namespace {

Vector3 inParentSpace(const Transform& page, const Vector3& world) {
    const Transform* parent = page.parent();
    return parent ? parent->inverseTransformPoint(world) : world;
}

}  // namespace

void VeltGroupTabUI::reloadTabs() {
    // The index is the position in groupTab, with empty entries counted, so it keeps matching
    // groupLayer. After a change to groupTab the tabs hold old indexes until this runs again.
    for (size_t i = 0; i < groupTab.size(); ++i)
        if (VeltTabUI* tab = groupTab[i].get()) {
            tab->Index(static_cast<int>(i));
            tab->ParentTab(this);
        }
}

Transform* VeltGroupTabUI::page(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= groupLayer.size()) return nullptr;
    return groupLayer[static_cast<size_t>(index)].get();
}

void VeltGroupTabUI::changeTab(int index, bool raise, bool immediate) {
    if (index < 0 || static_cast<size_t>(index) >= groupTab.size()) return;
    if (raise) onChooseIndex.invoke(index);
    // Read after the event, so a listener that itself changes the tab is taken into account;
    // listeners still see the old currentTab.
    const int outgoing = currentTab;
    const bool sliding = pageSwapTween && currentTab != index && page(index) && !immediate && viewPort;
    // Must run before currentTab is assigned: slide takes the direction and the outgoing page from
    // the old value.
    if (sliding) slide(index);
    else if (Transform* chosen = page(index)) settle(*chosen);
    currentTab = index;
    for (size_t i = 0; i < groupLayer.size(); ++i) {
        const int other = static_cast<int>(i);
        if (other == index || (sliding && other == outgoing)) continue;  // the outgoing hides at its slide's end
        if (Transform* hidden = page(other)) hidePage(*hidden);
    }
    if (Transform* chosen = page(index)) showPage(*chosen);
    for (size_t i = 0; i < groupTab.size(); ++i) {
        VeltTabUI* tab = groupTab[i].get();
        if (!tab) continue;
        const bool pressed = static_cast<int>(i) == index;
        tab->Pressed(pressed);
        if (pressed && bringToFrontOnSelect) {
            // The button may sit on another object than the tab, and then it is the button's
            // object that moves among its siblings.
            engine::Button* button = tab->ButtonTab();
            (button ? button->transform() : tab->transform()).setAsLastSibling();
        }
    }
}

void VeltGroupTabUI::slide(int index) {
    const engine::RectTransform& view = *viewPort;
    const std::array<Vector3, 4> corners = view.worldCorners();
    const Vector3 spot = view.transform().position();
    // From tab 0 to tab 2, d is −1: with a width of 800 and the viewport at x = 0, the incoming
    // page starts at 800 and the outgoing one ends at −800.
    const float d = currentTab > index ? 1.0f : -1.0f;
    // Width and positions in the page's own parent space, so a scaled canvas moves pages by
    // exactly one viewport.
    auto widthFor = [&](const Transform& p) {
        return inParentSpace(p, corners[3]).x - inParentSpace(p, corners[0]).x;
    };

    Transform& incoming = *page(index);
    const Vector3 target = inParentSpace(incoming, spot);
    const float w = widthFor(incoming);
    incoming.localPosition(target - Vector3(w * d, 0.0f, 0.0f));
    slidePage(incoming, target);

    // A negative currentTab means no page is leaving; the incoming one still slides.
    if (currentTab < 0) return;
    if (Transform* outgoing = page(currentTab)) {
        const float wo = widthFor(*outgoing);
        const int left = currentTab;
        // The callback can run after the group is destroyed, so it holds a Ref and an index and
        // looks both up again on arrival.
        const engine::Ref<VeltGroupTabUI> self(this);
        slidePage(*outgoing, inParentSpace(*outgoing, spot) + Vector3(wo * d, 0.0f, 0.0f), [self, left] {
            VeltGroupTabUI* group = self.get();
            if (!group || group->currentTab == left) return;
            if (Transform* gone = group->page(left)) group->hidePage(*gone);
        });
    }
}

void VeltGroupTabUI::slidePage(Transform& page, const Vector3& to, std::function<void()> ended) {
    engine::TweenHandle& handle = slides_[&page];
    // Without this, two moves would write the same page's position. The kill also drops the old
    // slide's end callback, so a page chosen again is not hidden by it.
    handle.kill();
    auto& move = engine::Tweens::localMove(page, to, SlideDuration).ease(engine::Ease::OutExpo).unscaled();
    if (ended) move.onComplete(std::move(ended));
    handle = move;
    // Forget pages that are gone, so the table does not grow with dead entries.
    std::erase_if(slides_, [](const auto& entry) { return !entry.first; });
}

void VeltGroupTabUI::settle(Transform& page) {
    auto it = slides_.find(engine::Ref<Transform>(&page));
    // A page that no slide has moved keeps the position it was given in the scene.
    if (it == slides_.end() || !viewPort) return;
    it->second.kill();
    page.localPosition(inParentSpace(page, viewPort->transform().position()));
}

void VeltGroupTabUI::hidePage(Transform& page) {
    engine::SceneObject& object = page.sceneObject();
    UIElement* element = page.getComponent<UIElement>();
    if (object.activeSelf() && element) {
        element->close();
        return;
    }
    // An inactive page with a UIElement also comes here, since it has nothing left to close.
    if (useCanvasGroupHide)
        if (engine::CanvasGroup* group = page.getComponent<engine::CanvasGroup>()) {
            group->alpha = 0.0f;
            group->interactable = false;
            group->blocksRaycasts = false;
            return;
        }
    if (useCanvas)
        if (engine::Canvas* canvas = page.getComponent<engine::Canvas>()) {
            canvas->enabled(false);
            return;
        }
    object.setActive(false);
}

void VeltGroupTabUI::showPage(Transform& page) {
    bool restored = false;
    // Follows the order of hidePage: where a canvas group does the hiding, the canvas was never
    // disabled and is left alone.
    if (useCanvasGroupHide)
        if (engine::CanvasGroup* group = page.getComponent<engine::CanvasGroup>()) {
            group->alpha = 1.0f;
            group->interactable = true;
            group->blocksRaycasts = true;
            restored = true;
        }
    if (!restored && useCanvas)
        if (engine::Canvas* canvas = page.getComponent<engine::Canvas>()) canvas->enabled(true);
    if (UIElement* element = page.getComponent<UIElement>()) element->show();
    else page.sceneObject().setActive(true);
}

void VeltGroupTabUI::onEnable() {
    reloadTabs();
    if (AtleastOneTabChoosed) {
        // Until onStart clears isFirst, the opening choice is left to it.
        if (isFirst || isLockOnEnable) return;
        // With tab 2 current and refreshPageOnEnable set, the group returns to tab 0, not to
        // defaultTab. performOnEnable decides whether onChooseIndex is raised.
        if (currentTab != 0 && !refreshPageOnEnable) return;
        changeTab(0, performOnEnable, false);
    } else if (refreshPageOnEnable) {
        for (const auto& ref : groupTab)
            if (VeltTabUI* tab = ref.get()) tab->Pressed(false);
    }
}

void VeltGroupTabUI::onStart() {
    isFirst = false;
    reloadTabs();
    // A currentTab other than 0, set before this step, is kept and defaultTab is not applied.
    if (currentTab == 0 && AtleastOneTabChoosed) changeTab(defaultTab, performOnEnable, true);
}

void VeltGroupTabUI::describe(engine::FieldList<VeltGroupTabUI>& f) {
    f.field("groupTab", &VeltGroupTabUI::groupTab);
    f.field("groupLayer", &VeltGroupTabUI::groupLayer);
    f.field("pageSwapTween", &VeltGroupTabUI::pageSwapTween);
    f.field("viewPort", &VeltGroupTabUI::viewPort);
    f.field("currentTab", &VeltGroupTabUI::currentTab);
    f.field("AtleastOneTabChoosed", &VeltGroupTabUI::AtleastOneTabChoosed);
    f.field("bringToFrontOnSelect", &VeltGroupTabUI::bringToFrontOnSelect);
    f.field("defaultTab", &VeltGroupTabUI::defaultTab);
    f.field("isLockOnEnable", &VeltGroupTabUI::isLockOnEnable);
    f.field("performOnEnable", &VeltGroupTabUI::performOnEnable);
    f.field("refreshPageOnEnable", &VeltGroupTabUI::refreshPageOnEnable);
    f.field("useCanvasGroupHide", &VeltGroupTabUI::useCanvasGroupHide);
    f.field("useCanvas", &VeltGroupTabUI::useCanvas);
}

ENGINE_KIND(VeltGroupTabUI);
