#pragma once
// Action step: plays a clip drawn uniformly from soundAsset on an audio source of the combat
// root (rootAudioSource) or else of the player's own object, added there when it has none.
// An empty list plays nothing.

#include <vector>

#include "combat/actions/GameAction.h"
#include "engine/data/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

class PlayAudioAction : public GameActionOf<PlayAudioAction> {
public:
    std::vector<engine::Ref<engine::AudioClip>> soundAsset;
    bool rootAudioSource = false;
    engine::Ref<engine::AudioSource> audioSource;

    void Initialization(engine::FeedbackPlayer& owner, int index) override;
    void CustomPlayFeedback(const engine::Vector3& position, float intensity) override;
    void DeepCopy(PlayAudioAction& instance) override;

    static void describe(engine::FieldList<PlayAudioAction>& f);
};
