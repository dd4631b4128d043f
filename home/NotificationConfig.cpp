/*
 * Lists and validates the configured red-dot modules. After the base class has done its own load
 * step, CheckLoaded walks the modules and collects an error for each missing entry, bad name or
 * unbound variable, and onAfterLoad logs them without removing the faulty entries. Names matter
 * because NotificationController keeps its state by name.
 */
#include "home/NotificationConfig.h"

#include <set>

#include "battle/BossInfoSaveVariable.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "home/NotificationModules.h"

std::vector<std::string> NotificationConfig::TreeNotification() const {
    std::vector<std::string> names;
    // Null modules are skipped, so an index into the result needn't match an index into modules.
    for (const auto& module : modules)
        if (module) names.push_back(module->GetNameModule());
    return names;
}

std::vector<engine::DataError> NotificationConfig::CheckLoaded() const {
    std::vector<engine::DataError> out;
    const std::string file = engine::AssetDatabase::current().fileOf(*this);
    std::set<std::string> seen;
    for (size_t i = 0; i < modules.size(); ++i) {
        const std::string path = "/modules/" + std::to_string(i);
        INotificationModule* module = modules[i].get();
        if (!module) {
            out.emplace_back(file, path, "a module is missing");
            continue;
        }
        const std::string name = module->GetNameModule();
        // An empty name isn't added to seen, so two unnamed modules give two "needs a name" errors
        // and no duplicate error. A repeated name is reported at the later module: with "A" at 0
        // and 2, the path is /modules/2/nameNotification.
        if (name.empty()) out.emplace_back(file, path + "/nameNotification", "a module needs a name");
        else if (!seen.insert(name).second)
            out.emplace_back(file, path + "/nameNotification", "the name \"" + name + "\" is used twice");
        const std::string entry = "module \"" + name + "\": ";
        auto unbound = [&](const char* field) { out.emplace_back(file, path + "/" + field, entry + "not bound"); };
        // The variables belong to the concrete types, so each type that has them is tested by a
        // cast. A new module type with a bound variable needs its own line here to be checked.
        if (auto* m = dynamic_cast<CheckFreeCoin*>(module); m && !m->freeCoin) unbound("freeCoin");
        if (auto* m = dynamic_cast<CheckFreeGem*>(module); m && !m->freeGem) unbound("freeGem");
        if (auto* m = dynamic_cast<CheckDailyReward*>(module); m && !m->timeClaim) unbound("timeClaim");
        if (auto* m = dynamic_cast<CheckDailyRewardLong*>(module)) {
            if (!m->timeClaim) unbound("timeClaim");
            if (!m->currentDailyReward) unbound("currentDailyReward");
        }
        if (auto* m = dynamic_cast<CheckBossDuelReward*>(module); m && !m->bossSave) unbound("bossSave");
    }
    return out;
}

void NotificationConfig::onAfterLoad() {
    GlobalConfig<NotificationConfig>::onAfterLoad();
    for (const engine::DataError& problem : CheckLoaded()) engine::Log::error(problem.what());
}

void NotificationConfig::describe(engine::FieldList<NotificationConfig>& f) {
    f.field("modules", &NotificationConfig::modules);
}

ENGINE_KIND(NotificationConfig);
