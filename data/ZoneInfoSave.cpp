/*
 * Manages the chapter records as a plain list searched from the front, so order matters only when
 * two records share an index. Lookups hand out the stored record itself, and UnlockZone edits it
 * in place. Null entries are skipped here until Normalize removes them.
 */
#include "data/ZoneInfoSave.h"

#include <algorithm>

#include "battle/LevelData.h"

std::shared_ptr<ZoneInfo> ZoneInfoSave::FindZone(int zoneIndex) const {
    for (const auto& zone : zoneInfos)
        if (zone && zone->zoneIndex == zoneIndex) return zone;
    return nullptr;
}

bool ZoneInfoSave::IsZoneUnlock(int zoneIndex) const {
    const auto zone = FindZone(zoneIndex);
    return zone && zone->isUnlock;
}

std::shared_ptr<ZoneInfo> ZoneInfoSave::UnlockZone(int zoneIndex) {
    const auto levels = Trovek::LevelData::Instance();
    // Without level data the count is 0, so no chapter can be unlocked.
    const int chapters = levels ? static_cast<int>(levels->zones.size()) : 0;
    // Past the last chapter is a normal request (clearing the last one): nothing to unlock.
    if (zoneIndex < 0 || zoneIndex >= chapters) return nullptr;
    if (auto zone = FindZone(zoneIndex)) {
        const bool wasLocked = !zone->isUnlock;
        zone->isUnlock = true;
        // Non-null only on the change from locked to unlocked, so a caller can react to it once.
        return wasLocked ? zone : nullptr;
    }
    auto zone = std::make_shared<ZoneInfo>(zoneIndex, true);
    zoneInfos.push_back(zone);
    return zone;
}

int ZoneInfoSave::GetBestZoneIndex() const {
    int best = -1;
    for (const auto& zone : zoneInfos)
        if (zone) best = std::max(best, zone->zoneIndex);
    return best;
}

void ZoneInfoSave::Normalize() {
    // Must come first: the loop below dereferences every entry.
    std::erase(zoneInfos, nullptr);
    for (const auto& zone : zoneInfos) zone->Normalize();
}

void ZoneInfoSave::describe(engine::FieldList<ZoneInfoSave>& f) { f.field("zoneInfos", &ZoneInfoSave::zoneInfos); }
