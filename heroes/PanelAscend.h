#pragma once
// The ascend screen of the hero of selectCharacter: its "UI" model, rank stars, six ability
// rows (ranks 0 to 5), the blueprints toward the next rank ("have/need") and the coin price
// (the configured text of priceUpgrade, with {0} the amount).
//
// Upgrade ascends one rank for GameConfig.bluePrintAscendHero and coinAscendHero at the rank.
// Tests in order, the first failing one toasting and changing nothing: no record or a record
// at level 0, "Unlock Hero to ascend"; rank 5, "Your hero is max rank"; blueprints short,
// "Not enough hero blue print"; coins short, "Not enough Coins". Then the rank rises, the
// truncated coins and blueprints are paid, the record is saved, and AscendHeroEvent follows.

#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/BaseBox.h"
#include "heroes/SkillAscendItem.h"

class PanelAscend : public BaseBox<SkillAscendItem, CharacterItem*> {
public:
    static constexpr int MaxRank = 5;

    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    engine::Ref<engine::SceneObject> attachment;
    std::vector<engine::Ref<engine::Toggle>> stars;
    engine::Ref<engine::Image> countBluePrint;
    engine::Ref<engine::Text> countBluePrintText;
    engine::Ref<engine::Text> priceUpgrade;
    engine::Ref<engine::Image> iconBluePrint;
    engine::Ref<engine::FeedbackPlayer> upgradePlayer;  // optional
    engine::Ref<engine::Button> btnAscend;              // the scene's ascend button: Upgrade
    std::string formatPrice;

    void UpdateView();
    void Upgrade();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<PanelAscend>& f);

private:
    std::string heroID() const { return selectCharacter ? selectCharacter->value() : std::string(); }
};
