#pragma once
// A sound: a name and a length. An asset (kind "AudioClip"); its samples belong to a device
// backend.

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

template <class T>
class FieldList;

class AudioClip final : public Asset {
public:
    AudioClip() : AudioClip("AudioClip") {}
    explicit AudioClip(std::string name, float length = 1.0f, int channels = 2, int frequency = 44100)
        : Asset(std::move(name)), length_(length > 0.0f ? length : 0.0f), channels_(channels), frequency_(frequency) {}

    float length() const { return length_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

    void onAfterLoad() override {
        if (!(length_ > 0.0f)) length_ = 0.0f;
    }
    static void describe(FieldList<AudioClip>& f);

private:
    float length_;
    int channels_;
    int frequency_;
};

}  // namespace engine
