/*
 * Shows one booster of the hero level track and locks it by comparing the hero's level with the
 * level its list index stands for. Binding fetches the booster from the list and passes it to
 * SetData, which keeps the pointer; each upgrade event runs SetData again with that pointer, so
 * the lock follows the hero's new level.
 */
#include "heroes/DisplayBoosterCharacter.h"

#include "data/stats/StatCollection.h"
#include "engine/data/Kinds.h"
#include "framework/StringUtils.h"
#include "heroes/HeroRecords.h"

std::string DisplayBoosterCharacter::GetStatName(std::string_view statID) {
    const StatItem* stat = StatCollection::GetStat(statID);
    return stat ? stat->Name() : std::string();
}

std::string DisplayBoosterCharacter::BoosterText(const StatSelectorModifer& booster, int level, bool withName) {
    const StatItem* stat = booster.statItem();
    const bool percentStat = stat && stat->percent;
    // A booster without a value shows as 0.
    const double v = booster._modifer.value ? booster._modifer.value->GetValueLevel(level) : 0.0;
    const bool flat = booster._modifer.statModType == StatModType::Flat;
    // Flat 25 on a plain stat gives +25, flat 0.05 on a percent stat +5%, and a booster of another
    // kind at 0.1 gives +10%.
    const double shown = flat && !percentStat ? v : v * 100.0;
    const bool percentSign = percentStat || !flat;
    const std::string name = withName ? GetStatName(booster.StatID) : std::string();
    // At most two decimals are written and trailing zeros are dropped. The space before the name
    // stays even when the name is empty.
    return StringUtils::FormartString("+{0:0.##}{1} {2}", shown, percentSign ? "%" : "", name);
}

int DisplayBoosterCharacter::heroLevel() const {
    const std::string id = selectCharacter ? selectCharacter->value() : std::string();
    const CharacterInstanceSave* record = HeroRecords::Find(id);
    // Level 1 stands in for a missing record only; a record at level 0 returns 0.
    return record ? record->levelCharacter : 1;
}

void DisplayBoosterCharacter::SetData(const StatSelectorModifer* booster) {
    // Stopped before the null test, so feedback from an earlier upgrade does not run on over new
    // or absent data.
    if (engine::FeedbackPlayer* player = upgradePlayer.get(); player && player->isPlaying()) player->stopFeedbacks();
    // Only the address is kept, so the booster must outlive its use here. A null one leaves the
    // texts and icons as they were.
    cacheData = booster;
    if (!booster) return;
    const int level = heroLevel();
    const int entryLevel = index() + 2;
    const StatItem* stat = booster->statItem();
    if (engine::Image* image = iconStat.get()) image->sprite(stat ? stat->Icon() : nullptr);
    engine::Text* label = statLabel.get();
    if (label) label->text(GetStatName(booster->StatID));
    if (engine::Text* text = descriptionText.get()) text->text(BoosterText(*booster, 0, label == nullptr));
    if (engine::Text* text = levelText.get()) text->text("Lv" + std::to_string(entryLevel));
    // Index 3 stands for level 5: locked at hero level 4, open from level 5 on.
    if (engine::SceneObject* lock = lockIcon.get()) lock->setActive(level < entryLevel);
}

void DisplayBoosterCharacter::UpgradeAnim() {
    const std::string id = selectCharacter ? selectCharacter->value() : std::string();
    const CharacterInstanceSave* record = HeroRecords::Find(id);
    // The inverse of index + 2: at hero level 5 only the entry with index 3 plays.
    if (!record || record->levelCharacter - 2 != index()) return;
    if (engine::FeedbackPlayer* player = upgradePlayer.get()) player->playFeedbacks();
}

void DisplayBoosterCharacter::onBind() {
    // A list of another item type fails the cast, and the entry is then left unbound.
    auto* list = dynamic_cast<engine::ListView<const StatSelectorModifer*>*>(listView());
    if (list && index() >= 0 && index() < list->itemCount()) SetData(list->itemAt(index()));
}

void DisplayBoosterCharacter::onEnable() { engine::EventBus::Subscribe<UpgradeHeroEvent>(this); }
void DisplayBoosterCharacter::onDisable() { engine::EventBus::Unsubscribe<UpgradeHeroEvent>(this); }

void DisplayBoosterCharacter::describe(engine::FieldList<DisplayBoosterCharacter>& f) {
    f.field("iconStat", &DisplayBoosterCharacter::iconStat);
    f.field("descriptionText", &DisplayBoosterCharacter::descriptionText);
    f.field("statLabel", &DisplayBoosterCharacter::statLabel);
    f.field("levelText", &DisplayBoosterCharacter::levelText);
    f.field("lockIcon", &DisplayBoosterCharacter::lockIcon);
    f.field("selectCharacter", &DisplayBoosterCharacter::selectCharacter);
    f.field("upgradePlayer", &DisplayBoosterCharacter::upgradePlayer);
}

ENGINE_KIND(DisplayBoosterCharacter);
