#pragma once
// The HUD layer over every screen (kept outside the home root, so battles reach it too):
// toasts and the fly-in of claimed rewards to their counters.
//
// Toasts (ShowToastEvent): a toast from poolToast (made on first use: copies of _toastPrefab
// under the HUD, collection checks on, capacity 10, at most 10000 kept) is switched on, put
// at the template's local position, its text (the first Text among its children, inactive
// ones included) set to the message as given, tags and all, and put back after 2 s of game
// time. Several toasts may show at once, at the same place.
//
// Fly-in (ClaimRewardEvent): the first counter in InventorySlotDisplay::InventorySlotHUD
// counting the reward's item (none: nothing flies); its canvas group, if any, goes to alpha
// 1; a copy of _attractor under the HUD gets the counter's icon and a lifetime of 3 s of
// game time, starts at the world point that the camera of the counter's canvas gives for
// the screen position at that canvas's plane distance (an overlay canvas has no camera: the
// screen position is the point), and flies to the counter's icon while the counter holds its number
// (stopListening). The first arrival releases the counter: it counts up (AddAnimation) and
// its canvas group fades to 0 over 0.5 s of real time; later arrivals are ignored. A copy
// that ends without any arrival (lifetime over, switched off) releases its counter too, with
// a plain refresh and the same fade, so no counter stays frozen.

#include <memory>

#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "home/AttractorParticle.h"
#include "home/ClaimRewardEvent.h"
#include "home/InventorySlotDisplay.h"
#include "home/ShowToastEvent.h"

class GlobalHUD : public engine::Component,
                  public engine::IBusListener<ShowToastEvent>,
                  public engine::IBusListener<ClaimRewardEvent> {
public:
    static constexpr float ToastSeconds = 2.0f;
    static constexpr float FlyInSeconds = 3.0f;

    engine::Ref<AttractorParticle> _attractor;
    engine::Ref<engine::SceneObject> _toastPrefab;
    std::unique_ptr<engine::ObjectPool<engine::Ref<engine::SceneObject>>> poolToast;
    // Only for Test().
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Canvas> targetCanvas;

    void OnBusEvent(const ShowToastEvent& e) override;
    void OnBusEvent(const ClaimRewardEvent& e) override;
    // Development aid: an empty object "conver" where `target` lies at targetCanvas's plane
    // distance, seen through the main camera.
    void Test();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<GlobalHUD>& f);

private:
    void makePool();
    engine::SceneObject* takeToast();
    // The counter shows the inventory again; with countUp it counts up to it.
    static void release(InventorySlotDisplay& counter, bool countUp);

    int toasts_ = 0;
};
