/*
 * Assembles the debug panel's object tree in code and wires it to a Cheat component. Build creates
 * an inactive root with a tap trigger and a closed panel under it, using the small helpers for
 * sized objects, labels, buttons and inputs. The grid buttons call Cheat's methods, while the
 * inputs, the token text and the toggle are handed to it as pointers. The root is activated only
 * after that wiring, and the registration at the end passes Build to the home scene.
 */
#include "home/debug/CheatPanel.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIElement.h"
#include "home/HomeSceneLoader.h"
#include "home/debug/Cheat.h"

namespace {

using engine::SceneObject;

SceneObject& rect(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                  engine::Vector2 position = {}, bool active = true) {
    SceneObject& o = SceneObject::create(name, parent, active);
    auto& r = o.addComponent<engine::RectTransform>();
    r.sizeDelta(size);
    r.anchoredPosition(position);
    return o;
}

// The content's looks, so white labels do not sit on white (absent sprites: plain fills).
engine::Image& look(SceneObject& o, const char* sprite) {
    auto& image = o.addComponent<engine::Image>();
    image.sprite(engine::AssetDatabase::current().find<engine::Sprite>(sprite));
    return image;
}

engine::Text& label(SceneObject& parent, const std::string& text) {
    auto& t = rect("Label", parent.transform(), {220, 60}).addComponent<engine::Text>();
    t.text(text);
    // The label is as large as the button it covers, so it must leave the pointer to the control
    // beneath.
    t.raycastTarget = false;
    return t;
}

template <class M>
engine::Button& button(SceneObject& panel, Cheat& cheat, const std::string& name, M method, int row, int column) {
    // Row 2, column 1 gives x = -240 + 240 = 0 and y = 420 - 160 = 260. Cells are 220 by 60, which
    // leaves 20 between neighbours both ways.
    SceneObject& o = rect(name, panel.transform(), {220, 60}, {-240.0f + 240.0f * column, 420.0f - 80.0f * row});
    look(o, "ButtonBackground");
    auto& b = o.addComponent<engine::Button>();
    b.onClick.add(&cheat, method);
    label(o, name);
    return b;
}

engine::InputField& input(SceneObject& panel, const std::string& name, int row) {
    // x = 240 is column 2 of the button grid, so an input given its button's row stands just right
    // of it.
    SceneObject& o = rect(name, panel.transform(), {220, 60}, {240.0f, 420.0f - 80.0f * row});
    // A dark well, so what is typed (white) reads.
    o.addComponent<engine::Image>().color(engine::Color{0.1f, 0.11f, 0.14f, 1.0f});
    auto& field = o.addComponent<engine::InputField>();
    field.textComponent = &label(o, "");
    return field;
}

}  // namespace

Cheat& CheatPanel::Build(SceneObject& hud) {
    // Wired while inactive, so the panel's own enabling finds its controls.
    SceneObject& root = rect("Cheat", hud.transform(), {0, 0}, {}, false);
    Cheat& cheat = root.addComponent<Cheat>();

    // Top left: the battle's pause button holds the top right.
    SceneObject& trigger = rect("CheatTrigger", root.transform(), {80, 80}, {-500, 900});
    // Alpha 0 keeps the trigger invisible. It hangs under the root, not the panel, so it can be
    // tapped while the panel is closed.
    trigger.addComponent<engine::Image>().color(engine::Color{1, 1, 1, 0});
    trigger.addComponent<engine::Button>().onClick.add(&cheat, &Cheat::Click);

    // Inactive on its own account: activating the root below brings up the trigger but leaves the
    // panel closed.
    SceneObject& panel = rect("CheatPanel", root.transform(), {760, 1000}, {}, false);
    look(panel, "PanelBackground");
    auto& popup = panel.addComponent<UIElement>();
    cheat.mainPopup = &popup;

    button(panel, cheat, "AddStar", &Cheat::AddStar, 0, 0);
    button(panel, cheat, "AddCoin", &Cheat::AddCoin, 1, 0);
    button(panel, cheat, "AddGem", &Cheat::AddGem, 2, 0);
    button(panel, cheat, "ClearWeapon", &Cheat::ClearWeapon, 3, 0);
    button(panel, cheat, "SpawnWeapon", &Cheat::SpawnWeapon, 0, 1);
    cheat.inputFieldWeaponID = &input(panel, "WeaponID", 0);
    button(panel, cheat, "SpawnSlot", &Cheat::SpawnSlot, 1, 1);
    cheat.slot = &input(panel, "Slot", 1);
    button(panel, cheat, "JumpWave", &Cheat::JumpWave, 2, 1);
    cheat.indexWave = &input(panel, "Wave", 2);
    button(panel, cheat, "PassWave", &Cheat::PassWave, 4, 0);
    button(panel, cheat, "PassChapter", &Cheat::PassChapter, 5, 0);
    button(panel, cheat, "Add1Hour", &Cheat::Add1Hour, 6, 0);
    button(panel, cheat, "ADDDay", &Cheat::ADDDay, 7, 0);
    button(panel, cheat, "Add1Week", &Cheat::Add1Week, 8, 0);

    // The last controls continue the grid as rows 9 to 11: 420 - 80 * 9 = -300, then -380 and
    // -460.
    SceneObject& token = rect("AttributionToken", panel.transform(), {460, 60}, {120, -300});
    cheat.attributionToken = &token.addComponent<engine::Text>();
    SceneObject& sandbox = rect("AttributionSandbox", panel.transform(), {220, 60}, {240, -380});
    auto& graphic = sandbox.addComponent<engine::Image>();
    auto& toggle = sandbox.addComponent<engine::Toggle>();
    toggle.graphic = &graphic;
    label(sandbox, "Sandbox");
    cheat.attributionSandbox = &toggle;

    SceneObject& close = rect("Close", panel.transform(), {220, 60}, {240, -460});
    look(close, "ButtonBackground");
    close.addComponent<engine::Button>().onClick.add(&popup, &UIElement::hideRelative);
    label(close, "Close");

    root.setActive(true);
    // The toggle now exists: set it from the stored switch, without telling anyone.
    cheat.onCreate();
    return cheat;
}

namespace {
// Nothing here reads the constant: initialising it is what registers the builder, so removing it
// would take the panel out of the home scene.
[[maybe_unused]] const bool cheatPanelResetHook =
    HomeSceneLoader::AddPart([](engine::SceneObject& hud) { CheatPanel::Build(hud); });
}  // namespace
