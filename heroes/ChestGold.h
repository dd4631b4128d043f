#pragma once
// Home-screen widget of the gold chest: how many openings are left to the next guaranteed
// rank 3 (10 - counter mod 10). Redraws when enabled and on every change of the counter.

#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Text.h"

class ChestGold : public engine::Component {
public:
    engine::Ref<engine::SharedVariable<int>> countOpen;
    engine::Ref<engine::Text> epicCount;

    void UpdateView();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<ChestGold>& f);
};

// The same for the super chest, with the openings left to the next S item (50 - counter mod 50).
class ChestSuperS : public engine::Component {
public:
    engine::Ref<engine::SharedVariable<int>> countOpen;
    engine::Ref<engine::Text> epicCount;
    engine::Ref<engine::Text> sepicCount;

    void UpdateView();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<ChestSuperS>& f);
};
