// The audio kinds content can name.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Fields.h"

namespace engine {

// Fields bind straight to the members, so a loaded length skips the constructor's check;
// onAfterLoad turns a negative or NaN one into 0.
void AudioClip::describe(FieldList<AudioClip>& f) {
    f.field("length", &AudioClip::length_);
    f.field("channels", &AudioClip::channels_);
    f.field("frequency", &AudioClip::frequency_);
}

// The last three bind to private members, so loading runs no setter: nothing is stopped or sent,
// and onAfterLoad does the volume clamp.
void AudioSource::describe(FieldList<AudioSource>& f) {
    f.field("loop", &AudioSource::loop);
    f.field("playOnAwake", &AudioSource::playOnAwake);
    f.field("pitch", &AudioSource::pitch);
    f.field("clip", &AudioSource::clip_);
    f.field("volume", &AudioSource::volume_);
    f.field("mute", &AudioSource::mute_);
}

}  // namespace engine

ENGINE_KIND_NAMED(engine::AudioClip, "AudioClip");
ENGINE_KIND_NAMED(engine::AudioSource, "AudioSource");
ENGINE_KIND_NAMED(engine::AudioListener, "AudioListener");
