/*
 * Answers two bus events while enabled: one shows a short message, the other flies a reward to its
 * counter. Toasts come out of a pool in takeToast and go back through a timer. A fly-in freezes
 * the counter with stopListening before the copy starts, and hands both possible endings, arrival
 * or miss, to release, which unfreezes it. Toasts and counters are held as Ref across the delay,
 * because either may be destroyed before the timer or the particle reports back.
 */
#include "home/GlobalHUD.h"

#include <string>

#include "combat/actions/LifeTimeObject.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using engine::Ref;
using engine::SceneObject;

void GlobalHUD::onCreate() { makePool(); }

void GlobalHUD::onEnable() {
    engine::EventBus::Subscribe<ShowToastEvent>(this);
    engine::EventBus::Subscribe<ClaimRewardEvent>(this);
}

void GlobalHUD::onDisable() {
    engine::EventBus::Unsubscribe<ShowToastEvent>(this);
    engine::EventBus::Unsubscribe<ClaimRewardEvent>(this);
}

void GlobalHUD::makePool() {
    // Called from onCreate and again by takeToast, so a second call must keep the pool and its
    // waiting toasts.
    if (poolToast) return;
    poolToast = std::make_unique<engine::ObjectPool<Ref<SceneObject>>>(
        [this]() -> Ref<SceneObject> {
            SceneObject* prefab = _toastPrefab.get();
            if (!prefab) return nullptr;
            return &engine::instantiate(*prefab, &transform());
        },
        [](Ref<SceneObject>& toast) {
            if (SceneObject* o = toast.get()) o->setActive(true);
        },
        [](Ref<SceneObject>& toast) {
            if (SceneObject* o = toast.get()) o->setActive(false);
        },
        [](Ref<SceneObject>& toast) { engine::Object::destroy(toast.get()); }, true, 10, 10000);
}

SceneObject* GlobalHUD::takeToast() {
    makePool();
    // A waiting toast destroyed meanwhile (with its parent, say) is passed over.
    while (poolToast->countInactive() > 0)
        if (Ref<SceneObject> toast = poolToast->get()) return toast.get();
    // Nothing usable waits, so the pool makes a copy. Without a template that copy is null, and
    // the caller has to check for it.
    return poolToast->get().get();
}

void GlobalHUD::OnBusEvent(const ShowToastEvent& e) {
    SceneObject* toast = takeToast();
    if (!toast) {
        engine::Log::warning("GlobalHUD: no toast template; \"" + e.toastString + "\" is not shown");
        return;
    }
    toast->setActive(true);
    if (engine::Text* text = toast->getComponentInChildren<engine::Text>(true)) text->text(e.toastString);
    toast->transform().localPosition(_toastPrefab->transform().localPosition());
    const Ref<SceneObject> shown(toast);
    // The running number gives each toast a timer name of its own (toast1, toast2), so overlapping
    // toasts are put back separately.
    invoke("toast" + std::to_string(++toasts_), ToastSeconds, [this, shown] {
        if (shown && poolToast) poolToast->release(shown);
    });
}

void GlobalHUD::release(InventorySlotDisplay& counter, bool countUp) {
    counter.stopListening(false);
    if (countUp) counter.AddAnimation(true);
    else if (counter.isActiveAndEnabled()) counter.UpdateView();
    // Unscaled, so the counter still fades out while the game's time scale is 0.
    if (auto* group = counter.getComponent<engine::CanvasGroup>()) engine::Tweens::fade(*group, 0.0f, 0.5f).unscaled();
}

void GlobalHUD::OnBusEvent(const ClaimRewardEvent& e) {
    InventorySlotDisplay* counter = InventorySlotDisplay::Find(e.reward.item.get());
    if (!counter) return;
    AttractorParticle* prototype = _attractor.get();
    if (!prototype) {
        engine::Log::warning("GlobalHUD: no fly-in template; " + e.reward.item->ID + " flies nowhere");
        return;
    }
    if (auto* group = counter->getComponent<engine::CanvasGroup>()) {
        // A fade left from an earlier fly-in would go on pulling alpha towards 0 while this one
        // needs the counter visible.
        engine::Tweens::kill(*group);
        group->alpha = 1.0f;
    }

    SceneObject& copy = engine::instantiate(prototype->sceneObject(), &transform());
    auto* particle = copy.getComponent<AttractorParticle>();
    if (!particle) {
        engine::Log::warning("GlobalHUD: the fly-in template has no AttractorParticle on its root");
        engine::Object::destroy(&copy);
        return;
    }
    engine::Image* icon = counter->iconDisplay.get();
    particle->SetIcon(icon ? icon->sprite() : nullptr);
    copy.addComponent<LifeTimeObject>().SetLifeTime(FlyInSeconds);

    engine::Canvas* canvas = counter->getComponentInParent<engine::Canvas>();
    const float depth = canvas ? canvas->planeDistance() : 0.0f;
    // The camera of the counter's canvas (none for an overlay: screen pixels are its units).
    const engine::Camera* camera = canvas ? canvas->rootCanvas().eventCamera() : engine::Camera::main();
    copy.transform().position(camera ? camera->screenToWorldPoint({e.position.x, e.position.y, depth})
                                     : engine::Vector3(e.position.x, e.position.y, 0.0f));
    // The template is kept switched off; its copy starts so.
    copy.setActive(true);

    const Ref<InventorySlotDisplay> held(counter);
    counter->stopListening(true);
    // Set before Play, so a copy that ends early still unfreezes the counter.
    particle->onMissedAction = [held] {
        if (InventorySlotDisplay* c = held.get()) release(*c, false);
    };
    // Shared by pointer, so copies of the arrival callback see one flag and the counter counts up
    // once however many particles land.
    auto landed = std::make_shared<bool>(false);
    const engine::Vector3 goal = icon ? icon->transform().position() : counter->transform().position();
    particle->Play(goal, [held, landed] {
        if (*landed) return;
        *landed = true;
        if (InventorySlotDisplay* c = held.get()) release(*c, true);
    });
}

void GlobalHUD::Test() {
    engine::Transform* point = target.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!point || !camera) return;
    engine::Vector3 screen = camera->worldToScreenPoint(point->position());
    // The point's own depth is replaced by the canvas's plane distance, which moves the marker
    // along the same line of sight onto that plane.
    screen.z = targetCanvas ? targetCanvas->planeDistance() : 0.0f;
    SceneObject::create("conver").transform().position(camera->screenToWorldPoint(screen));
}

// poolToast and toasts_ are left out, being run-time state that starts afresh with each HUD.
void GlobalHUD::describe(engine::FieldList<GlobalHUD>& f) {
    f.field("_attractor", &GlobalHUD::_attractor);
    f.field("_toastPrefab", &GlobalHUD::_toastPrefab);
    f.field("target", &GlobalHUD::target);
    f.field("targetCanvas", &GlobalHUD::targetCanvas);
}

ENGINE_KIND(GlobalHUD);
