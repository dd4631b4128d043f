/*
 * Turns audio events into sine-wave voices and sums them into a mono buffer. submit takes the
 * listener's volume from each event, then adds, removes or changes voices; mix advances the voices
 * sample by sample and drops those that have run out. The two sides share the voice list and the
 * listener's volume and pause. Voices stay in the order they started, which decides who gives way
 * when the list is full.
 */
#include "engine/platform/sdl/ToneMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>


namespace engine {
namespace {

constexpr float Loudness = 0.2f;  // one full-volume tone, leaving room for several at once

}  // namespace

// start makes room before it adds, so the list never outgrows this reservation. The rate is at
// least 1 because start divides by it.
ToneMixer::ToneMixer(int sampleRate) : rate_(std::max(1, sampleRate)) { voices_.reserve(MaxVoices); }

size_t ToneMixer::audible() const {
    if (listenerPaused_) return 0;
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return !v.paused && !v.muted && v.volume * listenerVolume_ > 0.0f;
    }));
}

void ToneMixer::start(const AudioEvent& e, const PlaceholderTone& tone, bool oneShot) {
    // A source has at most one voice that is not a one-shot: playing again restarts it, while its
    // one-shots ring on.
    if (!oneShot) std::erase_if(voices_, [&](const Voice& v) { return v.source == e.sourceId && !v.oneShot; });
    if (voices_.size() >= MaxVoices) {
        // The oldest one-shot gives way; with none, the oldest voice.
        auto old = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
        voices_.erase(old != voices_.end() ? old : voices_.begin());
    }
    Voice v;
    v.source = e.sourceId;
    v.oneShot = oneShot;
    v.loop = !oneShot && e.loop;
    v.volume = e.volume;
    // The audio system folds the listener's pause into `muted`; the pause is tracked on its own.
    v.muted = e.muted && !listenerPaused_;
    v.step = 2.0 * std::numbers::pi * std::max(1.0f, tone.pitch) / rate_;
    // At 48000 samples a second, a tone of 0.1 s is 4800 samples long and fades over min(1200,
    // 240) = 240 of them at each end.
    v.length = std::max(1, static_cast<int>(std::lround(std::max(0.01f, tone.seconds) * static_cast<float>(rate_))));
    v.fade = std::max(1, std::min(v.length / 4, rate_ / 200));
    voices_.push_back(v);
}

void ToneMixer::submit(const AudioEvent& e) {
    const bool starts = e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::PlayOneShot;
    submit(e, starts ? PlaceholderArt::clip(e.clip) : PlaceholderTone{});
}

void ToneMixer::submit(const AudioEvent& e, const PlaceholderTone& tone) {
    listenerVolume_ = e.listenerVolume;
    auto ofSource = [&](auto&& change) {
        for (Voice& v : voices_)
            if (v.source == e.sourceId) change(v);
    };
    switch (e.kind) {
        case AudioEvent::Kind::Play: start(e, tone, false); break;
        case AudioEvent::Kind::PlayOneShot: start(e, tone, true); break;
        case AudioEvent::Kind::Stop:
            std::erase_if(voices_, [&](const Voice& v) { return v.source == e.sourceId; });
            break;
        case AudioEvent::Kind::Pause: ofSource([](Voice& v) { v.paused = true; }); break;
        case AudioEvent::Kind::UnPause: ofSource([](Voice& v) { v.paused = false; }); break;
        case AudioEvent::Kind::Volume:
            ofSource([&](Voice& v) {
                v.volume = e.volume;
                v.muted = e.muted && !listenerPaused_;
            });
            break;
        case AudioEvent::Kind::ListenerVolume: break;
        case AudioEvent::Kind::ListenerPause: listenerPaused_ = e.muted; break;
    }
}

void ToneMixer::mix(float* out, int frames) {
    std::fill(out, out + std::max(0, frames), 0.0f);
    // Positions stand still during the pause, so tones resume where they stopped.
    if (listenerPaused_) return;
    for (Voice& v : voices_) {
        if (v.paused) continue;
        // A muted voice still advances and runs out on time; a paused one does not.
        const float gain = v.muted ? 0.0f : v.volume * listenerVolume_ * Loudness;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= v.length) {
                if (!v.loop) break;
                v.position = 0;
            }
            // Distance to the nearer end: with a fade of 240, position 120 plays at half level,
            // and the first and last samples are silent.
            const int edge = std::min(v.position, v.length - 1 - v.position);
            const float envelope = edge < v.fade ? static_cast<float>(edge) / static_cast<float>(v.fade) : 1.0f;
            out[i] += gain * envelope * static_cast<float>(std::sin(v.phase));
            v.phase += v.step;
            if (v.phase > 2.0 * std::numbers::pi) v.phase -= 2.0 * std::numbers::pi;
            ++v.position;
        }
    }
    // Five full-volume tones in step reach exactly 1; louder sums are cut off here.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // Finished tones leave; erase_if only moves voices, it never allocates.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length; });
}

}  // namespace engine
