#pragma once
// The hero roster: one cell per hero of the hero collection, at least three cells (spare
// ones empty). A hero without a saved record gets a placeholder at level 0 that is not stored.
// Rebuilt whole on every change of the save record while enabled.
//
// Order (Compare): empty cells last; then heroes not coming soon first; then higher level;
// then ordinal id.

#include <vector>

#include "data/GameDataVariable.h"
#include "engine/data/Fields.h"
#include "framework/ui/BaseBox.h"
#include "heroes/CharacterSelectItemUI.h"

class PanelSelectCharacter : public BaseBox<CharacterSelectItemUI, HeroRecord> {
public:
    engine::Ref<GameDataVariable> characterInstanceSaveVariable;

    // The roster's entries, sorted.
    static std::vector<HeroRecord> RosterData();
    // Below 0 when x comes first, above 0 when y does.
    static int Compare(const CharacterInstanceSave& x, const CharacterInstanceSave& y);

    void UpdateView();
    void ChangePlayerData() { UpdateView(); }

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<PanelSelectCharacter>& f);
};
