#pragma once
// The energy counter of the home HUD: "held/cap", a fill and, below the cap, a countdown to
// the next unit ("mm:ss" on real time, so it runs while the game is paused). The count
// itself is the data model's (EnergyService); the counter recalculates when shown, on every
// inventory change, when the game clock's offset moves and when the app resumes.

#include "engine/data/Fields.h"
#include "engine/time/Routine.h"
#include "home/InventorySlotDisplay.h"

namespace Dravon::UI {

class BoxEnergy : public InventorySlotDisplay {
public:
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::Text> timeTxt;
    engine::Ref<engine::Image> imgEnergyFill;
    double curEnergy = 0;
    float remainSeconds = 0;
    engine::RoutineHandle _corouProduceHeart;

    int CurrentEnergy() const;

    void CalculateIdleEnergy();
    void OnEnergyChanged() { CalculateIdleEnergy(); }
    void ShowData();
    void ValidateTimeTxtState();
    // "mm:ss" of the minutes and seconds of a span (its hours are not shown).
    static std::string CountdownText(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;
    void UpdateView() override;
    void CurrentQuantity(float value) override;
    float CurrentQuantity() const override { return InventorySlotDisplay::CurrentQuantity(); }
    void OnBusEvent(const BehaviorInventoryEvent& e) override;

    static void describe(engine::FieldList<BoxEnergy>& f);

private:
    engine::Routine ProduceEnergy();
    void stopCountdown();
};

}  // namespace Dravon::UI
