#include "framework/TimeExtension.h"

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

engine::DateTime TimeExtension::UnixTimeStampToDateTime(double seconds) {
    const engine::TimeSpan offset = engine::World::current().deviceClock().utcOffset();
    return engine::DateTime::unixEpoch().addSeconds(seconds).toLocal(offset);
}
