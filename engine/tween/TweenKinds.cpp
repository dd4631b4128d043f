// The tween-player kinds content can name: the player and its animations.

#include "engine/data/Fields.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

// Only the set-up values are listed here; the play state and the two signals are left out, so
// content cannot set them.
void TweenPlayer::describe(FieldList<TweenPlayer>& f) {
    f.field("duration", &TweenPlayer::duration);
    f.field("timeBase", &TweenPlayer::timeBase);
    f.field("animations", &TweenPlayer::animations);
}

}  // namespace engine

// The kinds are written with their full engine:: names because these lines stand after the
// namespace has closed.
ENGINE_KIND_NAMED(engine::TweenPlayer, "TweenPlayer");
ENGINE_KIND_NAMED(engine::TweenAnimation, "TweenAnimation");
ENGINE_KIND_NAMED(engine::PositionAnimation, "PositionAnimation");
ENGINE_KIND_NAMED(engine::ScaleAnimation, "ScaleAnimation");
ENGINE_KIND_NAMED(engine::RotationAnimation, "RotationAnimation");
ENGINE_KIND_NAMED(engine::ColorAnimation, "ColorAnimation");
ENGINE_KIND_NAMED(engine::AlphaAnimation, "AlphaAnimation");
