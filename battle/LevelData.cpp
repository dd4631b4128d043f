/*
 * Turns a chapter number into a usable zone index and bulk-edits spawn widths in place,
 * overwriting whatever each spawn line held.
 */
#include "battle/LevelData.h"

#include "engine/data/Kinds.h"

namespace Trovek {

int LevelData::ZoneIndexOfChapter(int chapter) const {
    if (chapter < 1 || zones.empty()) return -1;
    const int count = static_cast<int>(zones.size());
    // With 10 zones, chapter 3 gives 2 and chapter 12 gives 9.
    return chapter > count ? count - 1 : chapter - 1;
}

void LevelData::ResolveMap() {
    for (LevelElementData& zone : zones)
        for (WaveInfo& wave : zone.waves)
            for (SpawnLoopInfo& loop : wave.spawnLoopInfos) loop.lengthSpawn = 6;
}

void LevelData::describe(engine::FieldList<LevelData>& f) {
    f.field("rewards", &LevelData::rewards);
    f.field("zones", &LevelData::zones);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::LevelData);
