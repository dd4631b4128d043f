/*
 * Shows a menu button as locked or unlocked from the saved record and keeps the static list of
 * enabled buttons that Find searches. Enabling lists the button, subscribes it and draws it at
 * once; from then on each UnlockFeatureEvent redraws it until it is disabled. ShowToast takes the
 * unlock requirement from GameConfig instead and raises it as a toast event.
 */
#include "home/LockFeature.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "home/ShowToastEvent.h"

namespace {
// The list is static and would outlive the world its buttons belong to, so a world reset empties
// it.
[[maybe_unused]] const bool lockFeatureResetHook =
    (engine::World::onReset([] { LockFeature::lockFeatureBehavior.clear(); }), true);
}  // namespace

LockFeature* LockFeature::Find(GAME_FEATURE wanted) {
    for (const auto& ref : lockFeatureBehavior)
        if (LockFeature* button = ref.get(); button && button->feature == wanted) return button;
    return nullptr;
}

void LockFeature::onEnable() {
    // Drops dead entries and this button's own before adding it, so enabling twice doesn't list it
    // twice. A re-enabled button moves to the end, behind any other button of the same feature.
    std::erase_if(lockFeatureBehavior, [this](const engine::Ref<LockFeature>& r) { return !r || r.get() == this; });
    lockFeatureBehavior.emplace_back(this);
    engine::EventBus::Subscribe<UnlockFeatureEvent>(this);
    UpdateView();
}

void LockFeature::onDisable() {
    std::erase_if(lockFeatureBehavior, [this](const engine::Ref<LockFeature>& r) { return !r || r.get() == this; });
    engine::EventBus::Unsubscribe<UnlockFeatureEvent>(this);
}

void LockFeature::UpdateView() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const GameData* record = hub ? hub->Record() : nullptr;
    // A feature still in WaittingIntroFeature counts as locked even when IsFeatureUnlocked is
    // true. Without a record the button shows locked.
    const bool waiting = record && std::find(record->WaittingIntroFeature.begin(), record->WaittingIntroFeature.end(),
                                             feature) != record->WaittingIntroFeature.end();
    const bool unlocked = record && record->IsFeatureUnlocked(feature) && !waiting;
    if (engine::Toggle* toggle = toggleFeature.get()) toggle->isOn(unlocked);
    if (unlocked) UnlockEvent.invoke();
    else LockEvent.invoke();
}

// The event's content is ignored and the record is read again, so the record must be up to date
// before the event is raised.
void LockFeature::OnBusEvent(const UnlockFeatureEvent&) { UpdateView(); }

void LockFeature::ShowToast() {
    int chapter = 0;
    int wave = 0;
    if (const GameConfig* config = GameConfig::Instance().get())
        for (const FeatureConfig& row : config->featureConfig)
            if (row.feature == feature) {
                // A row with chapterUnlock 2 and levelUnlock 5 gives "Unlock at chapter 2-5".
                chapter = row.chapterUnlock;
                wave = row.levelUnlock;
                break;
            }
    engine::EventBus::Raise(ShowToastEvent{engine::format("Unlock at chapter {0}-{1}", chapter, wave)});
}

void LockFeature::describe(engine::FieldList<LockFeature>& f) {
    f.field("feature", &LockFeature::feature);
    f.field("toggleFeature", &LockFeature::toggleFeature);
    f.field("animationUmlock", &LockFeature::animationUmlock);
    f.field("LockEvent", &LockFeature::LockEvent);
    f.field("UnlockEvent", &LockFeature::UnlockEvent);
}

ENGINE_KIND(LockFeature);
