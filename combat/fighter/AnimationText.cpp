#include "combat/fighter/AnimationText.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "engine/data/Kinds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/pool/Despawner.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

AnimationText::HeldOpening* AnimationText::held_ = nullptr;

AnimationText::HeldOpening::HeldOpening() : outer_(held_) { held_ = this; }
AnimationText::HeldOpening::~HeldOpening() { held_ = outer_; }

namespace {
// What getComponent<T> finds on the object, without casting the text itself or a pool's
// despawner (neither can be a T): on a pooled text they are most of what a failed cast walks.
template <class T>
T* animationTextOwn(const engine::SceneObject& object, const engine::Component* self) {
    static_assert(!std::is_base_of_v<T, AnimationText> && !std::is_base_of_v<T, engine::Despawner>);
    for (size_t i = 0, n = object.componentCount(); i < n; ++i) {
        engine::Component& c = object.componentAt(i);
        if (&c == self || typeid(c) == typeid(engine::Despawner)) continue;
        if (T* found = dynamic_cast<T*>(&c)) return found;
    }
    return nullptr;
}

// The same for getComponentInChildren<T>(true): the object first, then its children in order.
template <class T>
T* animationTextFind(const engine::SceneObject& object, const engine::Component* self) {
    if (T* found = animationTextOwn<T>(object, self)) return found;
    const engine::Transform& t = object.transform();
    for (int i = 0, n = t.childCount(); i < n; ++i)
        if (T* found = animationTextFind<T>(t.child(i).sceneObject(), self)) return found;
    return nullptr;
}
}  // namespace

void AnimationText::onCreate() {
    const engine::SceneObject& object = sceneObject();
    mesh_ = animationTextOwn<engine::MeshRenderer>(object, this);
    text = animationTextFind<engine::TextMesh>(object, this);
    sprite = animationTextFind<engine::SpriteRenderer>(object, this);
    // Before any use has coloured it.
    if (engine::TextMesh* mesh = text.get()) templateColor_ = mesh->color;
}

void AnimationText::onEnable() {
    despawned = false;
    if (HeldOpening* hold = held_; hold && !hold->taken_) {
        hold->taken_ = true;
        hold->skipped_ = this;
        return;
    }
    PlayOpening();
}

namespace {
// A parent that leaves world and local places equal (the pool's host at the origin): no
// matrix to invert at each hit. Its inverse is the identity too, so the places are the same.
bool plainParent(const engine::Transform* parent) {
    return !parent || parent->localToWorldMatrix() == engine::Matrix4x4::identity();
}
}  // namespace

void AnimationText::PlayOpening() {
    engine::Transform& t = transform();
    const bool plain = plainParent(t.parent());
    open(t.localPosition(), plain ? t.localPosition() : t.position(), plain);
}

void AnimationText::PlayOpeningAt(const engine::Vector3& at) {
    engine::Transform& t = transform();
    if (plainParent(t.parent())) {
        t.localPosition(at);
        open(at, at, true);
        return;
    }
    t.position(at);
    open(t.localPosition(), t.position(), false);
}

void AnimationText::open(const engine::Vector3& local, const engine::Vector3& world, bool plain) {
    engine::Transform& t = transform();
    engine::Tweens::kill(sceneObject());
    cachePos = world;
    currentTime = 0;
    t.localScale(engine::Vector3::zero());
    peak_ = scale * (IsCritical ? 3.0f : 2.0f);
    riseFrom_ = local;
    const engine::Vector3 top = cachePos + engine::Vector3(0, 1, 0) + offset;
    riseTo_ = plain ? top : t.parent()->inverseTransformPoint(top);
    opening_ = true;
}

// Pop: linear to the peak in 0.1 s, back to the resting scale in 0.15 s. Rise: 1 unit plus
// the offset in the lifetime, easing in.
void AnimationText::animate() {
    if (!opening_) return;
    engine::Transform& t = transform();
    constexpr float Up = 0.1f, Down = 0.15f;
    const float time = currentTime;
    float s = scale;
    if (time < Up) s = peak_ * (time / Up);
    else if (time < Up + Down) s = peak_ + (scale - peak_) * ((time - Up) / Down);
    t.localScale(engine::Vector3(s, s, s));
    const float k = std::min(1.0f, time / Lifetime);
    t.localPosition(engine::Vector3::lerpUnclamped(riseFrom_, riseTo_, k * k));  // ease in (quad), without the call
    if (time >= Lifetime) opening_ = false;
}

void AnimationText::setAlpha(float alpha) {
    if (engine::TextMesh* m = text.get()) m->alpha(alpha);
    if (engine::SpriteRenderer* s = sprite.get()) {
        engine::Color c = s->color;
        c.a = alpha;
        s->color = c;
    }
}

void AnimationText::onUpdate() {
    currentTime += runOnUnscaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    animate();
    setAlpha(1);
    if (currentTime > Lifetime) setAlpha(1 - std::min(1.0f, 2 * (currentTime - Lifetime)));
    if (currentTime < Lifetime || despawned) return;
    if (engine::SpawnPool* pool = cachePool.get()) {
        pool->despawn(sceneObject());
        if (engine::MeshRenderer* mesh = mesh_.get()) mesh->enabled(false);
        if (engine::SpriteRenderer* s = sprite.get()) s->enabled(false);
    } else {
        despawned = true;
        sceneObject().setActive(false);
    }
}

void AnimationText::OnSpawn(engine::SpawnPool& pool) {
    cachePool = &pool;
    despawned = false;
    if (engine::SpriteRenderer* s = sprite.get()) s->enabled(true);
}

void AnimationText::OnDespawn() {
    transform().localScale(engine::Vector3::one());
    recycle = true;
    despawned = true;
}

void AnimationText::describe(engine::FieldList<AnimationText>& f) {
    f.field("scale", &AnimationText::scale);
    f.field("runOnUnscaleTime", &AnimationText::runOnUnscaleTime);
    f.field("offset", &AnimationText::offset);
}

ENGINE_KIND(AnimationText);
