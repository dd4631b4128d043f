#pragma once
// Plays a clip on its object. A source that is not active and enabled does not play (a
// warning is logged); disabling a playing source stops it; with playOnAwake a source plays
// its clip whenever it becomes enabled. A non-looping clip stops playing once its length
// (scaled by the pitch) of real time has passed.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

// Configured: loop, playOnAwake, pitch, clip, volume, mute (kind "AudioSource").
class AudioSource : public Component {
public:
    bool loop = false;
    bool playOnAwake = true;
    float pitch = 1.0f;

    AudioClip* clip() const { return clip_.get(); }
    // Changing the clip stops what is playing.
    void clip(AudioClip* value);
    float volume() const { return volume_; }
    void volume(float value);  // clamped to 0..1
    bool mute() const { return mute_; }
    void mute(bool value);

    void play();
    void playOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();

    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const { return time_; }

    // A configured volume is clamped like a set one.
    void onAfterLoad() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<AudioSource>& f);

private:
    friend class AudioSystem;
    void advance(float dt);
    void send(int kind, AudioClip* clip, float volume);
    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
