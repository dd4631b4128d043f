/*
 * Runs a tab group with three tabs and three pages through clicks, direct changes and enabling,
 * and compares what was pressed, shown, moved and reported. A change presses the new tab,
 * unpresses the old one, swaps the pages at once or with a slide, and may notify the listeners.
 * The fixture records tab events and chosen indexes in two lists that the tests read and clear.
 * The menu is built inactive, because its first activation followed by a step is what picks the
 * default tab; options that affect that choice must be set before start().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIElement.h"
#include "framework/ui/VeltGroupTabUI.h"
#include "framework/ui/VeltTabUI.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Three tabs and three pages; the viewport is 400 wide and sits at (100, 50); page 1 shows
// and hides through a UIElement.
class TabGroupTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Created inactive so that tabs, pages and viewport are in place before the group is first
        // enabled.
        root = &SceneObject::create("Menu", false);
        group = &root->addComponent<VeltGroupTabUI>();
        SceneObject& bar = SceneObject::create("Bar", root->transform());
        for (int i = 0; i < 3; ++i) {
            SceneObject& t = SceneObject::create("Tab" + std::to_string(i), bar.transform());
            auto& skin = t.addComponent<Image>();
            auto& button = t.addComponent<Button>();
            button.targetGraphic = &skin;
            auto& tab = t.addComponent<VeltTabUI>();
            tab.eventOnPressed.add([this](int index) { events.push_back(index); });
            // Offset by one so that tab 0 has an unpressed code of its own: pressing it records 0
            // and unpressing it records -1. A plain minus sign would make the two the same.
            tab.eventOnUnPress.add([this](int index) { events.push_back(-1 - index); });
            tabs.push_back(&tab);
            group->groupTab.emplace_back(&tab);
        }
        SceneObject& view = SceneObject::create("View", root->transform());
        view.addComponent<RectTransform>().sizeDelta({400, 300});
        // Neither the width nor the position is zero or equal to the other, so a slide that forgot
        // one of them would miss the expected places: 100 at rest, -300 to the left and 500 to the
        // right.
        view.transform().position({100, 50, 0});
        group->viewPort = view.getComponent<RectTransform>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& p = SceneObject::create("Page" + std::to_string(i), root->transform());
            p.transform().position({100, 50, 0});
            pages.push_back(&p);
            group->groupLayer.emplace_back(&p.transform());
        }
        pageElement = &pages[1]->addComponent<UIElement>();
        group->onChooseIndex.add([this](int index) { chosen.push_back(index); });
        // With this on, refreshing on enable chooses a tab; the enable test turns it off to see
        // every tab unpressed instead.
        group->AtleastOneTabChoosed = true;
    }

    // Activates the menu, lets the step choose the default tab, then drops what that recorded.
    // Tests that use it see only their own changes, while those about the first choice have to
    // activate the root themselves.
    void start() {
        root->setActive(true);
        step();
        events.clear();
        chosen.clear();
    }
    // World position, in the same space as the viewport's, so the two can be compared directly.
    float x(int page) const { return pages[static_cast<size_t>(page)]->transform().position().x; }
    std::vector<bool> pressed() const {
        std::vector<bool> out;
        for (VeltTabUI* t : tabs) out.push_back(t->Pressed());
        return out;
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (SceneObject* p : pages) out.push_back(p->activeSelf());
        return out;
    }

    // Bare pointers into the scene, which owns the objects. Once a test destroys a page, its entry
    // in pages must not be read through x() or shown() again.
    SceneObject* root = nullptr;
    VeltGroupTabUI* group = nullptr;
    std::vector<VeltTabUI*> tabs;
    std::vector<SceneObject*> pages;
    UIElement* pageElement = nullptr;
    std::vector<int> events;  // pressed index, or -1 - index for unpressed
    std::vector<int> chosen;
};

TEST_F(TabGroupTest, FirstActivationChoosesTheDefaultTabAtOnce) {
    group->defaultTab = 2;
    // Sliding is switched on to prove that the first choice ignores it.
    group->pageSwapTween = true;
    root->setActive(true);
    EXPECT_TRUE(chosen.empty());  // the enable step leaves the first activation alone
    step();
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(group->CurrentTab(), 2);
    EXPECT_EQ(pressed(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(pageElement->IsActive());  // page 1 closed through its element
    EXPECT_EQ(x(2), 100.0f);  // immediate: no slide
    EXPECT_EQ(TweenSystem::get().activeCount(), 0);
    for (size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(tabs[i]->Index(), static_cast<int>(i));
        EXPECT_EQ(tabs[i]->ParentTab(), group);
    }
}

TEST_F(TabGroupTest, ClicksAndNotification) {
    start();
    ASSERT_EQ(group->CurrentTab(), 0);
    tabs[0]->ButtonTab()->press();  // already pressed: nothing
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(events.empty());

    tabs[1]->ButtonTab()->press();
    EXPECT_EQ(chosen, std::vector<int>{1});
    // The old tab is released before the new one is pressed: -1 is tab 0 going up, then 1 is tab 1
    // going down.
    EXPECT_EQ(events, (std::vector<int>{-1, 1}));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(pageElement->IsActive());

    // The second argument asks for notification and the third for an immediate change, so here the
    // tabs and pages move while chosen keeps its single entry.
    group->changeTab(2, false, true);  // without notification
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(pressed(), (std::vector<bool>{false, false, true}));

    // The current tab again: the event and the pages again, no tab events.
    events.clear();
    group->changeTab(2, true, false);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(events.empty());
}

TEST_F(TabGroupTest, IndexesOutsideTheListAreIgnored) {
    start();
    // One below the list, one just past its end and one far beyond; all three must leave the
    // current tab pressed and notify nobody.
    for (int index : {-1, 3, 100}) {
        group->changeTab(index, true, false);
        EXPECT_TRUE(chosen.empty());
        EXPECT_EQ(group->CurrentTab(), 0);
        EXPECT_EQ(pressed(), (std::vector<bool>{true, false, false}));
    }

    // Fewer pages than tabs, and a destroyed page: the missing ones are skipped.
    group->pageSwapTween = true;
    // Tab 2 now has no page entry and tab 0 an entry whose page is destroyed. Both tabs can still
    // be chosen, since a tab's state doesn't depend on having a page.
    group->groupLayer.resize(2);
    Object::destroy(pages[0]);
    step();
    group->changeTab(2, true, false);
    EXPECT_EQ(group->CurrentTab(), 2);
    EXPECT_FALSE(pageElement->IsActive());
    group->CurrentTab(2);
    group->changeTab(0, true, false);
    EXPECT_EQ(pressed(), (std::vector<bool>{true, false, false}));
}

TEST_F(TabGroupTest, PagesSlideAcrossTheViewportOnRealTime) {
    group->pageSwapTween = true;
    group->defaultTab = 2;
    start();
    // Game time stands still, so the slides finish below only because they run on real time, as a
    // menu over a paused game needs.
    Time::timeScale(0.0f);

    group->changeTab(0, true, false);  // to a lower index: in from the left, out to the right
    // The incoming page is moved to its starting place within the call itself: viewport x 100
    // minus its width 400 is -300. The outgoing page ends at 100 + 400 = 500.
    EXPECT_EQ(x(0), 100.0f - 400.0f);
    stepSeconds(0.2f);
    EXPECT_GT(x(0), -300.0f);
    EXPECT_LT(x(0), 100.0f);
    // Adds up to half a second, by which time the slide must have ended exactly on the viewport.
    stepSeconds(0.3f);
    EXPECT_EQ(x(0), 100.0f);
    EXPECT_EQ(x(2), 100.0f + 400.0f);

    // Immediate changes never slide.
    group->changeTab(1, true, true);
    EXPECT_EQ(x(1), 100.0f);
    EXPECT_EQ(TweenSystem::get().activeCount(), 0);
}

TEST_F(TabGroupTest, TheOutgoingPageHidesWhenItsSlideEnds) {
    group->pageSwapTween = true;
    start();
    group->changeTab(2, true, false);  // page 0 slides out to the left
    // The outgoing page has to stay active while it moves, or it would vanish at the start of its
    // slide; it is hidden on arrival.
    EXPECT_TRUE(pages[0]->activeSelf());
    stepSeconds(0.2f);
    EXPECT_TRUE(pages[0]->activeSelf()) << "still sliding out";
    EXPECT_LT(x(0), 100.0f);
    stepSeconds(0.3f);
    EXPECT_EQ(x(0), 100.0f - 400.0f);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // Chosen again before its slide ended: it stays.
    group->changeTab(0, true, false);
    stepSeconds(0.1f);
    // Page 2 is a tenth of a second into its slide out when it is chosen again. The hiding due at
    // the end of that slide must be dropped with it, or it would switch off the page that is now
    // current.
    group->changeTab(2, true, false);
    stepSeconds(0.5f);
    EXPECT_TRUE(pages[2]->activeSelf());
    EXPECT_EQ(x(2), 100.0f);
}

TEST_F(TabGroupTest, APageShownAtOnceAfterASlideIsBackOnTheViewport) {
    group->pageSwapTween = true;
    group->defaultTab = 2;
    start();
    group->changeTab(0, true, false);
    stepSeconds(0.5f);
    ASSERT_EQ(x(2), 100.0f + 400.0f);  // slid out to the right
    // An immediate change starts no slide, so it has to put the page back on the viewport itself.
    // Merely activating it would leave it at 500, shown but outside the view.
    group->changeTab(2, true, true);
    EXPECT_EQ(x(2), 100.0f);
    EXPECT_TRUE(pages[2]->activeSelf());

    // Also in the middle of its slide out.
    group->changeTab(1, true, false);
    stepSeconds(0.1f);
    group->changeTab(2, true, true);
    EXPECT_EQ(x(2), 100.0f);
    // Long enough for an abandoned slide to finish, which would show as the page drifting off to
    // the right or being hidden.
    stepSeconds(0.5f);
    EXPECT_EQ(x(2), 100.0f);
    EXPECT_TRUE(pages[2]->activeSelf());
}

TEST_F(TabGroupTest, ANewSlideKillsTheOneStillRunningOnTheSamePage) {
    group->pageSwapTween = true;
    start();
    group->changeTab(1, true, false);  // page 1 in from the right, page 0 out to the left
    stepSeconds(0.1f);
    group->changeTab(0, true, false);  // both pages turn before their slides ended
    // Page 0 was on its way out to the left; coming back from a lower index, it starts from the
    // left edge again.
    EXPECT_EQ(x(0), 100.0f - 400.0f);
    EXPECT_EQ(TweenSystem::get().activeCount(), 2);  // one slide per page, not two
    float last = x(0);
    // Thirty steps of a sixtieth make half a second, enough for the whole slide. If the old
    // outward slide still ran, it would pull the page back towards -300 and some step would be
    // lower than the one before.
    for (int i = 0; i < 30; ++i) {
        step(1.0f / 60.0f);
        EXPECT_GE(x(0), last);  // one tween: it never turns back
        last = x(0);
    }
    EXPECT_EQ(x(0), 100.0f);
    EXPECT_EQ(x(1), 100.0f + 400.0f);
}

TEST_F(TabGroupTest, HiddenPagesUseCanvasGroupsCanvasesOrDeactivation) {
    // Each page gets a different way of hiding: page 0 a CanvasGroup, page 2 a Canvas, and page 1
    // keeps its UIElement.
    auto& fade = pages[0]->addComponent<CanvasGroup>();
    auto& canvas = pages[2]->addComponent<Canvas>();
    group->useCanvasGroupHide = true;
    group->useCanvas = true;
    start();
    group->changeTab(1, false, true);
    EXPECT_TRUE(pages[0]->activeSelf());
    // The object stays active, so the group must also stop taking input; with the alpha alone at
    // zero an invisible page would still catch clicks.
    EXPECT_EQ(fade.alpha, 0.0f);
    EXPECT_FALSE(fade.interactable);
    EXPECT_FALSE(fade.blocksRaycasts);
    EXPECT_TRUE(pages[2]->activeSelf());
    EXPECT_FALSE(canvas.enabled());

    group->changeTab(0, false, true);
    EXPECT_EQ(fade.alpha, 1.0f);
    EXPECT_TRUE(fade.interactable);
    EXPECT_TRUE(fade.blocksRaycasts);

    // An inactive page with an element is hidden by the rules, not closed through it.
    pages[1]->setActive(false);
    // Sets the flag by hand on an inactive page. Closing through the element would lower it, so
    // finding it still raised below proves the element was left alone.
    pageElement->IsActive(true);
    group->changeTab(2, false, true);
    EXPECT_TRUE(pageElement->IsActive());
    EXPECT_TRUE(canvas.enabled());
}

TEST_F(TabGroupTest, EnablingAgainChoosesTabZero) {
    group->defaultTab = 2;
    group->pageSwapTween = true;
    start();
    ASSERT_EQ(group->CurrentTab(), 2);

    // Another tab is current and refreshPageOnEnable is off: nothing.
    root->setActive(false);
    root->setActive(true);
    EXPECT_TRUE(chosen.empty());

    group->refreshPageOnEnable = true;
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(chosen, std::vector<int>{0});  // tab 0, not the default
    EXPECT_EQ(x(0), 100.0f - 400.0f);         // with a slide

    chosen.clear();
    // The lock wins over refreshPageOnEnable, which is still on from above.
    group->isLockOnEnable = true;
    root->setActive(false);
    root->setActive(true);
    EXPECT_TRUE(chosen.empty());

    // Without a required tab, refreshing unpresses every tab.
    group->AtleastOneTabChoosed = false;
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(pressed(), (std::vector<bool>{false, false, false}));
}

TEST_F(TabGroupTest, TabSkinFollowsThePressedState) {
    Sprite normal("normal", 10, 10), down("down", 10, 10);
    VeltTabUI& tab = *tabs[0];
    tab.colorPressed = Color::red();
    tab.colorNormal = Color::gray();
    tab.normalSprite2D = &normal;
    tab.pressedSprite2D = &down;
    Image& skin = *tab.ImageSkin();
    // Blue is neither the pressed nor the normal colour, so any repaint would show.
    skin.color(Color::blue());

    tab.Pressed(false);  // its state already: nothing at all
    EXPECT_EQ(skin.color(), Color::blue());
    EXPECT_TRUE(events.empty());

    // The events carry the tab's own index and not its place in the group: 5 when pressed and -1 -
    // 5 = -6 when released.
    tab.Index(5);
    tab.Pressed(true);
    EXPECT_EQ(skin.color(), Color::red());
    EXPECT_EQ(skin.sprite(), &down);
    tab.Pressed(false);
    EXPECT_EQ(skin.color(), Color::gray());
    EXPECT_EQ(skin.sprite(), &normal);
    EXPECT_EQ(events, (std::vector<int>{5, -6}));

    // With colouring off the skin keeps its last gray, and with no pressed sprite it keeps the
    // normal one instead of losing its picture.
    tab.colorActive = false;
    tab.pressedSprite2D = nullptr;
    tab.Pressed(true);
    EXPECT_EQ(skin.color(), Color::gray());
    EXPECT_EQ(skin.sprite(), &normal);
}

TEST_F(TabGroupTest, TheChosenTabCanBeDrawnOnTop) {
    group->bringToFrontOnSelect = true;
    start();
    group->changeTab(1, false, true);
    // Index 2 is the last of three siblings, and later siblings are drawn over earlier ones.
    EXPECT_EQ(tabs[1]->transform().siblingIndex(), 2);
    tabs[1]->UnregisterClick();
    tabs[2]->UnregisterClick();
    // Tab 2's button no longer reaches the group, so tab 1 stays current.
    tabs[2]->ButtonTab()->press();
    EXPECT_EQ(group->CurrentTab(), 1);
}

}  // namespace
