/*
 * Rebuilds the whole set of shown entries from the shared static list whenever that list signals a
 * change, instead of applying single insertions or removals. The connection lives from enable to
 * disable. Since the list is static, clearing it affects every bar, and a world reset clears it
 * too.
 */
#include "combat/abilities/AbilityBar.h"

#include "combat/abilities/AbilityController.h"
#include "data/inventory/SlotInventory.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"

void AbilityBar::AbilitiesOnCollectionChanged() {
    std::vector<std::shared_ptr<AbilityActiveData>> shown;
    for (int i = 0; i < abilities.count(); ++i) {
        const auto& entry = abilities[i];
        const AbilityController* controller = entry ? entry->controller.get() : nullptr;
        // Drops entries whose controller is gone or now names a different source than the stack
        // recorded in the entry.
        if (controller && entry->sourceSlot && controller->sourceObject == entry->sourceSlot) shown.push_back(entry);
    }
    DataSource(std::move(shown));
}

void AbilityBar::onEnable() {
    // The guard keeps a repeated enable from connecting twice; onDisable empties the handle so
    // that the next enable connects again.
    if (!observing_)
        observing_ = abilities.changed.add([this](engine::ListChange, int) { AbilitiesOnCollectionChanged(); }, this);
}

void AbilityBar::onDisable() {
    abilities.changed.remove(observing_);
    observing_ = {};
}

void AbilityBar::onDestroy() { abilities.clear(); }

void AbilityBar::describe(engine::FieldList<AbilityBar>& f) {
    f.field("attachMent", &AbilityBar::attachMent);
    f.field("itemTemplate", &AbilityBar::itemTemplate);
    f.field("findExistData", &AbilityBar::findExistData);
}

ENGINE_KIND(AbilityBar);

namespace {
// The list outlives the fighters whose abilities it names.
[[maybe_unused]] const bool listReset = (engine::World::onReset([] { AbilityBar::abilities.clear(); }), true);
}  // namespace
