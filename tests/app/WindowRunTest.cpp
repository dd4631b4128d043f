// The windowed game's frame, on a window without a screen: input into the event system, the
// keys, pause on minimise and the world stepped on the real time of each frame.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/FakeWindow.h"
#include "app/WindowRun.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestSupport.h"
#include "framework/ui/UIElement.h"

namespace {

using Kind = engine::WindowEvent::Kind;
using Trovek::App::BackAction;
using Trovek::App::WindowRun;
using namespace std::chrono_literals;

// Every pause and resume the world sends.
class PauseRecorder : public engine::Component {
public:
    // Kept in order of arrival, so a pause sent twice would show as an extra entry.
    std::vector<bool> heard;
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

// Each drawer captures its own copy of its label, so it stays valid after the list passed in is
// gone. The text it draws identifies it in a presented frame.
std::vector<WindowRun::Drawer> labelled(std::vector<std::string> labels) {
    std::vector<WindowRun::Drawer> drawers;
    for (const std::string& label : labels)
        drawers.push_back([label](engine::DrawList& list) {
            list.text(engine::DrawList::quadOf({0, 0, 10, 10}), label, {}, 12, engine::Color::white());
        });
    return drawers;
}

class WindowRunTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        canvas = &ui_test::makeCanvas();
    }
    // One frame after `wall` of real time.
    bool frame(WindowRun& run, std::chrono::nanoseconds wall = 16'666'667ns) {
        // Real time is moved by hand before the step, so the step finds exactly `wall` elapsed:
        // 16'666'667 ns is the 1/60 s the tests expect as delta.
        advanceWall(wall);
        return run.step();
    }
    engine::Canvas* canvas = nullptr;
    // The window belongs to the fixture, so `presented` adds up over the runs one test makes.
    FakeWindow window;
};

TEST_F(WindowRunTest, EachFrameStepsTheWorldOnItsRealTimeAndShowsTheDrawersInOrder) {
    WindowRun run(window, {}, labelled({"scene", "battle", "ui"}));
    ASSERT_TRUE(frame(run));
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0f / 60, 1e-6);
    ASSERT_EQ(window.presented.size(), 1u);
    EXPECT_EQ(window.presented[0].texts(), (std::vector<std::string>{"scene", "battle", "ui"}));

    // A stall is stepped as the longest frame, not replayed; each frame is drawn afresh.
    ASSERT_TRUE(frame(run, 3s));
    // With the default settings 3 s of real time becomes a delta of 0.1 s.
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    // Three texts, not six: the list does not carry over what the frame before drew.
    EXPECT_EQ(window.presented.back().texts().size(), 3u);
    EXPECT_EQ(engine::Time::frameCount(), 2);
    EXPECT_EQ(run.frames(), 2);
}

TEST_F(WindowRunTest, PointerEventsReachTheEventSystemAndNoPressStartsOnTheBarsOrHangs) {
    engine::SceneObject& piece = ui_test::makeRect("piece", canvas->transform(), {0, 0}, {200, 200});
    auto& recorder = piece.addComponent<ui_test::Recorder>();
    // `on` lies over the piece and `off` beside it. Whether a point is on the bars is told by
    // `inside`, not by its position: the press on the bars uses `on` too and still must not be
    // heard.
    const engine::Vector2 on{500, 500}, off{2000, 500};
    struct Case {
        const char* name;
        std::vector<engine::WindowEvent> events;
        std::vector<std::string> heard;
    };
    auto e = [](Kind kind, engine::Vector2 at, bool inside = true) {
        engine::WindowEvent event;
        event.kind = kind;
        event.position = at;
        event.inside = inside;
        return event;
    };
    // A release far from the press, with no move between, still begins and ends a drag, and gives
    // no click. In the plain drag the second "drag" comes from the release, which jumps back by
    // 60; ending where it began does not make it a click. After a lost focus the press has already
    // ended, so the late release adds nothing.
    const Case cases[] = {
        {"a tap", {e(Kind::PointerDown, on), e(Kind::PointerUp, on)}, {"down", "up", "click"}},
        {"a press on the bars", {e(Kind::PointerDown, on, false), e(Kind::PointerUp, on)}, {}},
        {"a release on the bars",
         {e(Kind::PointerDown, on), e(Kind::PointerUp, off, false)},
         {"down", "begin", "drag", "up", "end"}},
        {"a drag", {e(Kind::PointerDown, on), e(Kind::PointerMove, on + engine::Vector2{60, 0}), e(Kind::PointerUp, on)},
         {"down", "begin", "drag", "drag", "up", "end"}},
        {"a lost focus", {e(Kind::PointerDown, on), e(Kind::FocusLost, on), e(Kind::PointerUp, on)}, {"down", "up"}},
        {"a move without a press", {e(Kind::PointerMove, on)}, {}},
    };
    // One run serves all the cases, so a press left over from one would disturb the next.
    WindowRun run(window, {}, {});
    for (const Case& c : cases) {
        recorder.entries.clear();
        // The events of a case arrive together in a single frame, so their order within the queue
        // has to be kept.
        window.queued = c.events;
        ASSERT_TRUE(frame(run));
        EXPECT_EQ(recorder.events(), c.heard) << c.name;
        // A null pointer 0 means that no press is still held after the frame.
        EXPECT_EQ(engine::EventSystem::current().pointer(0), nullptr) << c.name << ": the press hangs";
    }
}

