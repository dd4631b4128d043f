/*
 * Joins the hero collection with the save records into a list of separate entries, sorts it with
 * Compare and hands it to the base box as its data source. Enabling subscribes to the save
 * variable and then builds the list once; each later change repeats the whole path, and disabling
 * drops the subscription.
 */
#include "heroes/PanelSelectCharacter.h"

#include <algorithm>

#include "combat/fighter/CharacterCollection.h"
#include "engine/data/Kinds.h"
#include "heroes/HeroRecords.h"

namespace {
constexpr int MinimumCells = 3;
}

int PanelSelectCharacter::Compare(const CharacterInstanceSave& x, const CharacterInstanceSave& y) {
    const bool xEmpty = x.characterID.empty();
    const bool yEmpty = y.characterID.empty();
    // Empty ids are settled here, before the hero lookup; two of them compare equal, so the stable
    // sort leaves their order alone.
    if (xEmpty || yEmpty) return xEmpty == yEmpty ? 0 : xEmpty ? 1 : -1;
    const CharacterItem* xHero = HeroRecords::Hero(x.characterID);
    const CharacterItem* yHero = HeroRecords::Hero(y.characterID);
    const bool xSoon = xHero && xHero->comingSoon;
    const bool ySoon = yHero && yHero->comingSoon;
    if (xSoon != ySoon) return xSoon ? 1 : -1;
    // Levels 12 for x and 30 for y give 30 - 12 = 18, above 0, so y comes first.
    if (x.levelCharacter != y.levelCharacter) return y.levelCharacter - x.levelCharacter;
    return x.characterID.compare(y.characterID);
}

std::vector<HeroRecord> PanelSelectCharacter::RosterData() {
    const std::vector<engine::Ref<CharacterItem>>& heroes = CharacterCollection::Instance().items();
    // One hero gives max(1, 3) = 3 entries, the last two with an empty id; five heroes give five.
    const size_t count = std::max(heroes.size(), static_cast<size_t>(MinimumCells));
    std::vector<HeroRecord> data;
    data.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto entry = std::make_shared<CharacterInstanceSave>();
        if (i < heroes.size() && heroes[i]) {
            // The record is copied by value, so an entry does not follow later changes of the save
            // until the next rebuild.
            if (const CharacterInstanceSave* saved = HeroRecords::Find(heroes[i]->ID)) *entry = *saved;
            else entry->characterID = heroes[i]->ID;
        }
        data.push_back(std::move(entry));
    }
    std::stable_sort(data.begin(), data.end(),
                     [](const HeroRecord& x, const HeroRecord& y) { return Compare(*x, *y) < 0; });
    return data;
}

void PanelSelectCharacter::UpdateView() { DataSource(RosterData()); }

void PanelSelectCharacter::onEnable() {
    if (GameDataVariable* variable = characterInstanceSaveVariable.get())
        variable->changed.add(this, &PanelSelectCharacter::ChangePlayerData);
    UpdateView();
}

void PanelSelectCharacter::onDisable() {
    if (GameDataVariable* variable = characterInstanceSaveVariable.get())
        variable->changed.remove(this, &PanelSelectCharacter::ChangePlayerData);
}

void PanelSelectCharacter::describe(engine::FieldList<PanelSelectCharacter>& f) {
    f.field("attachMent", &PanelSelectCharacter::attachMent);
    f.field("itemTemplate", &PanelSelectCharacter::itemTemplate);
    f.field("findExistData", &PanelSelectCharacter::findExistData);
    f.field("characterInstanceSaveVariable", &PanelSelectCharacter::characterInstanceSaveVariable);
}

ENGINE_KIND(PanelSelectCharacter);
