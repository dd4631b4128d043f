/*
 * Journals each toast with the current World's device time, then logs it, so a World must exist
 * when showShort is called.
 */
#include "engine/platform/RecordingToast.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {

void RecordingToast::showShort(std::string_view text) {
    shown_.push_back({World::current().deviceClock().now(), std::string(text), ShortDuration});
    Log::info("[toast] " + std::string(text));
}

}  // namespace engine
