#pragma once
// A floating combat text (damage, heal, critical, dodge, bonus star): a pooled world-space
// text that pops (scale 0 to 2x, or 3x when critical, in 0.1 s, back to its scale in 0.15 s)
// and rises 1 unit plus `offset` in 0.5 s, then goes back to its pool once 0.5 s have passed.
// The opening plays whenever the object becomes active; running tweens of the object are
// killed first, so a recycled text never has two openings fighting over it. The pop and the
// rise are worked out from the text's own timer at each step (no tweens of its own): a
// crowd of texts costs one step each.
//
// One clock for everything: with runOnUnscaleTime the timer and the tweens count real time,
// otherwise game time (a text shown during a pause then waits with its tweens).
// The fade from 0.5 s to 1 s is computed but never seen: the text is put away at 0.5 s.

#include "engine/math/Vector3.h"
#include "engine/pool/IPoolListener.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"

class AnimationText : public engine::Component, public engine::IPoolListener {
public:
    static constexpr float Lifetime = 0.5f;

    engine::Vector3 cachePos;
    // Resting scale (configured per template).
    float scale = 1;
    float currentTime = 0;
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::SpawnPool> cachePool;
    bool recycle = false;
    bool runOnUnscaleTime = false;
    engine::Vector3 offset;
    bool IsCritical = false;
    bool despawned = false;

    // The text's colour as its template made it: an effect whose text colour is white
    // shows this one, so a pooled text never keeps the colour of its last use.
    const engine::Color& TemplateColor() const { return templateColor_; }

    engine::MeshRenderer* Mesh() const { return mesh_.get(); }

    bool Recycle() const { return recycle; }
    void Recycle(bool value) { recycle = value; }

    // The pop and the rise, from the current position.
    void PlayOpening();
    // The same from a world point, where the text is placed first.
    void PlayOpeningAt(const engine::Vector3& at);

    // While one is alive, the first text switched on skips the opening its enable would play:
    // a spawner that places the text right after the spawn plays it once, from there.
    // `skipped()` is that text (null when none was switched on).
    class HeldOpening {
    public:
        HeldOpening();
        ~HeldOpening();
        HeldOpening(const HeldOpening&) = delete;
        HeldOpening& operator=(const HeldOpening&) = delete;
        AnimationText* skipped() const { return skipped_.get(); }

    private:
        friend class AnimationText;
        HeldOpening* outer_;
        engine::Ref<AnimationText> skipped_;
        bool taken_ = false;
    };

    void OnSpawn(engine::SpawnPool& pool) override;
    void OnDespawn() override;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<AnimationText>& f);

private:
    void setAlpha(float alpha);
    void animate();
    // The opening from a local place whose world point is `world`; a plain parent (none, or
    // one at the origin unturned and unscaled) needs no inverse.
    void open(const engine::Vector3& local, const engine::Vector3& world, bool plain);

    static HeldOpening* held_;
    // The text's own renderer (looked up once, when the text is made), switched off with it
    // at put-away.
    engine::Ref<engine::MeshRenderer> mesh_;

    // The opening being played: from where, to where (local places), and the peak of the pop.
    bool opening_ = false;
    engine::Vector3 riseFrom_, riseTo_;
    float peak_ = 0;

    engine::Color templateColor_ = engine::Color::white();
};
