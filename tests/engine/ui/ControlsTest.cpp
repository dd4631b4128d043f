/*
 * Drives toggles, input fields, images and texts from code and by simulated taps, and checks their
 * state and the notifications they send. Elements to be tapped sit on a canvas whose centre is
 * screen (500, 500), so one placed at {-300, 0} is tapped at {200, 500}. Callbacks collect what
 * they hear in local vectors, compared with the expected list or count, so a missing or extra
 * notification fails. Typed text goes through TextInput to the focused field, and taps, submits
 * and calls on a field move that focus. The last tests need no canvas: they check sizes and how
 * rich text is split into runs.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/TextInput.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace ui_test;

namespace {

class ControlsTest : public testing_support::WorldTest {};

TEST_F(ControlsTest, ToggleNotifiesOnlyRealChangesUnlessSilenced) {
    Canvas& canvas = makeCanvas();
    SceneObject& o = makeRect("toggle", canvas.transform(), {0, 0}, {100, 100});
    auto& toggle = o.addComponent<Toggle>();
    std::vector<bool> seen;
    // Records the value of each notification, so the final comparison covers both how many came
    // and what they said.
    toggle.onValueChanged.add([&](bool v) { seen.push_back(v); });
    toggle.isOn(true);  // already on
    toggle.isOn(false);
    // Puts the toggle back on in silence, so the tap below has something to switch off. That makes
    // two recorded values, both false: one from isOn(false), one from the first tap. The second
    // tap meets a toggle that is not interactable and adds nothing.
    toggle.setIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    tap({500, 500});
    toggle.interactable(false);
    tap({500, 500});
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle.isOn());
}

// Calls the field directly, without taps, so the object needs no canvas. The label sits on the
// same object and must show the field's text after the edits.
TEST_F(ControlsTest, InputFieldFiltersLimitsAndReportsEdits) {
    SceneObject& o = SceneObject::create("input");
    o.addComponent<RectTransform>();
    auto& field = o.addComponent<InputField>();
    auto& label = o.addComponent<Text>();
    field.textComponent = Ref<Text>(&label);
    field.contentType = InputContentType::IntegerNumber;
    field.characterLimit = 4;
    std::vector<std::string> changes, ends;
    field.onValueChanged.add([&](const std::string& s) { changes.push_back(s); });
    field.onEndEdit.add([&](const std::string& s) { ends.push_back(s); });

    field.typeText("12");  // not focused: ignored
    field.activateInputField();
    // The letter is dropped and the rest arrives as one change, "12", not one per character. The
    // next call offers "12345", which the limit of four cuts to "1234", again one change.
    field.typeText("1a2");
    field.typeText("345");
    field.typeText("\b");
    field.deactivateInputField();
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "1234", "123"}));  // cut to four, then one erased
    EXPECT_EQ(field.text(), "123");
    EXPECT_EQ(label.text(), "123");
    EXPECT_EQ(ends, (std::vector<std::string>{"123"}));
    // The silent setter still filters: the x goes, while a leading minus is allowed in an integer.
    // The count of changes stays at the three from typing.
    field.setTextWithoutNotify("-77x");
    EXPECT_EQ(field.text(), "-77");
    EXPECT_EQ(changes.size(), 3u);
}

// What the player types reaches the field a click focused, and only it.
TEST_F(ControlsTest, TypedTextGoesToTheFocusedFieldUntilSubmitOrAnotherFieldTakesIt) {
    Canvas& canvas = makeCanvas();
    auto field = [&](const char* name, float x) -> InputField& {
        return makeRect(name, canvas.transform(), {x, 0}, {200, 100}).addComponent<InputField>();
    };
    InputField& first = field("first", -300);
    InputField& second = field("second", 300);
    std::vector<std::string> submitted, ended;
    first.onSubmit.add([&](const std::string& s) { submitted.push_back(s); });
    first.onEndEdit.add([&](const std::string& s) { ended.push_back(s); });

    TextInput::type("lost");  // nothing focused: typed nowhere
    tap({200, 500});          // the first field's centre
    ASSERT_TRUE(first.isFocused());
    // Five letters in six bytes, as the accented one takes two in UTF-8. The \xa9 escape ends at
    // the s only because s is no hex digit; a letter from a to f there would be read as part of
    // the number.
    TextInput::type("caf\xc3\xa9s");
    TextInput::backspace();
    TextInput::backspace();  // the two-byte letter goes whole
    EXPECT_EQ(first.text(), "caf");
    // A submit also ends the edit, so both callbacks hear "caf" and the focus is cleared.
    TextInput::submit();
    EXPECT_FALSE(first.isFocused());
    EXPECT_EQ(TextInput::focused(), nullptr);
    EXPECT_EQ(submitted, (std::vector<std::string>{"caf"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"caf"}));
    TextInput::type("x");  // after the submit: nowhere
    EXPECT_EQ(first.text(), "caf");

    // Focus given from code counts like focus from a tap: the tap on the second field still ends
    // this edit. That adds a second end but no submit, so submitted stays at one.
    first.activateInputField();
    tap({800, 500});  // the second field takes the focus, ending the first one's edit
    EXPECT_FALSE(first.isFocused());
    EXPECT_EQ(ended.size(), 2u);
    TextInput::type("42");
    EXPECT_EQ(second.text(), "42");
    EXPECT_EQ(first.text(), "caf");
    EXPECT_EQ(submitted.size(), 1u);

    // A field that goes away while focused leaves nothing behind to type into.
    Object::destroy(&second.sceneObject());
    // The focus is checked only once a frame has run after the destroy call. The typing that
    // follows has no expectation of its own; it must simply not reach the destroyed field.
    step();
    EXPECT_EQ(TextInput::focused(), nullptr);
    TextInput::type("y");
}

// A tap anywhere but on the focused field ends its edit (no submit), and still reaches what
// it lands on; a tap on the field or on what lies on it keeps the edit going.
TEST_F(ControlsTest, ATapOutsideTheFocusedFieldEndsItsEdit) {
    Canvas& canvas = makeCanvas();
    InputField& field = makeRect("field", canvas.transform(), {-300, 0}, {200, 100}).addComponent<InputField>();
    // The label covers x 110 to 290 around the field's centre, so the taps at {200, 500} land on
    // this child and not on the field itself.
    makeRect("label", field.transform(), {0, 0}, {180, 80});
    int clicks = 0;
    makeRect("button", canvas.transform(), {300, 0}, {200, 100}).addComponent<Button>().onClick.add([&] { ++clicks; });
    std::vector<std::string> submitted, ended;
    field.onSubmit.add([&](const std::string& s) { submitted.push_back(s); });
    field.onEndEdit.add([&](const std::string& s) { ended.push_back(s); });

    const struct {
        const char* what;
        Vector2 at;
        int clicks;
    } outside[] = {{"a button", {800, 500}, 1}, {"nothing", {500, 900}, 0}};
    // Each round starts unfocused and with cleared counters, so the single end and the clicks
    // expected belong to that round alone.
    for (const auto& c : outside) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        ended.clear();
        tap({200, 500});  // on the field's label: the field takes the focus
        ASSERT_TRUE(field.isFocused());
        TextInput::type("ab");
        tap({200, 500});  // again on it: the edit goes on
        EXPECT_TRUE(field.isFocused());
        EXPECT_TRUE(ended.empty());
        tap(c.at);
        EXPECT_FALSE(field.isFocused());
        EXPECT_EQ(TextInput::focused(), nullptr);
        EXPECT_EQ(ended.size(), 1u);
        EXPECT_EQ(clicks, c.clicks) << "the tap still presses what it lands on";
        TextInput::type("c");  // typed nowhere now
        field.setTextWithoutNotify("");
    }
    EXPECT_TRUE(submitted.empty()) << "leaving a field is not a submit";
    tap({500, 900});  // nothing focused: nothing to end
    // Still the one end from the last round, since ended was cleared at that round's start and the
    // extra tap added none.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ControlsTest, ImageTakesItsSpritesNativeSizeAndClampsItsFill) {
    Sprite icon("icon", Rect(0, 0, 64, 32), Vector2(16, 8));
    SceneObject& o = SceneObject::create("icon");
    auto& rect = o.addComponent<RectTransform>();
    auto& image = o.addComponent<Image>();
    image.setNativeSize();  // no sprite: nothing
    // 100 by 100 is the size the rectangle had before the call, which shows that nothing was
    // changed.
    EXPECT_EQ(rect.size(), Vector2(100, 100));
    image.sprite(&icon);
    image.setNativeSize();
    EXPECT_EQ(rect.size(), Vector2(64, 32));
    // The pivot a sprite picker derives: sprite pivot over sprite rect size.
    EXPECT_EQ(Vector2(icon.pivot().x / icon.rect().width, icon.pivot().y / icon.rect().height), Vector2(0.25f, 0.25f));
    image.type = ImageType::Filled;
    // The fill is kept within 0 to 1: 1.5 becomes 1 and -0.5 becomes 0. The preferred width read
    // afterwards is still the sprite's 64, so an empty fill does not shrink it.
    image.fillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.fillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(image.preferredWidth(), 64.0f);
}

TEST_F(ControlsTest, TextKeepsTagsAndParsesThem) {
    SceneObject& o = SceneObject::create("label");
    o.addComponent<RectTransform>();
    auto& text = o.addComponent<Text>();
    text.text("Not enough <color=\"red\">Coins</color>");
    EXPECT_EQ(text.text(), "Not enough <color=\"red\">Coins</color>");
    EXPECT_EQ(text.plainText(), "Not enough Coins");
    text.fontSize = 20;
    text.text("REROLL\n<sprite name=\"star\">");
    EXPECT_EQ(text.lineCount(), 2);
    // The wider line sets the width: REROLL has six letters at 10 each, half the font size of 20,
    // giving 60. Each line is 24 high, 1.2 times the font size, so two give 48.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 6 * 10.0f);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * 24.0f);
}

TEST_F(ControlsTest, RichTextRuns) {
    using K = RichTextRun::Kind;
    // Tags that are understood shape the runs but are not text themselves, while the line break
    // and the sprite each get a run of their own. The order is a, b, c, break, sprite, d and the
    // unknown tag.
    auto runs = RichText::parse("a<color=#00FF00>b<size=80%>c</size></color>\n<sprite name=\"star\"><b>d</b><x>");
    // Stops the test on a wrong count, because the checks below index up to runs[6].
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(*runs[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_FLOAT_EQ(runs[2].sizeScale, 0.8f);
    EXPECT_EQ(runs[3].kind, K::LineBreak);
    EXPECT_EQ(runs[4].kind, K::Sprite);
    EXPECT_EQ(runs[4].sprite, "star");
    EXPECT_EQ(runs[5].text, "d");
    EXPECT_TRUE(runs[5].bold);
    EXPECT_EQ(runs[6].text, "<x>");  // an unknown tag stays text
    EXPECT_FALSE(runs[6].bold);

    struct Case {
        const char* in;
        const char* plain;
    };
    // A closing tag with nothing open and a colour that cannot be read stay in the text, the
    // latter together with its closing tag. A sprite tag is understood but adds no characters.
    for (const Case& c : {Case{"<size=30>big</size>", "big"}, Case{"</color>stray", "</color>stray"},
                          Case{"<color=nope>x</color>", "<color=nope>x</color>"}, Case{"a < b", "a < b"},
                          Case{"<sprite=3>x", "x"}}) {
        EXPECT_EQ(RichText::plainText(c.in), c.plain) << c.in;
    }
}

}  // namespace
