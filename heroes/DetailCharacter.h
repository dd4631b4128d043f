#pragma once
// The hero detail screen: the chosen hero's icon, name, level, stat rows and the global level
// price (GameConfig.priceUpgradeHero at the level, "have/need", have in red when short), and
// the level purchase.
//
// Upgrade buys one level; QuickUpgrade buys as many in a row as can be paid. Levels are sold
// up to the cap of the hero's rank (60, or limitLevel[rank] when lower); at the cap the toast
// is "Max level". Every row is tested before any is paid, each level at the level it leaves.
// A purchase saves the record once and raises one UpgradeHeroEvent; a quick upgrade that
// bought nothing says "Not enough item" (after "Max level" too). A hero without a record, or
// one at level 0 (not owned: unlocking is the roster's job), buys nothing.
//
// The screen draws when it is shown and whenever characterVariable changes while it shows.

#include <string>
#include <vector>

#include "data/stats/StatItem.h"
#include "engine/data/Fields.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/BoxStats.h"
#include "heroes/PriceUI.h"

class DetailCharacter : public engine::Component {
public:
    engine::Ref<engine::Text> levelCharacter;
    engine::Ref<engine::Text> nameCharacter;
    engine::Ref<BoxStats> boxStats;
    std::vector<engine::Ref<StatItem>> displayStats;
    std::vector<engine::Ref<PriceUI>> prices;
    engine::Ref<engine::Image> iconHero;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Button> btnQuickUpgrade;
    engine::Ref<engine::SharedVariable<std::string>> characterVariable;
    engine::Ref<engine::FeedbackPlayer> upgradePlayer;  // optional

    void ShowDetail();
    void Upgrade();
    void QuickUpgrade();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::FieldList<DetailCharacter>& f);

private:
    std::string heroID() const { return characterVariable ? characterVariable->value() : std::string(); }
    void playUpgrade();
};
