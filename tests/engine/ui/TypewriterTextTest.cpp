// The typewriter label: letters appear and go on real time, also while the game is paused.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "support/WorldTest.h"

namespace {

class TypewriterTextTest : public testing_support::WorldTest {};

TEST_F(TypewriterTextTest, ItTypesThenErasesLetterByLetterOnRealTime) {
    engine::SceneObject& o = engine::SceneObject::create("Label");
    o.addComponent<engine::RectTransform>();
    auto& text = o.addComponent<engine::Text>();
    auto& typewriter = o.addComponent<engine::TypewriterText>();
    // Elapsed time divided by this gives the letters typed: 0.25 s makes 2.5 intervals, so two
    // whole letters show.
    typewriter.secondsPerLetter = 0.1f;
    engine::Time::timeScale(0);
    step();
    typewriter.ShowText("LUCKY");
    // Showing a text empties the label at once, before time has passed.
    EXPECT_EQ(text.text(), "");
    step(0.25f);
    EXPECT_EQ(text.text(), "LU");
    EXPECT_TRUE(typewriter.isTyping());
    step(1.0f);
    EXPECT_EQ(text.text(), "LUCKY");
    EXPECT_FALSE(typewriter.isTyping());
    typewriter.StartDisappearingText();
    step(0.15f);
    // After one and a half intervals two letters are gone, so erasing does not wait a full
    // interval for each letter as typing did.
    EXPECT_EQ(text.text(), "LUC");
    step(1.0f);
    EXPECT_EQ(text.text(), "");
    EXPECT_FALSE(typewriter.isErasing());
    typewriter.ShowText("AB");
    // Skipping completes the text within the call, with no step needed.
    typewriter.SkipTypewriter();
    EXPECT_EQ(text.text(), "AB");
}

}  // namespace