TEST_F(WindowRunTest, MinimisingPausesTheGameAndRestoringResumesIt) {
    auto& recorder = engine::SceneObject::create("listener").addComponent<PauseRecorder>();
    engine::SceneObject& piece = ui_test::makeRect("piece", canvas->transform(), {0, 0}, {200, 200});
    auto& pressed = piece.addComponent<ui_test::Recorder>();
    WindowRun run(window, {}, labelled({"ui"}));
    ASSERT_TRUE(frame(run));

    // The press and the minimise fall in the same frame: the press has to reach the piece first
    // and then be ended by the pause.
    window.push(Kind::PointerDown, {500, 500});
    window.push(Kind::Minimized);
    ASSERT_TRUE(frame(run));
    EXPECT_TRUE(run.paused());
    EXPECT_EQ(recorder.heard, std::vector<bool>{true});
    EXPECT_EQ(pressed.events(), (std::vector<std::string>{"down", "up"})) << "the press ends, no click";

    // Away: nothing steps, nothing is drawn, presses are not taken.
    const int shown = static_cast<int>(window.presented.size());
    window.push(Kind::PointerDown, {500, 500});
    window.push(Kind::PointerUp, {500, 500});
    // step() keeps returning true while paused, since only a closed window or the frame limit ends
    // a run. The 15 s that pass here must not be made up later.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame(run, 5s));
    // The count is still the 1 of the first frame, so the frame that took the minimise did not
    // step the world either.
    EXPECT_EQ(engine::Time::frameCount(), 1);
    EXPECT_EQ(static_cast<int>(window.presented.size()), shown);
    EXPECT_EQ(pressed.events().size(), 2u);

    window.push(Kind::Restored);
    ASSERT_TRUE(frame(run));
    EXPECT_FALSE(run.paused());
    EXPECT_EQ(recorder.heard, (std::vector<bool>{true, false}));
    // The frame that restores is drawn, but with a delta of zero: neither the 15 s away nor its
    // own 1/60 s is counted. Normal deltas return with the frame after it.
    EXPECT_EQ(engine::Time::unscaledDeltaTime(), 0.0f) << "the time away is not stepped";
    EXPECT_EQ(static_cast<int>(window.presented.size()), shown + 1);
    ASSERT_TRUE(frame(run));
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0f / 60, 1e-6);
}

TEST_F(WindowRunTest, BackClosesTheTopmostPopupThenDoesNothing) {
    // Two popups, the second over the first: a full-screen backdrop and a close button each.
    auto popup = [&](const char* name, engine::Vector2 close) {
        // The backdrop fills the canvas, so the popup made later covers the earlier one together
        // with its close button.
        engine::SceneObject& root = ui_test::makeRect(name, canvas->transform(), {0, 0}, {1000, 1000});
        engine::SceneObject& button = ui_test::makeRect("Close", root.transform(), close, {100, 60});
        // `root` refers to the scene object itself, so the handler remains usable after this
        // lambda has returned.
        button.addComponent<engine::Button>().onClick.add([&root] { root.setActive(false); });
        return &root;
    };
    engine::SceneObject* below = popup("Below", {-300, 0});
    engine::SceneObject* above = popup("Above", {300, 0});
    // A panel registered for the back key comes first.
    engine::SceneObject& panel = ui_test::makeRect("Panel", canvas->transform(), {0, 400}, {100, 100});
    auto& registered = panel.addComponent<UIElement>();
    // Set before show(), so that the flag is already in force when the panel opens.
    registered.RegisterOnBack = true;
    registered.show(true);

    WindowRun run(window, {}, {});
    // Each row gives the state after one more press on the same world, so the order of the rows
    // matters. The registered panel goes first, then the popup on top, then the one it covered;
    // the fourth press finds nothing left to close.
    const struct {
        BackAction action;
        bool panelOpen, belowOpen, aboveOpen;
    } presses[] = {
        {BackAction::Receiver, false, true, true},
        {BackAction::Closed, false, true, false},
        {BackAction::Closed, false, false, false},
        {BackAction::None, false, false, false},
    };
    for (const auto& p : presses) {
        window.key(engine::WindowKey::Escape);
        ASSERT_TRUE(frame(run));
        EXPECT_EQ(run.lastBack(), p.action);
        EXPECT_EQ(panel.activeSelf(), p.panelOpen);
        EXPECT_EQ(below->activeSelf(), p.belowOpen);
        EXPECT_EQ(above->activeSelf(), p.aboveOpen);
    }
}

TEST_F(WindowRunTest, TheRunStopsAtItsFrameLimitOrWhenTheWindowCloses) {
    WindowRun limited(window, {.maxDelta = 0.1f, .maxFrames = 3}, labelled({"ui"}));
    // run() returns the number of frames it played, here the limit itself.
    EXPECT_EQ(limited.run(), 3);
    EXPECT_EQ(window.presented.size(), 3u);

    WindowRun closing(window, {}, labelled({"ui"}));
    // The quit is waiting before the first frame, so the run ends with a count of 0 and nothing
    // presented. A further step() must go on returning false.
    window.push(Kind::Quit);
    EXPECT_EQ(closing.run(), 0);
    EXPECT_TRUE(closing.closed());
    EXPECT_FALSE(closing.step());
    EXPECT_EQ(window.presented.size(), 3u) << "nothing is drawn once closed";
}

}  // namespace
