#pragma once
// The hero info panel of the home screen, for the chosen hero: its model, rank stars,
// blueprint progress toward the next ascend, stat rows at its level, "Lv.level/cap" with the
// cap of its rank, its first ability at its rank (no line for a hero without one), and its
// own level price (upgradePrice) counted against the main game inventory, up to the first row
// it cannot pay. It makes the chosen hero the hero in use (Use). It opens on the hero in use
// and redraws on every change of the chosen hero and after every level purchase and ascend.
//
// The upgrade button buys a level through Upgrade() and the use button calls Use() (wired
// when the panel is made). Upgrade() pays the hero's upgradePrice from the main game
// inventory when every row is affordable, stops at the cap of the rank, and saves.

#include <string>
#include <vector>

#include "data/GameDataVariable.h"
#include "data/stats/StatItem.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes/AscendHeroEvent.h"
#include "heroes/BoxStats.h"
#include "heroes/PriceUI.h"
#include "heroes/UpgradeHeroEvent.h"

class CharacterInfoPanel : public engine::Component,
                           public engine::IBusListener<UpgradeHeroEvent>,
                           public engine::IBusListener<AscendHeroEvent> {
public:
    engine::Ref<engine::Text> levelCharacter;
    engine::Ref<engine::Text> nameCharacter;
    engine::Ref<engine::Text> levelLimitCharacter;
    std::vector<engine::Ref<engine::Toggle>> stars;
    engine::Ref<engine::Image> iconPiece;
    engine::Ref<engine::Text> countAscendText;
    engine::Ref<engine::Image> fillLimitLevel;
    engine::Ref<engine::Image> fillAscend;
    engine::Ref<engine::SceneObject> attachmentModel;
    engine::Ref<engine::SharedVariable<std::string>> chooseCharacter;
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    engine::Ref<BoxStats> boxStats;
    std::vector<engine::Ref<StatItem>> displayStats;
    engine::Ref<engine::Image> iconAbility;
    engine::Ref<engine::Text> textAbility;
    engine::Ref<GameDataVariable> gameDataVariable;
    std::vector<engine::Ref<PriceUI>> prices;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Button> equip;                  // optional
    engine::Ref<engine::Button> unlock;                 // optional
    engine::Ref<engine::FeedbackPlayer> upgradePlayer;  // optional
    engine::Ref<engine::SceneObject> currentModel;

    void UpdateView(bool newModel);
    void ChooseCharacter();
    void Use();
    void Upgrade();

    void OnBusEvent(const UpgradeHeroEvent&) override { UpdateView(false); }
    void OnBusEvent(const AscendHeroEvent&) override { UpdateView(false); }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<CharacterInfoPanel>& f);

private:
    std::string chosenID() const { return chooseCharacter ? chooseCharacter->value() : std::string(); }
    void placeModel(const class CharacterItem& hero);
    std::string lastChosen_;
};
