/*
 * Initialization settles which audio source the step uses; each play then only picks a clip and
 * starts it there. A change to rootAudioSource therefore takes effect at the next initialisation.
 */
#include "combat/actions/PlayAudioAction.h"

#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"

void PlayAudioAction::Initialization(engine::FeedbackPlayer& owner, int index) {
    GameAction::Initialization(owner, index);
    engine::SceneObject* host = &owner.sceneObject();
    if (rootAudioSource) {
        ::CombatNode* node = CombatNode();
        CombatRoot* root = node ? node->CombatRoot() : nullptr;
        // If the root was asked for but not found, there is no fallback to the player's object:
        // the source stays null and plays do nothing.
        host = root ? &root->sceneObject() : nullptr;
    }
    audioSource = host ? &host->getOrAddComponent<engine::AudioSource>() : nullptr;
}

void PlayAudioAction::CustomPlayFeedback(const engine::Vector3&, float) {
    engine::AudioSource* source = audioSource.get();
    if (!source || soundAsset.empty()) return;
    const int index = engine::Random::range(0, static_cast<int>(soundAsset.size()));
    source->clip(soundAsset[static_cast<size_t>(index)].get());
    source->play();
}

// audioSource is left out, so a clone gets its own source from its own Initialization.
void PlayAudioAction::DeepCopy(PlayAudioAction& instance) {
    instance.soundAsset = soundAsset;
    instance.rootAudioSource = rootAudioSource;
}

void PlayAudioAction::describe(engine::FieldList<PlayAudioAction>& f) {
    f.base<GameAction>();
    f.field("soundAsset", &PlayAudioAction::soundAsset);
    f.field("rootAudioSource", &PlayAudioAction::rootAudioSource);
}

ENGINE_KIND(PlayAudioAction);
