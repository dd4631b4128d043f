#pragma once
// Per-world audio: the backend requests go to (a recording one unless a front end installs
// a device backend), the listener's volume and pause, and the playing sources, whose
// playback time advances on real time at the start of every frame.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public WorldSystem {
public:
    AudioSystem();
    static AudioSystem& get() { return World::current().system<AudioSystem>(); }

    AudioBackend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The recording backend; null when another backend is installed.
    RecordingAudioBackend* recording() { return recording_; }

    float listenerVolume = 1.0f;
    bool listenerPaused = false;

    // Fills in the listener fields and the time, then hands the event to the backend.
    void submit(AudioEvent event);
    void addPlaying(AudioSource& source);
    void removePlaying(AudioSource& source);

    void onPhase(FramePhase phase) override;
    uint32_t framePhases() const override { return phaseBit(FramePhase::BeginFrame); }

private:
    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;
    std::vector<AudioSource*> playing_;
};

}  // namespace engine
