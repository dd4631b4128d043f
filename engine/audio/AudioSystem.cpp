/*
 * Stamps each sound request with the listener's state and the time, passes it to the installed
 * backend, and moves the playing sources' clocks once per frame. Sources add and remove
 * themselves; the list holds plain pointers and owns nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"

namespace engine {

AudioSystem::AudioSystem() {
    auto r = std::make_unique<RecordingAudioBackend>();
    recording_ = r.get();
    backend_ = std::move(r);
}

// A null backend is ignored, so backend_ stays usable. The cast must come before the move, which
// empties the parameter.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    recording_ = dynamic_cast<RecordingAudioBackend*>(backend.get());
    backend_ = std::move(backend);
}

void AudioSystem::submit(AudioEvent event) {
    event.listenerVolume = listenerVolume;
    event.muted = event.muted || listenerPaused;
    event.time = World::current().time().unscaledTime;
    backend_->submit(event);
}

void AudioSystem::addPlaying(AudioSource& source) {
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(&source);
}
void AudioSystem::removePlaying(AudioSource& source) { std::erase(playing_, &source); }

void AudioSystem::onPhase(FramePhase phase) {
    if (phase != FramePhase::BeginFrame || listenerPaused) return;
    const float dt = World::current().time().unscaledDeltaTime;
    // Iterates over a copy because advance() can call removePlaying(), which erases from playing_
    // during the loop.
    const auto sources = playing_;
    for (AudioSource* s : sources) s->advance(dt);
}

float AudioListener::volume() { return AudioSystem::get().listenerVolume; }
void AudioListener::volume(float value) {
    auto& a = AudioSystem::get();
    a.listenerVolume = math::clamp01(value);
    AudioEvent e;
    e.kind = AudioEvent::Kind::ListenerVolume;
    a.submit(e);
}
bool AudioListener::pause() { return AudioSystem::get().listenerPaused; }
// The flag is set before submit(), which reads it, so the pausing event itself arrives as muted.
void AudioListener::pause(bool value) {
    auto& a = AudioSystem::get();
    a.listenerPaused = value;
    AudioEvent e;
    e.kind = AudioEvent::Kind::ListenerPause;
    a.submit(e);
}

}  // namespace engine
