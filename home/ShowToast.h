#pragma once
// Raises ShowToastEvent with its text: on Toast(), and on every click of `button` (when set)
// while enabled.

#include "data/LocalizeString.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

class ShowToast : public engine::Component {
public:
    RPG::Scripts::Core::LocalizeString stringToast;
    engine::Ref<engine::Button> button;

    void Toast();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<ShowToast>& f);
};
