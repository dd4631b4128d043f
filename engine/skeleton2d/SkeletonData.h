#pragma once
// What a 2D skeleton can show: its skins and its animations (name and length). An asset
// loaded from content (kind "SkeletonData"; the "default" skin is always there); the bones
// and images themselves belong to a drawing front end.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

template <class T>
class FieldList;

struct SkeletonAnimationClip {
    std::string name;
    float duration = 0.0f;

    static void describe(FieldList<SkeletonAnimationClip>& f);
};

class SkeletonData final : public Asset {
public:
    static constexpr const char* DefaultSkin = "default";

    explicit SkeletonData(std::string name = "Skeleton") : Asset(std::move(name)) { skins_.emplace_back(DefaultSkin); }

    void addSkin(std::string name);
    // Replaces an animation of the same name.
    void addAnimation(std::string name, float duration);

    bool hasSkin(std::string_view name) const;
    const SkeletonAnimationClip* findAnimation(std::string_view name) const;
    const std::vector<std::string>& skins() const { return skins_; }
    const std::vector<SkeletonAnimationClip>& animations() const { return animations_; }

    void onAfterLoad() override;
    static void describe(FieldList<SkeletonData>& f);

private:
    std::vector<std::string> skins_;
    std::vector<SkeletonAnimationClip> animations_;
};

}  // namespace engine
