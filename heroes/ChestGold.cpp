/*
 * Shows how far the shared counter countOpen is from its next multiple of ten, and in ChestSuperS
 * also of fifty, redrawing on each change while enabled.
 */
#include "heroes/ChestGold.h"

#include "engine/data/Kinds.h"

void ChestGold::UpdateView() {
    const int count = countOpen ? countOpen->value() : 0;
    // Counts down from 10 to 1 and starts over: 0 gives 10, 9 gives 1, and 10 gives 10 again. An
    // unset counter reads as 0.
    if (engine::Text* t = epicCount.get()) t->text(std::to_string(10 - count % 10));
}

void ChestGold::onEnable() {
    if (auto* c = countOpen.get()) c->changed.add(this, &ChestGold::UpdateView);
    // Changes made while disabled were not heard, so the text is brought up to date here.
    UpdateView();
}

void ChestGold::onDisable() {
    if (auto* c = countOpen.get()) c->changed.remove(this, &ChestGold::UpdateView);
}

void ChestGold::describe(engine::FieldList<ChestGold>& f) {
    f.field("countOpen", &ChestGold::countOpen);
    f.field("epicCount", &ChestGold::epicCount);
}

void ChestSuperS::UpdateView() {
    const int count = countOpen ? countOpen->value() : 0;
    if (engine::Text* t = epicCount.get()) t->text(std::to_string(10 - count % 10));
    // The two countdowns run side by side from one counter: 13 gives 7 above and 37 here, and at
    // 50 both start over.
    if (engine::Text* t = sepicCount.get()) t->text(std::to_string(50 - count % 50));
}

void ChestSuperS::onEnable() {
    if (auto* c = countOpen.get()) c->changed.add(this, &ChestSuperS::UpdateView);
    UpdateView();
}

void ChestSuperS::onDisable() {
    if (auto* c = countOpen.get()) c->changed.remove(this, &ChestSuperS::UpdateView);
}

void ChestSuperS::describe(engine::FieldList<ChestSuperS>& f) {
    f.field("countOpen", &ChestSuperS::countOpen);
    f.field("epicCount", &ChestSuperS::epicCount);
    f.field("sepicCount", &ChestSuperS::sepicCount);
}

ENGINE_KIND(ChestGold);
ENGINE_KIND(ChestSuperS);
