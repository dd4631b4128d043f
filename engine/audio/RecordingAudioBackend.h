#pragma once
// Keeps every sound request in order, for tests and runs without a device.

#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    void submit(const AudioEvent& event) override { events_.push_back(event); }

    const std::vector<AudioEvent>& events() const { return events_; }
    // Plays and one-shots, in order.
    std::vector<AudioEvent> plays() const;
    // How many times this clip was started (plays and one-shots).
    int playCount(std::string_view clip) const;
    void clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
