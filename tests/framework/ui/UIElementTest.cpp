/*
 * Opens and closes panels and popups, then checks visibility, animation pose and the events
 * raised. A UIElement has two separate states: its IsActive flag, which drops as soon as a close
 * begins, and the object's active state, which lasts until the closing animation arrives. The
 * tests go through the ways these can part or meet again: reversed, immediate, hidden, unloaded
 * and copied elements. A shared journal records show and hide events in order, so it must be
 * cleared wherever earlier steps have already written to it. The popup tests at the end cover the
 * layer that switches such an element, or a plain object, as its content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/UIElement.h"
#include "support/WorldTest.h"

using namespace engine;

namespace ui_element_test {
// Tween players can only be copied from templates as a registered kind.
class CopyablePlayer : public TweenPlayer {};
}  // namespace ui_element_test

ENGINE_KIND_NAMED(ui_element_test::CopyablePlayer, "UIElementTest.CopyablePlayer");

namespace {

using ui_element_test::CopyablePlayer;

// A panel whose show animation scales it from 0 to 1 and whose close animation fades its
// canvas group from 1 to 0, both linear over 0.3 s.
class UIElementTest : public testing_support::WorldTest {
protected:
    // Bare pointers to parts of one scene object. open and close stay null when makePanel was told
    // to leave them out, so tests must check them or know which they asked for.
    struct Panel {
        SceneObject* object = nullptr;
        UIElement* element = nullptr;
        TweenPlayer* open = nullptr;
        TweenPlayer* close = nullptr;
        CanvasGroup* group = nullptr;
        // The show animation scales all axes alike, so x stands for the whole scale: 0 is its
        // start pose and 1 its end.
        float scale() const { return object->transform().localScale().x; }
    };

    // Builds object, animations and element in that order, then wires the journal. With active
    // set, the object is on before the journal listens, so the first enabling is not recorded.
    // With loaded false, onAfterLoad is left out, as for an element put together in code.
    Panel makePanel(bool withShow, bool withClose, bool active = false, bool loaded = true) {
        Panel p;
        p.object = &SceneObject::create("Panel", active);
        p.group = &p.object->addComponent<CanvasGroup>();
        if (withShow) {
            p.open = &p.object->addComponent<TweenPlayer>();
            auto& a = p.open->addAnimation<ScaleAnimation>(&p.object->transform());
            a.from = Vector3::zero();
            a.destination = Vector3::one();
            a.ease = Ease::Linear;
        }
        if (withClose) {
            p.close = &p.object->addComponent<TweenPlayer>();
            auto& a = p.close->addAnimation<AlphaAnimation>();
            a.group = p.group;
            a.from = 1.0f;
            a.destination = 0.0f;
            a.ease = Ease::Linear;
        }
        p.element = &p.object->addComponent<UIElement>();
        p.element->localTweenShow = p.open;
        p.element->tweenClose = p.close;
        // Runs after both tweens are assigned, since loading attaches the element's listeners to
        // their arrival events.
        if (loaded) p.element->onAfterLoad();
        p.element->onShowEvent.add([this] { journal.push_back("show"); });
        p.element->_onShowWiredEvent.add([this] { journal.push_back("wiredShow"); });
        p.element->onHideEvent.add([this] { journal.push_back("hide"); });
        p.element->_onHideWiredEvent.add([this] { journal.push_back("wiredHide"); });
        return p;
    }

    std::vector<std::string> journal;
};

TEST_F(UIElementTest, AnimatedShowAndCloseRunTheirCallbacksOnce) {
    Panel p = makePanel(true, true);
    p.element->show();
    EXPECT_TRUE(p.object->activeSelf());
    EXPECT_TRUE(p.element->IsActive());
    EXPECT_EQ(p.scale(), 0.0f);  // the show starts from its start pose
    stepSeconds(0.5f);
    EXPECT_EQ(p.scale(), 1.0f);

    p.element->close();
    EXPECT_FALSE(p.element->IsActive());
    EXPECT_TRUE(p.object->activeSelf());  // closing: still visible
    // Half of the 0.3 s fade, so the object must still be on; the next wait passes the end and it
    // must be off.
    stepSeconds(0.15f);
    EXPECT_TRUE(p.object->activeSelf());
    stepSeconds(0.35f);
    EXPECT_FALSE(p.object->activeSelf());
    EXPECT_EQ(p.group->alpha, 0.0f);
    // Each event comes once, the code listeners before the wired ones. The hide pair belongs to
    // the object going inactive and not to the call to close().
    EXPECT_EQ(journal, (std::vector<std::string>{"show", "wiredShow", "hide", "wiredHide"}));
}

TEST_F(UIElementTest, ShowingAgainDuringTheCloseKeepsTheElementShown) {
    struct Case {
        const char* name;
        bool withShow;
    };
    for (const Case& c : {Case{"both animations", true}, Case{"close animation only", false}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Starts active, so only a real switch off or on could write to the journal from here.
        Panel p = makePanel(c.withShow, true, true);
        p.element->close();
        stepSeconds(0.15f);
        ASSERT_TRUE(p.close->isRunning());

        p.element->show();
        EXPECT_FALSE(p.close->isRunning());
        EXPECT_EQ(p.group->alpha, 1.0f);  // the close is back at its start pose
        if (c.withShow) {
            EXPECT_EQ(p.scale(), 0.0f);  // and the show runs from its start
        }
        // Far beyond the remaining half of the close. If the interrupted close still reached its
        // end, it would hide the panel here.
        stepSeconds(1.0f);
        EXPECT_TRUE(p.object->activeSelf());
        EXPECT_TRUE(p.element->IsActive());
        EXPECT_EQ(p.group->alpha, 1.0f);
        EXPECT_TRUE(journal.empty());  // it never went inactive
        // Clears away this case's panel before the next one is built.
        Object::destroy(p.object);
        step();
    }
}

TEST_F(UIElementTest, ShowDuringABackwardCloseTurnsAroundWhereItIs) {
    Panel p = makePanel(true, false, true);
    // The panel was made active without ever playing its show, so the animation is put at its end
    // by hand; otherwise there would be nothing to play backward.
    p.open->normalizedTime(1.0f);
    p.element->close();
    // A third of the 0.3 s has run backward, so the scale is about 0.67.
    stepSeconds(0.1f);
    const float midway = p.scale();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);

    p.element->show();
    // The same animation serves both directions, so it only changes direction. Restarting from its
    // start pose would make the panel jump to nothing and grow again.
    EXPECT_EQ(p.scale(), midway);
    stepSeconds(0.5f);
    EXPECT_EQ(p.scale(), 1.0f);
    EXPECT_TRUE(p.object->activeSelf());
}

TEST_F(UIElementTest, ImmediateShowJumpsToTheEndAndDoesNotReplay) {
    Panel p = makePanel(true, true);
    p.element->show(true);
    EXPECT_TRUE(p.object->activeSelf());
    EXPECT_TRUE(p.element->IsActive());
    EXPECT_EQ(p.scale(), 1.0f);
    EXPECT_FALSE(p.open->isRunning());
    // Five steps of 0.05 s are 0.25 s, less than the animation's 0.3 s, so a replay started on
    // enabling would be caught with a scale below 1.
    for (int i = 0; i < 5; ++i) {
        step(0.05f);
        EXPECT_EQ(p.scale(), 1.0f);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"show", "wiredShow"}));

    // Also in the middle of a close.
    p.element->close();
    stepSeconds(0.1f);
    // Has to stop the running close as well as finish the show; the second that follows would
    // otherwise end with the panel faded and hidden.
    p.element->show(true);
    stepSeconds(1.0f);
    EXPECT_TRUE(p.object->activeSelf());
    EXPECT_EQ(p.group->alpha, 1.0f);
    EXPECT_EQ(p.scale(), 1.0f);
}

TEST_F(UIElementTest, CloseWithoutAnimationsOrOnAnInactiveObject) {
    Panel bare = makePanel(false, false, true);
    bare.element->show();
    bare.element->close();
    EXPECT_FALSE(bare.object->activeSelf());  // at once, in the same call
    // The panel was already active, so show() changed nothing and only the hiding is recorded.
    EXPECT_EQ(journal, (std::vector<std::string>{"hide", "wiredHide"}));

    journal.clear();
    Panel hidden = makePanel(true, true, false);
    // Raises the flag on an object that isn't active, so there is something for close() to lower.
    // Nothing visible changes, so no animation starts and no event is raised.
    hidden.element->IsActive(true);
    hidden.element->close();
    EXPECT_FALSE(hidden.element->IsActive());
    EXPECT_FALSE(hidden.close->isRunning());
    EXPECT_FALSE(hidden.open->isRunning());
    EXPECT_TRUE(journal.empty());
}

TEST_F(UIElementTest, CloseWithOnlyAShowAnimationPlaysItBackward) {
    Panel p = makePanel(true, false);
    p.element->show(true);
    p.element->close();
    // Two thirds of the way back the scale is about a third; another 0.2 s passes the end, and the
    // panel hides in the show's start pose.
    stepSeconds(0.2f);
    EXPECT_TRUE(p.object->activeSelf());
    EXPECT_LT(p.scale(), 1.0f);
    stepSeconds(0.2f);
    EXPECT_FALSE(p.object->activeSelf());
    EXPECT_EQ(p.scale(), 0.0f);
}

TEST_F(UIElementTest, ImmediateCloseRaisesTheArrivalAndReadsInactive) {
    struct Case {
        const char* name;
        bool withShow, withClose, active;
    };
    const Case cases[] = {
        {"close animation, shown", true, true, true},
        {"close animation, hidden", true, true, false},
        {"show animation only, shown", true, false, true},
        {"no animation, shown", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel p = makePanel(c.withShow, c.withClose, false);
        // Brings the panel fully on without waiting, so the close begins from a settled state.
        if (c.active) p.element->show(true);
        int arrivals = 0;
        // A close ends in one of two places: the forward end of the close animation or, without
        // one, the start of the show animation played backward. The listener counts in a local of
        // this pass, so the panel is destroyed before the pass ends.
        if (p.close) p.close->onForwardArrived.add([&] { ++arrivals; });
        else if (p.open) p.open->onBackArrived.add([&] { ++arrivals; });
        journal.clear();

        p.element->close(true);
        EXPECT_FALSE(p.object->activeSelf());
        EXPECT_FALSE(p.element->IsActive());
        // Exactly one arrival, even for the hidden panel. Skipping the animation must neither
        // swallow the event nor raise it twice.
        EXPECT_EQ(arrivals, (c.withShow || c.withClose) ? 1 : 0);  // designer listeners still run
        if (p.close) {
            EXPECT_EQ(p.group->alpha, 0.0f);
        } else if (p.open) {
            EXPECT_EQ(p.scale(), 0.0f);
        }
        // A shown panel records hide and wiredHide; a hidden one never goes inactive and records
        // nothing.
        EXPECT_EQ(journal.size(), c.active ? 2u : 0u);
        // Time goes on to show that no leftover animation brings the panel back.
        stepSeconds(0.5f);
        EXPECT_FALSE(p.object->activeSelf());
        Object::destroy(p.object);
        step();
    }

    // false behaves as the animated close.
    Panel p = makePanel(true, true);
    p.element->show(true);
    p.element->close(false);
    EXPECT_FALSE(p.element->IsActive());
    EXPECT_TRUE(p.object->activeSelf());
    stepSeconds(0.5f);
    EXPECT_FALSE(p.object->activeSelf());
}

TEST_F(UIElementTest, ShowBoolAndBackKey) {
    Panel p = makePanel(false, false);
    // The panel has no animations, so both directions take effect within the call.
    p.element->ShowBool(true);
    EXPECT_TRUE(p.object->activeSelf());
    p.element->ShowBool(false);
    EXPECT_FALSE(p.object->activeSelf());

    p.element->show();
    p.element->indexLayer = 4;
    // The back key is used through the interface, as a handler that knows nothing of panels would.
    IBackBehaviour& back = *p.element;
    EXPECT_FALSE(back.BlockHere());
    // Without RegisterOnBack the element neither blocks the key nor reacts to it; with it, the
    // same call closes the panel.
    back.OnBack();
    EXPECT_TRUE(p.object->activeSelf());
    p.element->RegisterOnBack = true;
    EXPECT_TRUE(back.BlockHere());
    EXPECT_EQ(back.GetIndex(), 4);
    back.OnBack();
    EXPECT_FALSE(p.object->activeSelf());
}

TEST_F(UIElementTest, AnElementBuiltByCodeHidesAfterItsAnimatedClose) {
    // The last argument leaves onAfterLoad out, so the element must attach itself to the end of
    // its close in some other way or it would stay visible.
    Panel p = makePanel(true, true, false, false);
    p.element->show(true);
    p.element->close();
    stepSeconds(1.0f);
    EXPECT_FALSE(p.object->activeSelf());
    EXPECT_FALSE(p.element->IsActive());

    // Made active at once and given its animations afterwards: the close still hides it.
    SceneObject& active = SceneObject::create("Late");
    auto& late = active.addComponent<UIElement>();
    auto& fade = active.addComponent<TweenPlayer>();
    auto& a = fade.addAnimation<ScaleAnimation>(&active.transform());
    a.destination = Vector3::zero();
    // The element has been enabled on an active object before this player exists, so a lookup made
    // only at that moment would miss it.
    late.tweenClose = &fade;
    late.show();
    late.close();
    stepSeconds(1.0f);
    EXPECT_FALSE(active.activeSelf());

    // Loading twice does not stack listeners.
    p.element->onAfterLoad();
    // Loading must be repeatable: a second listener on an arrival would run the hiding twice.
    p.element->onAfterLoad();
    EXPECT_EQ(p.close->onForwardArrived.count(), 1u);
    EXPECT_EQ(p.open->onBackArrived.count(), 1u);
}

TEST_F(UIElementTest, ACloseUnderAnInactiveParentFinishesAtOnce) {
    Panel p = makePanel(true, true, true);
    SceneObject& screen = SceneObject::create("Screen");
    p.object->transform().setParent(&screen.transform());
    p.element->show(true);
    screen.setActive(false);
    // Drops what showing the panel and switching off its screen wrote, so that only the close is
    // judged.
    journal.clear();
    // Nothing plays under an inactive parent, so waiting for the close animation would leave the
    // panel switched on, and it would reappear together with its screen.
    p.element->close();
    EXPECT_FALSE(p.object->activeSelf());
    EXPECT_FALSE(p.element->IsActive());
    screen.setActive(true);  // the panel does not come back with its screen
    EXPECT_FALSE(p.object->activeInHierarchy());
    EXPECT_TRUE(journal.empty()) << "it was never enabled under the inactive screen";
}

TEST_F(UIElementTest, ACopyFromATemplateHidesAfterItsCloseAnimation) {
    SceneObject& original = SceneObject::create("Popup", false);
    auto& close = original.addComponent<CopyablePlayer>();
    auto& element = original.addComponent<UIElement>();
    element.tweenClose = &close;

    SceneObject& copy = instantiate(original);
    auto* copied = copy.getComponent<UIElement>();
    ASSERT_NE(copied, nullptr);
    // The copy has to refer to its own player. If it still pointed at the original's, its close
    // would wait on an animation of another object.
    ASSERT_EQ(copied->tweenClose.get(), copy.getComponent<CopyablePlayer>());
    copied->show();
    copied->close();
    // The player holds no animations, yet the close still goes through it and ends in a later
    // step, not within the call.
    EXPECT_TRUE(copy.activeSelf());
    stepSeconds(0.5f);
    EXPECT_FALSE(copy.activeSelf());
}

class BasePopupTest : public testing_support::WorldTest {};

TEST_F(BasePopupTest, EventsSurroundTheContentsShowAndClose) {
    SceneObject& root = SceneObject::create("Popup");
    SceneObject& content = SceneObject::create("Content", root.transform(), false);
    auto& element = content.addComponent<UIElement>();
    auto& popup = root.addComponent<BasePopup>();
    popup.actualContent = &content.transform();
    std::vector<std::string> order;
    // A Ref and not a pointer, because the element is destroyed further down while both listeners
    // stay attached and run again; testing it first keeps them from reading a destroyed element.
    Ref<UIElement> watched = &element;
    // The flag is read inside the events to pin the order: OnShow comes after the content has been
    // shown, OnClose before it starts to close.
    popup.OnShow.add([&] {
        if (watched) order.push_back(watched->IsActive() ? "shown" : "not yet");
    });
    popup.OnClose.add([&] {
        if (watched) order.push_back(watched->IsActive() ? "still shown" : "already closing");
    });

    popup.Show();
    EXPECT_TRUE(popup.IsShow());
    popup.Hide();
    EXPECT_FALSE(popup.IsShow());
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "still shown"}));

    // Without an element the content is switched directly; an inactive parent hides it.
    Object::destroy(&element);
    step();
    popup.Show();
    EXPECT_TRUE(content.activeSelf());
    root.setActive(false);
    // IsShow looks at the whole hierarchy: the content's own switch is still on, but its parent is
    // off.
    EXPECT_FALSE(popup.IsShow());
    root.setActive(true);
    popup.Hide();
    EXPECT_FALSE(content.activeSelf());
}

TEST_F(BasePopupTest, TheContentStartsInItsConfiguredState) {
    for (bool startShow : {true, false}) {
        SceneObject& root = SceneObject::create("Popup");
        // The content begins in the opposite of the configured state, so the popup has to switch
        // it in both passes and can't succeed by doing nothing.
        SceneObject& content = SceneObject::create("Content", root.transform(), !startShow);
        auto& popup = root.addComponent<BasePopup>();
        popup.actualContent = &content.transform();
        popup.startShow = startShow;
        step();
        EXPECT_EQ(content.activeSelf(), startShow);
        EXPECT_EQ(popup.IsShow(), startShow);
    }
}

}  // namespace
