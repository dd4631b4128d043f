/*
 * Shows the current wave in a text and resets the progress fill. It refreshes once on enabling and
 * then at each change of the hub's wave value, until it is disabled.
 */
#include "battle/WaveInfoUI.h"

#include "battle/BattleManager.h"
#include "data/GlobalVariables.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Trovek {

void WaveInfoUI::UpdateInfoBattle() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const int wave = hub && hub->currentWave ? hub->currentWave->value() : 0;
    if (engine::Text* text = waveText.get()) {
        // A format that cannot be applied is shown as it stands instead of letting the exception
        // leave the change callback.
        try {
            text->text(engine::format(waveFormat, wave, BattleManager::TotalWaves()));
        } catch (const std::exception&) {
            text->text(waveFormat);
        }
    }
    if (engine::Image* fill = fillProcess.get())
        engine::Tweens::fillAmount(*fill, 0, BattleManager::ProgressReset).target(this);
}

void WaveInfoUI::onEnable() {
    // Must run before the first update, which overwrites the text and would lose its placeholders.
    // Later enables keep the stored format.
    if (waveFormat.empty() && waveText) waveFormat = waveText->text();
    UpdateInfoBattle();
    if (GlobalVariables* hub = GlobalVariables::Instance().get())
        if (auto* wave = hub->currentWave.get()) wave->changed.add(this, &WaveInfoUI::UpdateInfoBattle);
}

// Undoes the subscription of onEnable, so a disabled display is not called and enabling again does
// not subscribe it twice.
void WaveInfoUI::onDisable() {
    if (GlobalVariables* hub = GlobalVariables::Instance().get())
        if (auto* wave = hub->currentWave.get()) wave->changed.remove(this, &WaveInfoUI::UpdateInfoBattle);
}

void WaveInfoUI::describe(engine::FieldList<WaveInfoUI>& f) {
    f.field("waveText", &WaveInfoUI::waveText);
    f.field("fillProcess", &WaveInfoUI::fillProcess);
    f.field("waveFormat", &WaveInfoUI::waveFormat);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::WaveInfoUI);
