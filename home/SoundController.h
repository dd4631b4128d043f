#pragma once
// Keeps an audio source's volume on its switch (the music switch, else the sound switch of
// the global variables): its configured volume times the switch (1 or 0) times FactorVolume.
// Every enabled controller follows its switch, so the settings mute or restore them all.

#include "engine/audio/AudioSource.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"

class SoundController : public engine::Component {
public:
    bool isMusic = false;
    engine::Ref<engine::AudioSource> _source;
    float defaultVolume = 1.0f;
    float factorVolume = 1.0f;
    bool quitting = false;

    float FactorVolume() const { return factorVolume; }
    // Applied at once.
    void FactorVolume(float value);
    void UpdateSound();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationQuit() override { quitting = true; }

    static void describe(engine::FieldList<SoundController>& f);

private:
    engine::SharedVariable<bool>* switchVariable() const;
    bool switchedOn() const;
};
