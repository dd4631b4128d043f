#pragma once
// One cell of the hero roster, over a hero record (a placeholder at level 0 for a hero not
// owned, or an empty record for a spare cell). The buttons of the scene call its operations.
//
// Draw (UpdateView): a coming-soon hero shows only its coming-soon layer. Otherwise an empty
// cell shows its empty layer alone; a filled cell shows the level, name and icon, the in-use
// and locked layers, the chosen selector, the red dot (IsAbleUpgrade), the blueprint progress
// (have / bluePrintToUnlock while locked, else have / GameConfig.bluePrintAscendHero at the
// rank), the unlock price (amount at level 0, truncated, dot-grouped) and, on the chosen cell
// only, the use button (owned and not in use) or the two unlock buttons (locked). The chosen
// cell that is not in use draws above its neighbours on a canvas of its own.
//
// Unlocking: with blueprints, the hero's bluePrintAscendHero at its rank (0 for a hero never
// unlocked) is tested and paid, although the locked cell shows bluePrintToUnlock; with the
// second price, unlockPrice at level 0. A refusal toasts and changes nothing. The unlock acts
// on the cell's own hero.

#include <memory>
#include <string>

#include "data/CharacterInstanceSave.h"
#include "data/GameDataVariable.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/UIElement.h"

class CharacterItem;

using HeroRecord = std::shared_ptr<CharacterInstanceSave>;

class CharacterSelectItemUI : public VeltEngine::UI::BaseItem<HeroRecord> {
public:
    engine::Ref<engine::SharedVariable<std::string>> chooseCharacter;
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> background;  // optional
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::SceneObject> selector;
    engine::Ref<engine::SceneObject> usingLayer;
    engine::Ref<engine::Button> lockLayer;
    engine::Ref<engine::SceneObject> notice;
    engine::Ref<engine::SceneObject> fillLayer;
    engine::Ref<engine::SceneObject> emptyLayer;
    engine::Ref<engine::SceneObject> comingSoonLayer;
    engine::Ref<engine::Image> iconComingSoon;
    engine::Ref<engine::SceneObject> buttonPrice;
    engine::Ref<UIElement> buttonUnlockNormal;
    engine::Ref<UIElement> btnSelect;
    engine::Ref<engine::SceneObject> bluePrintBar;
    engine::Ref<engine::Image> fillBluePrint;
    engine::Ref<engine::Text> bluePrintText;
    engine::Ref<engine::Text> bluePrintText2;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> iconBluePrint;
    engine::Ref<engine::Image> iconBluePrint2;
    engine::Ref<engine::Image> iconUnlock;
    engine::Ref<GameDataVariable> characterInstanceSaveVariable;

    void setData(HeroRecord record) override;
    void UpdateView(bool fromEvent);
    void UpdateViewFromEvent() { UpdateView(true); }

    // Tap on the cell: its hero becomes the chosen hero (not a coming-soon one).
    void SelectCharacter();
    // The use button: the cell's hero becomes the hero in use (saved).
    void Select();
    void UnlockNormal();
    void UnlockSecondWay();
    // First level of that hero (a record is appended when it has none), saved; the hero
    // becomes chosen and in use.
    void Unlock(const std::string& heroID);
    // The red dot: some row of the hero's upgradePrice is affordable at its level (0 locked).
    bool IsAbleUpgrade() const;

    // The scene's buttons: a tap on the cell (a button on its own object), the use button and
    // the two unlock buttons, wired to the operations above when the cell is made.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<CharacterSelectItemUI>& f);

private:
    std::string heroID() const { return _data ? _data->characterID : std::string(); }
    CharacterItem* hero() const;
    void applyLayering(bool chosenNotInUse, bool fromEvent);
};
