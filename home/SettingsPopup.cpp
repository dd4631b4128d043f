/*
 * Keeps three toggles and three shared bool variables in step while the popup is in use. Show
 * copies the variables into the toggles; from then on, a toggle's change event carries the
 * player's choice back into its variable. The handlers are attached only while the component is
 * enabled, so a toggle changed outside that time writes nothing. Leaving for home is delegated to
 * a shared event.
 */
#include "home/SettingsPopup.h"

#include "engine/data/Kinds.h"

namespace {

void showSwitch(engine::Toggle* toggle, const engine::SharedVariable<bool>* variable) {
    // Setting the toggle silently matters: a notifying set would run the change handler and write
    // the value just read back into the variable. If either side is missing, the toggle keeps its
    // state.
    if (toggle && variable) toggle->setIsOnWithoutNotify(variable->value());
}

void write(engine::SharedVariable<bool>* variable, bool value) {
    if (variable) variable->value(value);
}

}  // namespace

void SettingsPopup::Show() {
    BasePopup::Show();
    // Read at each opening, so a variable changed while the popup was closed is shown correctly.
    showSwitch(sfx.get(), sfxVariable.get());
    showSwitch(music.get(), musicVariable.get());
    showSwitch(vibration.get(), vibrationVariable.get());
}

void SettingsPopup::Quit() {
    // Raises the event and nothing more; the popup is not hidden here.
    if (engine::SharedEvent<>* home = eventCommandReturnHome.get()) home->raise();
}

void SettingsPopup::OnMusicOnChanged(bool value) { write(musicVariable.get(), value); }
void SettingsPopup::OnSfxOnChanged(bool value) { write(sfxVariable.get(), value); }
void SettingsPopup::OnVibrationOnChanged(bool value) { write(vibrationVariable.get(), value); }

void SettingsPopup::onEnable() {
    // Each toggle is optional, so a layout may leave one out.
    if (engine::Toggle* t = sfx.get()) t->onValueChanged.add(this, &SettingsPopup::OnSfxOnChanged);
    if (engine::Toggle* t = music.get()) t->onValueChanged.add(this, &SettingsPopup::OnMusicOnChanged);
    if (engine::Toggle* t = vibration.get()) t->onValueChanged.add(this, &SettingsPopup::OnVibrationOnChanged);
}

void SettingsPopup::onDisable() {
    // Mirrors onEnable pair by pair: a handler added there needs its removal here, or it would
    // stay attached after disabling.
    if (engine::Toggle* t = sfx.get()) t->onValueChanged.remove(this, &SettingsPopup::OnSfxOnChanged);
    if (engine::Toggle* t = music.get()) t->onValueChanged.remove(this, &SettingsPopup::OnMusicOnChanged);
    if (engine::Toggle* t = vibration.get()) t->onValueChanged.remove(this, &SettingsPopup::OnVibrationOnChanged);
}

void SettingsPopup::describe(engine::FieldList<SettingsPopup>& f) {
    f.base<BasePopup>();
    f.field("notifyOn", &SettingsPopup::notifyOn);
    f.field("notifyOff", &SettingsPopup::notifyOff);
    f.field("sfxVariable", &SettingsPopup::sfxVariable);
    f.field("musicVariable", &SettingsPopup::musicVariable);
    f.field("vibrationVariable", &SettingsPopup::vibrationVariable);
    f.field("sfx", &SettingsPopup::sfx);
    f.field("music", &SettingsPopup::music);
    f.field("vibration", &SettingsPopup::vibration);
    f.field("quitBtn", &SettingsPopup::quitBtn);
    f.field("continueBtn", &SettingsPopup::continueBtn);
    f.field("eventCommandReturnHome", &SettingsPopup::eventCommandReturnHome);
    f.field("IsHome", &SettingsPopup::IsHome);
}

ENGINE_KIND(SettingsPopup);
