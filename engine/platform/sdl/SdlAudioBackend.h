#pragma once
// Sound through an SDL audio device: the audio system's requests become placeholder tones
// mixed on SDL's audio thread. Without a device (no sound card, SDL_AUDIODRIVER=dummy or
// unknown) it stays silent, says so once in the log, and still takes every request.

#include <SDL.h>

#include <memory>
#include <mutex>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/sdl/ToneMixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void submit(const AudioEvent& event) override;

    // False when no device could be opened.
    bool hasDevice() const { return device_ != 0; }
    size_t voices() const;
    size_t audible() const;
    size_t requests() const;

private:
    static void callback(void* self, Uint8* stream, int bytes);

    mutable std::mutex mutex_;
    ToneMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    size_t requests_ = 0;
};

}  // namespace engine
