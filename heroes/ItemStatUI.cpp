/*
 * Shows a stat's value and reacts when it changes. setData draws at once and marks the row dirty
 * if the value moved; Upgrade later plays the feedback for that mark. UpdateData instead animates
 * the number from _currentValue, which setData and a finished count both keep up to date.
 */
#include "heroes/ItemStatUI.h"

#include <cmath>

#include "engine/data/Kinds.h"
#include "engine/tween/Tweens.h"
#include "framework/StringUtils.h"

namespace {
// Keeps at most two decimals and drops trailing zeros: 12.5 reads "12.5" and 12 reads "12".
std::string shown(double v) { return StringUtils::FormartString("{0:0.##}", v); }
}  // namespace

double ItemStatUI::ValueOf(const StatInfo& info) {
    return info.stat ? info.stat->GetValueAtLevel(info.statInstance.levelStat) : 0.0;
}

void ItemStatUI::setData(std::shared_ptr<StatInfo> info) {
    BaseItem::setData(info);
    if (!info) return;
    StatItem* stat = info->stat ? info->stat->statItem() : nullptr;
    if (engine::Image* image = icon.get()) image->sprite(stat ? stat->Icon() : nullptr);
    const double v = ValueOf(*info);
    // Must run before previous is overwritten. The starting -1 means nothing was drawn yet, so a
    // first draw of 10 marks nothing and a following 12 does. The tolerance is so small that
    // practically every difference counts.
    if (previous > -1 && std::abs(previous - v) > 1.4e-45) dirty = true;
    if (engine::Text* text = value.get()) text->text(shown(v));
    previous = v;
    _currentValue = v;
    if (engine::Text* label = labelNameStat.get()) label->text(stat ? stat->Name() : std::string());
    if (setColorStat && stat) {
        if (engine::Text* text = value.get()) text->color(stat->colorStat);
        if (engine::Text* label = labelNameStat.get()) label->color(stat->colorStat);
    }
}

void ItemStatUI::UpdateData(std::shared_ptr<StatInfo> info) {
    if (!info) return;
    const double target = info->stat ? info->stat->GetValueAtLevel(1) : 0.0;
    // A count still running is completed before the start value is read, because its completion
    // callback writes _currentValue.
    if (auto running = cacheTween.lock(); running && running->isActive()) running->complete();
    _counter = static_cast<float>(_currentValue);
    engine::ValueTween<float>& tween = engine::Tweens::to(
        [this] { return _counter; }, [this](const float& c) { CurrentCounter(c); }, static_cast<float>(target), 1.5f);
    tween.target(this);
    // The final text comes from the double target, not the float counter, so float rounding
    // doesn't stay on screen.
    tween.onComplete([this, target] {
        if (engine::Text* text = value.get()) text->text(shown(target));
        _currentValue = target;
    });
    // Held weakly, so the row doesn't keep a finished tween alive; lock() then simply gives null.
    cacheTween = std::static_pointer_cast<engine::Tween>(tween.shared_from_this());
    if (engine::SceneObject* a = arrow.get()) a->setActive(true);
}

void ItemStatUI::Upgrade() {
    if (!dirty) return;
    // Cleared before playing, so one change plays once however often Upgrade is called. The mark
    // is used up even without a player.
    dirty = false;
    if (engine::FeedbackPlayer* player = playerUpgrade.get()) player->playFeedbacks();
}

void ItemStatUI::CurrentCounter(float counter) {
    _counter = counter;
    if (engine::Text* text = value.get()) text->text(shown(counter));
}

void ItemStatUI::onDisable() {
    // Hides the arrow that UpdateData turned on, so the row doesn't come back with it showing.
    if (engine::SceneObject* a = arrow.get()) a->setActive(false);
}

void ItemStatUI::describe(engine::FieldList<ItemStatUI>& f) {
    f.field("icon", &ItemStatUI::icon);
    f.field("value", &ItemStatUI::value);
    f.field("labelNameStat", &ItemStatUI::labelNameStat);
    f.field("bg", &ItemStatUI::bg);
    f.field("arrow", &ItemStatUI::arrow);
    f.field("playerUpgrade", &ItemStatUI::playerUpgrade);
    f.field("setColorStat", &ItemStatUI::setColorStat);
}

ENGINE_KIND(ItemStatUI);
