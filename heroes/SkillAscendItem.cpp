/*
 * Shows what one rank of a hero brings: its stars, its description and a lock while the hero has
 * not reached it. The cell's Index is the rank used for all three.
 */
#include "heroes/SkillAscendItem.h"

#include "combat/abilities/AbilityItem.h"
#include "combat/fighter/CharacterItem.h"
#include "engine/data/Kinds.h"
#include "framework/StringUtils.h"
#include "heroes/HeroRecords.h"

void SkillAscendItem::setData(CharacterItem* hero) {
    BaseItem::setData(hero);
    const int k = Index;
    // Index 2 lights stars 0 and 1 and hides the rest. This runs before the null check, so a cell
    // without a hero still gets its stars.
    for (size_t j = 0; j < stars.size(); ++j)
        if (engine::SceneObject* star = stars[j].get()) star->setActive(static_cast<int>(j) < k);
    if (!hero) return;
    const AbilityItem* ability = hero->abilities.empty() ? nullptr : hero->abilities.front().get();
    // A hero without an ability of its own still gains the rank's higher level cap.
    if (engine::Text* text = des.get())
        text->text(ability ? ability->GetDescriptionAtLevel(k)
                           : StringUtils::FormartString("Level cap {0}", HeroRecords::LimitLevel(k)));
    const CharacterInstanceSave* record = HeroRecords::Find(hero->ID);
    // A hero at rank 3 unlocks cells 0 to 3; at level 0 even cell 0 stays locked.
    const bool owned = record && record->rank >= k && record->levelCharacter > 0;
    if (engine::SceneObject* lock = lockLayer.get()) lock->setActive(!owned);
}

void SkillAscendItem::describe(engine::FieldList<SkillAscendItem>& f) {
    f.field("stars", &SkillAscendItem::stars);
    f.field("des", &SkillAscendItem::des);
    f.field("lockLayer", &SkillAscendItem::lockLayer);
}

ENGINE_KIND(SkillAscendItem);
