// The debug key of the window opens and closes the debug build's cheat panel.

#include <gtest/gtest.h>

#include "app/FakeWindow.h"
#include "app/WindowRun.h"
#include "engine/ui/UiTestSupport.h"
#include "framework/ui/UIElement.h"
#include "home/debug/Cheat.h"
#include "home/debug/CheatPanel.h"

namespace {

class WindowDebugKeyTest : public testing_support::WorldTest {};

TEST_F(WindowDebugKeyTest, F1OpensAndClosesTheCheatPanelAndEscapeClosesItToo) {
    engine::Canvas& hud = ui_test::makeCanvas("HUD");
    Cheat& cheat = CheatPanel::Build(hud.sceneObject());
    UIElement& panel = *cheat.mainPopup;
    FakeWindow window;
    Trovek::App::WindowRun run(window, {}, {});
    const struct {
        engine::WindowKey key;
        bool open;
    } presses[] = {
        {engine::WindowKey::F1, true},
        {engine::WindowKey::F1, false},
        {engine::WindowKey::F1, true},
        // Its close button is the topmost one.
        {engine::WindowKey::Escape, false},
    };
    for (const auto& p : presses) {
        window.key(p.key);
        ASSERT_TRUE(run.step());
        EXPECT_EQ(panel.IsActive(), p.open);
        EXPECT_EQ(panel.sceneObject().activeSelf(), p.open);
    }
}

}  // namespace
