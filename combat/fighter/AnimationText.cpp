#include "combat/fighter/AnimationText.h"

#include <algorithm>

#include "engine/data/Kinds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

void AnimationText::onCreate() {
    text = getComponentInChildren<engine::TextMesh>(true);
    sprite = getComponentInChildren<engine::SpriteRenderer>(true);
    // Before any use has coloured it.
    if (engine::TextMesh* mesh = text.get()) templateColor_ = mesh->color;
}

void AnimationText::onEnable() {
    despawned = false;
    PlayOpening();
}

void AnimationText::PlayOpening() {
    engine::Transform& t = transform();
    engine::Tweens::kill(sceneObject());
    cachePos = t.position();
    currentTime = 0;
    t.localScale(engine::Vector3::zero());
    peak_ = scale * (IsCritical ? 3.0f : 2.0f);
    riseFrom_ = t.localPosition();
    const engine::Vector3 top = cachePos + engine::Vector3(0, 1, 0) + offset;
    const engine::Transform* parent = t.parent();
    riseTo_ = parent ? parent->inverseTransformPoint(top) : top;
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
    t.localPosition(engine::Vector3::lerpUnclamped(riseFrom_, riseTo_, engine::Easing::evaluate(engine::Ease::InQuad, k)));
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
        if (auto* mesh = getComponent<engine::MeshRenderer>()) mesh->enabled(false);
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
