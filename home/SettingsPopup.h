#pragma once
// The settings popup: sound, music and vibration switches (shared bool variables) shown on
// three toggles, a continue button that closes it and a quit button that raises the scene's
// return-home event.

#include "engine/data/Fields.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/BasePopup.h"

class SettingsPopup : public BasePopup {
public:
    engine::Ref<engine::SceneObject> notifyOn;
    engine::Ref<engine::SceneObject> notifyOff;
    engine::Ref<engine::SharedVariable<bool>> sfxVariable;
    engine::Ref<engine::SharedVariable<bool>> musicVariable;
    engine::Ref<engine::SharedVariable<bool>> vibrationVariable;
    engine::Ref<engine::Toggle> sfx;
    engine::Ref<engine::Toggle> music;
    engine::Ref<engine::Toggle> vibration;
    engine::Ref<engine::SceneObject> quitBtn;
    engine::Ref<engine::SceneObject> continueBtn;
    engine::Ref<engine::SharedEvent<>> eventCommandReturnHome;
    bool IsHome = false;

    // The base show, then each toggle set from its switch without its change event.
    void Show() override;
    void Hide() override { BasePopup::Hide(); }
    void Continue() { Hide(); }
    void Quit();
    void OnMusicOnChanged(bool value);
    void OnSfxOnChanged(bool value);
    void OnVibrationOnChanged(bool value);

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<SettingsPopup>& f);
};
