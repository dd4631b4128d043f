#pragma once
// Saved progress of every chapter the player has reached, one record per chapter index.
// Records are shared pointers so that a record handed out stays valid while the list grows.

#include <memory>
#include <vector>

#include "data/ZoneInfo.h"
#include "engine/data/Fields.h"

class ZoneInfoSave {
public:
    std::vector<std::shared_ptr<ZoneInfo>> zoneInfos;

    std::vector<std::shared_ptr<ZoneInfo>>& ZoneInfos() { return zoneInfos; }

    // The first record of that chapter, or null.
    std::shared_ptr<ZoneInfo> FindZone(int zoneIndex) const;
    // False without a record.
    bool IsZoneUnlock(int zoneIndex) const;
    // Unlocks a chapter of the level data: the record when this call unlocked it (made when
    // missing), null when it was already unlocked or the index names no chapter.
    std::shared_ptr<ZoneInfo> UnlockZone(int zoneIndex);
    // The highest chapter index over all records, unlocked or not; -1 without records.
    int GetBestZoneIndex() const;

    // After a load: drops empty entries and gives every record its three steps.
    void Normalize();

    static void describe(engine::FieldList<ZoneInfoSave>& f);
};
