#pragma once
// Placeholder sound: every clip plays as a short tone (its pitch and length from the
// placeholder art) with a soft start and end. Holds the voices of the sources and mixes
// them into mono float samples. Not thread-safe: the audio backend guards it.

#include <cstddef>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/render/PlaceholderArt.h"

namespace engine {

class ToneMixer {
public:
    static constexpr size_t MaxVoices = 48;

    explicit ToneMixer(int sampleRate);

    // Applies one request of the audio system (tones are looked up here, not while mixing).
    void submit(const AudioEvent& event);
    // The same with the clip's tone already looked up (outside the audio thread's lock).
    void submit(const AudioEvent& event, const PlaceholderTone& tone);
    // Adds the voices into `out` (which it first clears); allocates nothing.
    void mix(float* out, int frames);

    size_t voices() const { return voices_.size(); }
    // Voices that sound now: not paused, not muted, with a volume.
    size_t audible() const;
    int sampleRate() const { return rate_; }

private:
    struct Voice {
        ObjectId source{};
        bool oneShot = false;
        bool loop = false;
        bool paused = false;
        bool muted = false;
        float volume = 1.0f;
        double step = 0.0;    // phase per sample
        double phase = 0.0;
        int length = 1;       // samples of one tone
        int fade = 1;
        int position = 0;
    };
    void start(const AudioEvent& e, const PlaceholderTone& tone, bool oneShot);

    int rate_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    std::vector<Voice> voices_;
};

}  // namespace engine
