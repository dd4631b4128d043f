/*
 * Fills a list with pointers to three boosters chosen by level and keeps it scrolled to the hero's
 * progress. Enabling starts a routine that fills the list and jumps to the position at the end of
 * the frame; an upgrade event moves there with a tween instead. Both take the target from
 * ScrollIndex, which reads the hero's record afresh.
 */
#include "heroes/DisplayBoosterCharacterPanel.h"

#include <algorithm>

#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/HeroRecords.h"

const StatSelectorModifer* DisplayBoosterCharacterPanel::EntryFor(int index) const {
    const int level = index + 2;
    // Tested before odd and even, so level 30 (index 28) gets the percent booster and not HP.
    // Index 0 is level 2 and gets HP, index 1 is level 3 and gets damage.
    if (level % 15 == 0) return &boosterDamagePercent;
    return level % 2 == 1 ? &boosterDamage : &boosterHP;
}

// The pointers lead to the panel's own fields, so they are valid only as long as the panel lives.
std::vector<const StatSelectorModifer*> DisplayBoosterCharacterPanel::Entries() const {
    std::vector<const StatSelectorModifer*> entries;
    entries.reserve(EntryCount);
    for (int i = 0; i < EntryCount; ++i) entries.push_back(EntryFor(i));
    return entries;
}

int DisplayBoosterCharacterPanel::ScrollIndex() const {
    const std::string id = selectCharacter ? selectCharacter->value() : std::string();
    const CharacterInstanceSave* record = HeroRecords::Find(id);
    // Level 5 gives index 4, the entry for level 6. Levels 0 to 2 all give 1, and level 60 gives
    // 59, the last index.
    return record ? std::max(record->levelCharacter - 1, 1) : 1;
}

engine::Routine DisplayBoosterCharacterPanel::show() {
    co_await engine::WaitForEndOfFrame{};
    setData(Entries());
    scrollToIndex(ScrollIndex());
}

void DisplayBoosterCharacterPanel::OnBusEvent(const UpgradeHeroEvent&) {
    // A scroll still under way is killed first, so that two tweens do not move the position at
    // once when upgrades follow quickly.
    if (auto running = scroll_.lock(); running && running->isActive()) running->kill();
    engine::Tween& tween = engine::Tweens::scrollPosition(*this, static_cast<float>(ScrollIndex()), 0.5f);
    tween.target(this);
    scroll_ = tween.shared_from_this();
}

void DisplayBoosterCharacterPanel::onCreate() {
    // A factory that was set beforehand is kept. A missing template throws only when an entry is
    // first made, not here.
    if (!itemFactory)
        itemFactory = [this](engine::Transform& parent) -> engine::ListItemView& {
            DisplayBoosterCharacter* prototype = itemTemplate.get();
            if (!prototype) throw engine::InvalidOperation("the booster track has no entry template");
            engine::SceneObject& copy = engine::instantiate(prototype->sceneObject(), &parent, true);
            return *copy.getComponent<DisplayBoosterCharacter>();
        };
}

void DisplayBoosterCharacterPanel::onEnable() {
    ListView::onEnable();
    pending_ = startRoutine(show());
    engine::EventBus::Subscribe<UpgradeHeroEvent>(this);
}

void DisplayBoosterCharacterPanel::onDisable() {
    // If the panel is disabled before the end of the frame, the pending fill must not run any
    // more.
    if (pending_) stopRoutine(pending_);
    pending_ = {};
    engine::EventBus::Unsubscribe<UpgradeHeroEvent>(this);
}

void DisplayBoosterCharacterPanel::describe(engine::FieldList<DisplayBoosterCharacterPanel>& f) {
    f.base<engine::ListViewBase>();
    f.field("boosterHP", &DisplayBoosterCharacterPanel::boosterHP);
    f.field("boosterDamage", &DisplayBoosterCharacterPanel::boosterDamage);
    f.field("boosterDamagePercent", &DisplayBoosterCharacterPanel::boosterDamagePercent);
    f.field("selectCharacter", &DisplayBoosterCharacterPanel::selectCharacter);
    f.field("itemTemplate", &DisplayBoosterCharacterPanel::itemTemplate);
}

ENGINE_KIND(DisplayBoosterCharacterPanel);
