/*
 * A press runs Open(), which reads the save record through the global hub, then either shows the
 * HuntPanel found through its static instance or lets the LockFeature on the same object show its
 * toast. The click listener is attached only between onEnable and onDisable.
 */
#include "home/HuntButton.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "home/HuntPanel.h"
#include "home/LockFeature.h"

bool HuntButton::Open() {
    // A press also flips the feature toggle on this object: its look follows the unlock only.
    LockFeature* lock = sceneObject().getComponent<LockFeature>();
    if (lock) lock->UpdateView();
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const GameData* data = hub ? hub->Record() : nullptr;
    // A hunt that is unlocked but still on the waiting list counts as locked here, until its
    // presentation has taken it off.
    const bool waiting = data && std::find(data->WaittingIntroFeature.begin(), data->WaittingIntroFeature.end(),
                                           GAME_FEATURE::HUNT) != data->WaittingIntroFeature.end();
    if (!data || !data->IsFeatureUnlocked(GAME_FEATURE::HUNT) || waiting) {
        if (lock) lock->ShowToast();
        return false;
    }
    HuntPanel* panel = HuntPanel::instance.get();
    if (!panel) {
        engine::Log::error("HuntButton: no hunt panel in the loaded scenes");
        return false;
    }
    panel->Show();
    return true;
}

void HuntButton::onEnable() {
    // The contains check keeps a repeated enable from adding a second listener, which would run
    // Open() twice per press.
    if (engine::Button* b = button.get())
        if (!b->onClick.contains(this, &HuntButton::Press)) b->onClick.add(this, &HuntButton::Press);
}

void HuntButton::onDisable() {
    if (engine::Button* b = button.get()) b->onClick.remove(this, &HuntButton::Press);
}

void HuntButton::describe(engine::FieldList<HuntButton>& f) { f.field("button", &HuntButton::button); }

ENGINE_KIND(HuntButton);
