#pragma once
// A home-menu button of a feature that unlocks with chapter progress: its toggle shows the
// unlocked look once the feature is unlocked and presented (a feature whose presentation is
// still due keeps the locked look). While enabled it is listed in lockFeatureBehavior.

#include <vector>

#include "data/GAME_FEATURE.h"
#include "engine/core/EventBus.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"
#include "framework/ContentEvent.h"
#include "home/UnlockFeatureEvent.h"

class LockFeature : public engine::Component, public engine::IBusListener<UnlockFeatureEvent> {
public:
    inline static std::vector<engine::Ref<LockFeature>> lockFeatureBehavior;

    GAME_FEATURE feature = GAME_FEATURE::ALL;
    engine::Ref<engine::Toggle> toggleFeature;
    ContentEvent animationUmlock;
    ContentEvent LockEvent;
    ContentEvent UnlockEvent;

    // The first enabled button of the feature; null when none.
    static LockFeature* Find(GAME_FEATURE feature);

    // "Unlock at chapter {chapter}-{wave}" of the feature's first row (0-0 without a row).
    void ShowToast();
    void UpdateView();
    void Animation() { animationUmlock.invoke(); }
    void OnBusEvent(const UnlockFeatureEvent& e) override;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<LockFeature>& f);
};
