#pragma once
// The home screen's boss-duel button of one variant: the player's rank and the time left in
// the week. When enabled it loads the variant's saved record (so a finished week is seen
// before any refresh could start the next one), shows the rank the saved bots and score give
// (counted from 1; 1000 without a rank, as the panel's own row) and announces the record.
// Click(): a finished week with a score offers its reward once (BossDuelWeek), then the
// panel opens (showBossDuel).

#include "battle/BossInfoSaveVariable.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ButtonBossDungeon : public engine::Component {
public:
    engine::Ref<engine::Text> timeRefresh;
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::SharedVariable<int>> rankSelf;
    engine::Ref<engine::SharedEvent<>> showBossDuel;
    engine::Ref<Trovek::BossInfoSaveVariable> bossInfoSaveVariable;
    int variantBoss = 0;
    // Its clicks call Click() while enabled.
    engine::Ref<engine::Button> button;

    void Click();
    void RankText();

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<ButtonBossDungeon>& f);
};
