/*
 * Moves duel records between memory and the save store, each variant under its own key. Load
 * returns a separate record, so changes to it last only once Save is called with the same variant.
 * The growth counter has a key of its own, so saving a record leaves it untouched.
 */
#include "battle/BossInfoSave.h"

#include "engine/storage/SaveStore.h"

namespace Trovek {

void BotScore::describe(engine::FieldList<BotScore>& f) {
    f.field("randomStart", &BotScore::randomStart);
    f.field("randomStep", &BotScore::randomStep);
    f.field("randomMax", &BotScore::randomMax);
    f.field("name", &BotScore::name);
    f.field("avatarIndex", &BotScore::avatarIndex);
    f.field("currentScore", &BotScore::currentScore);
    f.field("Index", &BotScore::Index);
}

// Load and Save both build their key here, so they cannot disagree.
std::string BossInfoSave::SaveKey(int variant) { return SaveKeyPrefix + std::to_string(variant); }

// The store sets a record that no longer reads aside (logged) and answers with the default.
BossInfoSave BossInfoSave::Load(int variant) { return engine::SaveStore::current().load(SaveKey(variant), BossInfoSave{}); }

void BossInfoSave::Save(int variant, const BossInfoSave& record) { engine::SaveStore::current().save(SaveKey(variant), record); }

// Answers 0, no growth steps, while no count is stored.
int BossInfoSave::CountTrigger() { return engine::SaveStore::current().load(CountTriggerKey, 0); }

// Replaces the count; to add a step, read the old value first.
void BossInfoSave::CountTrigger(int value) { engine::SaveStore::current().save(CountTriggerKey, value); }

void BossInfoSave::describe(engine::FieldList<BossInfoSave>& f) {
    f.field("lastWeekBoss", &BossInfoSave::lastWeekBoss);
    f.field("lastDayBoss", &BossInfoSave::lastDayBoss);
    f.field("damageBoss", &BossInfoSave::damageBoss);
    f.field("countADSRemain", &BossInfoSave::countADSRemain);
    f.field("bossSelect", &BossInfoSave::bossSelect);
    f.field("botScores", &BossInfoSave::botScores);
}

}  // namespace Trovek
