#include "combat/fighter/AnimationText.h"

#include <algorithm>

#include "engine/data/Kinds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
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
    const engine::TimeBase clock = runOnUnscaleTime ? engine::TimeBase::Real : engine::TimeBase::Game;

    t.localScale(engine::Vector3::zero());
    const float peak = scale * (IsCritical ? 3.0f : 2.0f);
    engine::Sequence& pop = engine::Tweens::sequence();
    pop.append(engine::Tweens::scale(t, peak, 0.1f).ease(engine::Ease::Linear));
    pop.append(engine::Tweens::scale(t, scale, 0.15f).ease(engine::Ease::Linear));
    pop.target(&t);
    pop.timeBase(clock);

    engine::Tweens::move(t, cachePos + engine::Vector3(0, 1, 0) + offset, Lifetime)
        .ease(engine::Ease::InQuad)
        .timeBase(clock);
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
