/*
 * Keeps the boss duel button's rank and time left current and opens the duel. Enabling loads the
 * saved record, derives the player's rank from it into rankSelf, and then announces the record. A
 * click loads the record again and settles a finished week before it raises showBossDuel.
 */
#include "home/ButtonBossDungeon.h"

#include "battle/BossDuelRules.h"
#include "data/TrovekUtility.h"
#include "engine/data/Kinds.h"
#include "home/BossDuelWeek.h"

using Trovek::BossDuelRules;

void ButtonBossDungeon::RankText() {
    // Ranks count from 0 and are shown from 1. Widening before the addition keeps the largest int
    // from overflowing; without rankSelf, NoRank is used.
    if (engine::Text* text = rank.get())
        text->text(std::to_string(static_cast<long long>(rankSelf ? rankSelf->value() : BossDuelRules::NoRank) + 1));
}

void ButtonBossDungeon::onEnable() {
    if (auto* shared = rankSelf.get()) shared->changed.add(this, &ButtonBossDungeon::RankText);
    if (engine::Button* b = button.get()) b->onClick.add(this, &ButtonBossDungeon::Click);
    if (Trovek::BossInfoSaveVariable* record = bossInfoSaveVariable.get()) {
        // Stored silently and announced after rankSelf is set, so listeners to the record find the
        // matching rank.
        record->setValueWithoutNotify(Trovek::BossInfoSave::Load(variantBoss));
        if (auto* shared = rankSelf.get())
            shared->value(BossDuelRules::OwnRank(record->value().botScores, record->value().damageBoss));
        record->RaiseChanged();
    }
    // Draws the text even when rankSelf is missing or raised no change.
    RankText();
}

void ButtonBossDungeon::onDisable() {
    if (auto* shared = rankSelf.get()) shared->changed.remove(this, &ButtonBossDungeon::RankText);
    if (engine::Button* b = button.get()) b->onClick.remove(this, &ButtonBossDungeon::Click);
}

void ButtonBossDungeon::onUpdate() {
    // Worked out from the game clock on each update, so nothing has to be reset when a week ends.
    if (engine::Text* text = timeRefresh.get())
        text->text(BossDuelRules::TimeLeftText(BossDuelRules::TimeLeftToNextWeek(TrovekUtility::Now())));
}

void ButtonBossDungeon::Click() {
    if (Trovek::BossInfoSaveVariable* record = bossInfoSaveVariable.get()) {
        record->setValueWithoutNotify(Trovek::BossInfoSave::Load(variantBoss));
        // Must come before the event below, so that its listeners see the new week's record and
        // rank.
        if (BossDuelRules::HasWeekToReward(record->value(), TrovekUtility::CurrentWeekOfYear()))
            BossDuelWeek::StartIfNew(*record, variantBoss, rankSelf.get());
    }
    if (auto* event = showBossDuel.get()) event->raise();
}

void ButtonBossDungeon::describe(engine::FieldList<ButtonBossDungeon>& f) {
    f.field("timeRefresh", &ButtonBossDungeon::timeRefresh);
    f.field("rank", &ButtonBossDungeon::rank);
    f.field("rankSelf", &ButtonBossDungeon::rankSelf);
    f.field("showBossDuel", &ButtonBossDungeon::showBossDuel);
    f.field("bossInfoSaveVariable", &ButtonBossDungeon::bossInfoSaveVariable);
    f.field("variantBoss", &ButtonBossDungeon::variantBoss);
    f.field("button", &ButtonBossDungeon::button);
}

ENGINE_KIND(ButtonBossDungeon);
