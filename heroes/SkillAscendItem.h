#pragma once
// One row of the ascend screen: the hero's first ability as it reads at the rank the row
// stands for (its list index, 0 to 5), with that many stars, locked until the hero owns that
// rank. A hero without abilities reads the rank's level cap instead ("Level cap 20").

#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"

class CharacterItem;

class SkillAscendItem : public VeltEngine::UI::BaseItem<CharacterItem*> {
public:
    std::vector<engine::Ref<engine::SceneObject>> stars;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::SceneObject> lockLayer;

    void setData(CharacterItem* hero) override;

    static void describe(engine::FieldList<SkillAscendItem>& f);
};
