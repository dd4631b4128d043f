/*
 * Turns changes of a source's state into events for the current world's AudioSystem and keeps its
 * playback clock. A source sits in the system's playing list from play() until it stops or runs
 * out, and pausing leaves it there with playing_ still true. The system calls advance() from that
 * list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AudioSource::send(int kind, AudioClip* c, float volume) {
    AudioEvent e;
    e.kind = static_cast<AudioEvent::Kind>(kind);
    e.sourceId = objectId();
    e.sourceName = sceneObject().name();
    e.clip = c ? c->name() : std::string();
    e.volume = volume;
    e.muted = mute_;
    e.loop = loop;
    AudioSystem::get().submit(e);
}

// Stops before the swap so that the Stop event still names the old clip. Setting the same clip
// again leaves playback running.
void AudioSource::clip(AudioClip* value) {
    if (clip_.get() == value) return;
    if (playing_) stop();
    clip_.reset(value);
}

void AudioSource::onAfterLoad() { volume_ = math::clamp01(volume_); }

// A paused source sends nothing here; its later UnPause event carries the new volume.
void AudioSource::volume(float value) {
    volume_ = math::clamp01(value);
    if (isPlaying()) send(static_cast<int>(AudioEvent::Kind::Volume), clip_.get(), volume_);
}

void AudioSource::mute(bool value) {
    if (mute_ == value) return;
    mute_ = value;
    if (isPlaying()) send(static_cast<int>(AudioEvent::Kind::Volume), clip_.get(), volume_);
}

// Calling this while playing restarts the clip from 0 and sends another Play; the playing list
// ignores the duplicate.
void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source");
        return;
    }
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    AudioSystem::get().addPlaying(*this);
    send(static_cast<int>(AudioEvent::Kind::Play), clip_.get(), volume_);
}

// Leaves playing_ and time_ alone, so stop() does not act on one-shots. A volume of 0.5 with scale
// 0.5 is sent as 0.25.
void AudioSource::playOneShot(AudioClip* c, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source");
        return;
    }
    if (!c) return;
    send(static_cast<int>(AudioEvent::Kind::PlayOneShot), c, volume_ * volumeScale);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    AudioSystem::get().removePlaying(*this);
    send(static_cast<int>(AudioEvent::Kind::Stop), clip_.get(), volume_);
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    send(static_cast<int>(AudioEvent::Kind::Pause), clip_.get(), volume_);
}

void AudioSource::unPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    send(static_cast<int>(AudioEvent::Kind::UnPause), clip_.get(), volume_);
}

void AudioSource::advance(float dt) {
    if (!playing_ || paused_) return;
    AudioClip* c = clip_.get();
    if (!c) {
        stop();
        return;
    }
    time_ += dt * pitch;
    // Without this return a looping clip of length 0 would subtract 0 forever below. Otherwise the
    // loop wraps: at length 2, time 4.5 becomes 0.5.
    if (c->length() <= 0.0f) return;
    if (loop) {
        while (time_ >= c->length()) time_ -= c->length();
    } else if (time_ >= c->length()) {
        // Ran out on its own: no stop request, the device finished it too.
        playing_ = false;
        time_ = 0.0f;
        AudioSystem::get().removePlaying(*this);
    }
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
