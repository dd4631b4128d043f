// The 2D skeleton kinds content can name.

#include "engine/data/Fields.h"
#include "engine/skeleton2d/SkeletonAnimation.h"
#include "engine/skeleton2d/SkeletonData.h"

namespace engine {

void SkeletonAnimationClip::describe(FieldList<SkeletonAnimationClip>& f) {
    f.field("name", &SkeletonAnimationClip::name);
    f.field("duration", &SkeletonAnimationClip::duration);
}

// Loading fills both lists directly, without addSkin or addAnimation, so their checks do not run.
// SkeletonData::onAfterLoad then adds a missing default skin and raises negative durations to 0.
void SkeletonData::describe(FieldList<SkeletonData>& f) {
    f.field("skins", &SkeletonData::skins_);
    f.field("animations", &SkeletonData::animations_);
}

// The skin is bound to skin_ itself, not through setSkin; onAfterLoad checks the name once the
// data is there.
void SkeletonAnimation::describe(FieldList<SkeletonAnimation>& f) {
    f.field("unscaledTime", &SkeletonAnimation::unscaledTime);
    f.field("timeScale", &SkeletonAnimation::timeScale);
    f.field("skeletonData", &SkeletonAnimation::data_);
    f.field("skin", &SkeletonAnimation::skin_);
}

}  // namespace engine

ENGINE_KIND_NAMED(engine::SkeletonData, "SkeletonData");
ENGINE_KIND_NAMED(engine::SkeletonAnimation, "SkeletonAnimation");
