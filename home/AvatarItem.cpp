/*
 * Turns the saved experience into a level number and a progress bar. Level does the arithmetic
 * without touching any state, and Refresh feeds it the current record and curve, then writes the
 * widgets. Nothing is cached between refreshes.
 */
#include "home/AvatarItem.h"

#include <algorithm>
#include <string>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "data/ProgressValue.h"
#include "engine/data/Kinds.h"

AvatarItem::Progress AvatarItem::Level(float exp, const ProgressValue& curve) {
    Progress p;
    float remaining = exp;
    float need = static_cast<float>(curve.GetValueLevel(p.level));
    // With needs of 100 and then 150, 180 exp pays the first 100, reaches level 2 and leaves 80, a
    // bar of about 0.53.
    while (need > 0 && remaining > 0 && remaining >= need && p.level < MaxLevel) {
        remaining -= need;
        ++p.level;
        need = static_cast<float>(curve.GetValueLevel(p.level));
    }
    // At MaxLevel the remainder can exceed the need; the clamp then shows a full bar.
    p.fill = need > 0 ? std::clamp(remaining / need, 0.0f, 1.0f) : 0.0f;
    return p;
}

void AvatarItem::Refresh() {
    Progress p;
    auto hub = GlobalVariables::Instance();
    auto config = GameConfig::Instance();
    if (const GameData* data = hub ? hub->Record() : nullptr; data && config) p = Level(data->exp, config->expProgress);
    if (engine::Text* text = level.get()) text->text(std::to_string(p.level));
    if (engine::Image* bar = fillExp.get()) bar->fillAmount(p.fill);
}

// The event's content is ignored and the record read again, so new experience must be in the
// record before the event is raised.
void AvatarItem::OnBusEvent(const BehaviorInventoryEvent&) { Refresh(); }

void AvatarItem::onEnable() {
    // Catches up on changes made while the badge was disabled and not subscribed.
    Refresh();
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(this);
}

void AvatarItem::onDisable() { engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this); }

void AvatarItem::describe(engine::FieldList<AvatarItem>& f) {
    f.field("selectAvatar", &AvatarItem::selectAvatar);
    f.field("level", &AvatarItem::level);
    f.field("fillExp", &AvatarItem::fillExp);
    f.field("frameAvatar", &AvatarItem::frameAvatar);
    f.field("avatar", &AvatarItem::avatar);
}

ENGINE_KIND(AvatarItem);
