#pragma once
// One stat row: icon, name and value ("0.##") of a stat at a level. A value that differs from
// the one drawn last marks the row dirty until Upgrade() plays its feedback; ResetShow()
// forgets the last value so the next draw marks nothing.

#include <memory>

#include "engine/data/Fields.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "heroes/StatInfo.h"

class ItemStatUI : public VeltEngine::UI::BaseItem<std::shared_ptr<StatInfo>> {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Text> labelNameStat;
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::FeedbackPlayer> playerUpgrade;  // optional
    double _currentValue = 0;
    bool setColorStat = false;
    double previous = -1;
    bool dirty = false;
    std::weak_ptr<engine::Tween> cacheTween;
    float _counter = 0;

    // The row's value: the config at the row's level (0 without a config).
    static double ValueOf(const StatInfo& info);

    void setData(std::shared_ptr<StatInfo> info) override;
    // Counts the value up to the stat at level 1 over 1.5 s and shows the arrow.
    void UpdateData(std::shared_ptr<StatInfo> info);
    void Upgrade();
    void ResetShow() { previous = -1; }
    void Normal() {}

    float CurrentCounter() const { return _counter; }
    void CurrentCounter(float counter);

    void onDisable() override;

    static void describe(engine::FieldList<ItemStatUI>& f);
};
