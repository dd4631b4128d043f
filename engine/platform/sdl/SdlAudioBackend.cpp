/*
 * Feeds audio events into a tone mixer that SDL's audio thread drains through a callback. One
 * mutex guards the mixer and the request count between that thread and the callers. When the
 * device cannot be opened the constructor just returns, and events still reach the mixer.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int SampleRate = 48000;

// The flag is shared by all instances, and the exchange lets just one caller log even if two
// threads arrive together.
void silentOnce(const std::string& why) {
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) Log::warning("No sound device (" + why + "): the game plays silently");
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : mixer_(SampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silentOnce(SDL_GetError());
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to what the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        silentOnce(SDL_GetError());
        return;
    }
    // SDL opens a device paused; callbacks start from here, when the mixer and mutex are already
    // built.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing the device ends the callbacks, which use the mutex and mixer, before those members
    // are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, Uint8* stream, int bytes) {
    auto* b = static_cast<SdlAudioBackend*>(self);
    std::lock_guard lock(b->mutex_);
    // SDL counts bytes, the mixer samples: 4096 bytes are 1024 mono floats.
    b->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SdlAudioBackend::submit(const AudioEvent& event) {
    // Content is read before the lock, so the audio thread never waits on it.
    const bool starts = event.kind == AudioEvent::Kind::Play || event.kind == AudioEvent::Kind::PlayOneShot;
    const PlaceholderTone tone = starts ? PlaceholderArt::clip(event.clip) : PlaceholderTone{};
    std::lock_guard lock(mutex_);
    // Counts events of any kind, not just those that start a sound.
    ++requests_;
    // Silent, voices are still kept so that what would sound can be told.
    mixer_.submit(event, tone);
}

size_t SdlAudioBackend::voices() const {
    std::lock_guard lock(mutex_);
    return mixer_.voices();
}

size_t SdlAudioBackend::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t SdlAudioBackend::audible() const {
    std::lock_guard lock(mutex_);
    return mixer_.audible();
}

}  // namespace engine
