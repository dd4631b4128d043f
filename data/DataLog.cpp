/*
 * Keeps the set of texts already written in a system of the current world, so a new world starts
 * with an empty set.
 */
#include "data/DataLog.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

class ReportedDataWarnings final : public engine::WorldSystem {
public:
    std::unordered_set<std::string> texts;
};

}  // namespace

void DataLog::warnOnce(const std::string& text) {
    auto& reported = engine::World::current().system<ReportedDataWarnings>();
    // The insert reports true just for a text not yet in the set, so a repeat ends here without
    // logging.
    if (reported.texts.insert(text).second) engine::Log::warning(text);
}
