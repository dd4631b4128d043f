/*
 * Answers questions about the recorded requests by scanning the whole list on each call; a looping
 * clip counts once per Play request, however often it wraps, and plays() returns copies.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

std::vector<AudioEvent> RecordingAudioBackend::plays() const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::PlayOneShot) out.push_back(e);
    return out;
}

int RecordingAudioBackend::playCount(std::string_view clip) const {
    int n = 0;
    for (const auto& e : events_)
        n += (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::PlayOneShot) && e.clip == clip;
    return n;
}

}  // namespace engine
