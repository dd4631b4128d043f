/*
 * Recomputes the audio source's volume from stored inputs whenever the switch or the factor
 * changes. The starting volume is read from the source once, at creation and before the first
 * write, and later writes start from that stored number, so muting never loses it. While enabled,
 * the switch's changed signal drives the recalculation.
 */
#include "home/SoundController.h"

#include "data/GlobalVariables.h"
#include "engine/data/Kinds.h"

engine::SharedVariable<bool>* SoundController::switchVariable() const {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    // No global variables means no switch, and switchedOn() treats a null switch as on.
    if (!hub) return nullptr;
    return isMusic ? hub->music.get() : hub->sound.get();
}

bool SoundController::switchedOn() const {
    const engine::SharedVariable<bool>* variable = switchVariable();
    return !variable || variable->value();
}

void SoundController::onCreate() {
    if (!_source) _source = getComponent<engine::AudioSource>();
    engine::AudioSource* source = _source.get();
    if (!source) return;
    defaultVolume = source->volume();
    source->volume(defaultVolume * (switchedOn() ? 1.0f : 0.0f));
}

void SoundController::onEnable() {
    // Catches up with a switch that was flipped while this component was disabled and not
    // listening.
    UpdateSound();
    if (engine::SharedVariable<bool>* variable = switchVariable())
        variable->changed.add(this, &SoundController::UpdateSound);
}

void SoundController::onDisable() {
    if (quitting) return;
    if (engine::SharedVariable<bool>* variable = switchVariable())
        variable->changed.remove(this, &SoundController::UpdateSound);
}

void SoundController::FactorVolume(float value) {
    factorVolume = value;
    UpdateSound();
}

void SoundController::UpdateSound() {
    if (engine::AudioSource* source = _source.get())
        source->volume(defaultVolume * (switchedOn() ? 1.0f : 0.0f) * factorVolume);
}

void SoundController::describe(engine::FieldList<SoundController>& f) {
    f.field("isMusic", &SoundController::isMusic);
    f.field("_source", &SoundController::_source);
    f.field("factorVolume", &SoundController::factorVolume);
}

ENGINE_KIND(SoundController);
