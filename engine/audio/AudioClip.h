#pragma once
// A sound: a name and a length. An asset; its samples belong to a device backend.

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class AudioClip final : public Object {
public:
    explicit AudioClip(std::string name, float length = 1.0f, int channels = 2, int frequency = 44100)
        : Object(std::move(name)), length_(length > 0.0f ? length : 0.0f), channels_(channels), frequency_(frequency) {}

    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

private:
    float length_;
    int channels_;
    int frequency_;
};

}  // namespace engine
