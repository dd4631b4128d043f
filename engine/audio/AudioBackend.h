#pragma once
// Where sound requests go: a device backend plays them, the recording backend (the
// default) keeps a list of them so that runs without a sound device can be checked.

#include <string>

#include "engine/scene/Object.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, Pause, UnPause, Volume, ListenerVolume, ListenerPause };
    Kind kind = Kind::Play;
    ObjectId sourceId{};      // the audio source (none for listener events)
    std::string sourceName;   // its object's name
    std::string clip;         // the clip's name; empty without a clip
    float volume = 1.0f;      // the source's volume × the one-shot's scale
    float listenerVolume = 1.0f;
    bool muted = false;       // the source is muted or the listener paused
    bool loop = false;
    double time = 0.0;        // real time of the request
    // What a listener would hear: volume × listener volume, 0 when muted.
    float audibleVolume() const { return muted ? 0.0f : volume * listenerVolume; }
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void submit(const AudioEvent& event) = 0;
};

}  // namespace engine
