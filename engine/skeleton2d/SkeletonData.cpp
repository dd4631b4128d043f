/*
 * Keeps a skeleton's skin names and animation lengths in two small lists searched linearly by
 * name. Additions look for an existing name first, and onAfterLoad repairs what loading wrote
 * straight into the lists.
 */
#include "engine/skeleton2d/SkeletonData.h"

#include <algorithm>

namespace engine {

void SkeletonData::addSkin(std::string name) {
    if (!hasSkin(name)) skins_.push_back(std::move(name));
}

void SkeletonData::addAnimation(std::string name, float duration) {
    for (auto& a : animations_)
        if (a.name == name) {
            a.duration = duration;
            return;
        }
    animations_.push_back({std::move(name), duration < 0.0f ? 0.0f : duration});
}

bool SkeletonData::hasSkin(std::string_view name) const {
    return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

void SkeletonData::onAfterLoad() {
    if (!hasSkin(DefaultSkin)) skins_.insert(skins_.begin(), DefaultSkin);
    for (auto& a : animations_)
        if (a.duration < 0.0f) a.duration = 0.0f;
}

// The pointer leads into animations_, so adding an animation may invalidate it; null means no such
// name.
const SkeletonAnimationClip* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine
