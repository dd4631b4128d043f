/*
 * Draws an inventory stack into a merge cell and animates the cell's flight into another one.
 * setData redraws the parts from the stack and its extension data, and an empty or null stack only
 * hides the container. AnimationMerge shakes the container but moves and scales the cell itself,
 * so the two motions do not disturb each other. Its last step calls the caller back first and
 * restores the cell afterwards.
 */
#include "heroes/SlotMergeItemUI.h"

#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/tween/Tweens.h"
#include "heroes/EquipmentRules.h"
#include "heroes/PanelCombine.h"

void SlotMergeItemUI::setData(std::shared_ptr<SlotInventory> stack) {
    BaseItem::setData(stack);
    // Filled reads _data, so the base call that takes the stack has to come first.
    const bool filled = Filled();
    if (UIElement* c = container.get()) c->ShowBool(filled);
    // The stack may be null here, and everything below dereferences it. The old icon and level
    // stay in their widgets, hidden with the container.
    if (!filled) return;
    const auto* item = stack->GetItem();
    const auto* equipment = dynamic_cast<const CharacterEquipmentItem*>(item);
    const int subRank = stack->dataExtend ? stack->dataExtend->Rank1() : 0;
    // The rank marks are updated only when layerS is set.
    if (engine::SceneObject* s = layerS.get()) {
        s->setActive(equipment && equipment->itemS);
        for (const auto& mark : levelRank)
            if (mark) {
                // The sub-rank is used directly as the frame index, and 0 hides the mark: sub-rank
                // 2 shows frame 2, while frame 0 is never seen.
                mark->sceneObject().setActive(subRank > 0);
                mark->setFrameIndex(subRank);
            }
    }
    if (engine::Image* image = iconSlotType.get()) {
        image->sceneObject().setActive(true);
        // A stack that is not equipment, or has no slot category, clears the sprite, so a reused
        // cell does not keep the previous item's slot icon.
        image->sprite(equipment && equipment->categorySlot ? equipment->categorySlot->Icon() : nullptr);
    }
    if (engine::SceneObject* e = equipped.get()) e->setActive(EquipmentRules::IsEquipped(*stack));
    if (engine::Image* image = icon.get()) {
        image->sprite(item ? item->Icon() : nullptr);
        image->sceneObject().setActive(true);
    }
    if (engine::SceneObject* r = randomLayer.get()) r->setActive(false);
    // A stack without extension data reads "Lv.1".
    if (engine::Text* text = levelWeapon.get())
        text->text("Lv." + engine::toString(stack->dataExtend ? stack->dataExtend->Level() : 1));
    for (const auto& frame : rankGraphics)
        if (frame) frame->setFrameIndex(stack->GetRank());
    // Ends a highlight started by HighLightResult for the content shown before.
    if (engine::FeedbackPlayer* player = highlightPlayer.get()) player->stopFeedbacks();
}

void SlotMergeItemUI::HighLightResult() {
    if (engine::FeedbackPlayer* player = highlightPlayer.get()) player->playFeedbacks();
}

void SlotMergeItemUI::AnimationMerge(engine::Transform& target, std::function<void()> onComplete) {
    engine::Transform& self = transform();
    // The resting pose is taken at the moment of the call, so the cell must be at rest then;
    // position is in world space, scale is local.
    cachePos = self.position();
    const engine::Vector3 cacheScale = self.localScale();
    using engine::Random;
    auto sign = [] { return Random::range(0, 2) == 0 ? -1.0f : 1.0f; };
    engine::Sequence& sequence = engine::Tweens::sequence();
    sequence.target(&sceneObject());
    if (UIElement* c = container.get()) {
        // The shake takes 1.0 s, the pause 0.8 s and the flight 0.5 s. One sign multiplies the
        // whole vector, so the punch runs along one diagonal, (10, 10) or (-10, -10).
        engine::Transform& shaken = c->transform();
        sequence.append(
            engine::Tweens::punchPosition(shaken, engine::Vector3(10, 10, 0) * sign(), 1.0f, Random::range(10, 20)));
        sequence.join(engine::Tweens::punchRotation(
            shaken, engine::Vector3(0, 0, static_cast<float>(Random::range(10, 20)) * sign()), 1.0f, 10));
    } else {
        // Stands in for the shake, so a cell without a container still starts its flight at 1.8 s.
        sequence.appendInterval(1.0f);
    }
    sequence.appendInterval(0.8f);
    // The target's position is read once, while the sequence is built; a target that moves later
    // is not followed.
    sequence.append(engine::Tweens::move(self, target.position(), 0.5f).ease(engine::Ease::InBack));
    // Joined to the flight, the shrink to half size ends 0.1 s before the cell arrives.
    sequence.join(engine::Tweens::scale(self, 0.5f, 0.4f));
    engine::Ref<SlotMergeItemUI> cell(this);
    const engine::Vector3 from = cachePos;
    sequence.appendCallback([cell, from, cacheScale, done = std::move(onComplete)] {
        // The callback may remove the cell, so the cell is looked up only after it has run.
        if (done) done();
        SlotMergeItemUI* c = cell.get();
        if (!c) return;
        if (UIElement* inner = c->container.get()) {
            // The container returns to zero position and no rotation, not to a remembered pose, so
            // its layout must rest there.
            inner->transform().localPosition(engine::Vector3());
            inner->transform().localRotation(engine::Quaternion::identity());
        }
        c->transform().localScale(cacheScale);
        c->transform().position(from);
    });
    sequence.ease(engine::Ease::Linear);
}

void SlotMergeItemUI::describe(engine::FieldList<SlotMergeItemUI>& f) {
    f.field("container", &SlotMergeItemUI::container);
    f.field("icon", &SlotMergeItemUI::icon);
    f.field("levelWeapon", &SlotMergeItemUI::levelWeapon);
    f.field("rankGraphics", &SlotMergeItemUI::rankGraphics);
    f.field("highlightPlayer", &SlotMergeItemUI::highlightPlayer);
    f.field("iconSlotType", &SlotMergeItemUI::iconSlotType);
    f.field("equipped", &SlotMergeItemUI::equipped);
    f.field("layerS", &SlotMergeItemUI::layerS);
    f.field("levelRank", &SlotMergeItemUI::levelRank);
    f.field("randomLayer", &SlotMergeItemUI::randomLayer);
    f.field("PanelCombine", &SlotMergeItemUI::PanelCombine);
}

ENGINE_KIND(SlotMergeItemUI);
