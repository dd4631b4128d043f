#pragma once
// The tutorial's focus and its queue of sequences.
//
// On TutorialEvent (subscribed while enabled): the touch block and the hand are shown exactly
// while a marker shows; the marked object gets a canvas of its own (sorting order 1000) and a
// touch receiver so it takes touches above the block, and loses them again when the marker
// hides; one frame later the hand sits on the marker's focus (or back on the manager).
//
// When the saved step passes the last step of the saved key's sequence, the next sequence of
// the queue starts at step 0 (the home flow then runs its next-step check). After the last
// sequence, and for a key not in the queue, nothing changes.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "heroes/TutorialEvent.h"
#include "home/ITutorialQueue.h"

struct TutorialConfig {
    std::string key;
    // The last step of the sequence.
    int countStep = 0;

    static void describe(engine::FieldList<TutorialConfig>& f);
};

class TutorialManager : public engine::Component, public engine::IBusListener<TutorialEvent>, public ITutorialQueue {
public:
    engine::Ref<engine::SceneObject> blockTouch;
    engine::Ref<engine::SceneObject> hand;
    std::vector<TutorialConfig> queueTutorial;
    // The object the marker shown last focuses.
    engine::Ref<engine::SceneObject> tutorialObject;

    void OnBusEvent(const TutorialEvent& e) override;
    void OnChangeTutorialEvent();
    // The queued sequence's last step for the key; nullopt when none has that key.
    std::optional<int> CountStep(const std::string& key) const override;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<TutorialManager>& f);

private:
    engine::Routine DelayParent(engine::Ref<engine::SceneObject> parent);
};
