#pragma once
// One entry of the hero level-booster track: list index i stands for hero level i + 2. Shows
// the stat's icon, the booster text at level 0, "Lv{i + 2}" and a lock while the hero (of
// selectCharacter; level 1 without a record) is below that level. Redraws on every
// UpgradeHeroEvent while enabled.
//
// Booster text (BoosterText): a Flat booster shows its amount (x100 for a percent stat) as
// "+{n}{%} {name}"; any other kind shows amount x100 as "+{n}% {name}"; "%" is written once;
// the name is left out when the entry has a stat label of its own.

#include <string>
#include <string_view>

#include "data/stats/StatSelectorModifer.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "heroes/UpgradeHeroEvent.h"

class DisplayBoosterCharacter : public engine::ListItemView, public engine::IBusListener<UpgradeHeroEvent> {
public:
    engine::Ref<engine::Image> iconStat;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> statLabel;  // optional
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::SceneObject> lockIcon;  // optional
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    engine::Ref<engine::FeedbackPlayer> upgradePlayer;  // optional
    const StatSelectorModifer* cacheData = nullptr;

    static std::string BoosterText(const StatSelectorModifer& booster, int level, bool withName);
    static std::string GetStatName(std::string_view statID);

    void SetData(const StatSelectorModifer* booster);
    // Plays the entry's feedback when it stands for the hero's current level.
    void UpgradeAnim();
    void OnBusEvent(const UpgradeHeroEvent&) override { SetData(cacheData); }
    void onBind() override;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<DisplayBoosterCharacter>& f);

private:
    int heroLevel() const;
};
