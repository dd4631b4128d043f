/*
 * Shows the energy that EnergyService reports and counts down to the next unit. The triggers meet
 * in CalculateIdleEnergy, which takes a fresh state, redraws, and starts or stops the one
 * countdown routine. When the countdown runs out it calls CalculateIdleEnergy again, so the cycle
 * repeats until the cap is reached. The routine never adds energy itself.
 */
#include "home/BoxEnergy.h"

#include <cmath>
#include <cstdio>

#include "data/TrovekUtility.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "home/EnergyService.h"

namespace Dravon::UI {

namespace {
constexpr float CountdownStep = 0.05f;
}  // namespace

// Parts of a unit are dropped: 4.9 counts as 4. The narrowing to float comes first, so a double a
// hair below a whole number, such as 4.999999999, counts as 5.
int BoxEnergy::CurrentEnergy() const { return static_cast<int>(std::floor(static_cast<float>(curEnergy))); }

std::string BoxEnergy::CountdownText(float seconds) {
    // Negative spans show as 00:00 and fractions are cut: 125.9 gives 02:05, and so does 3725,
    // whose hour is dropped.
    const long long whole = static_cast<long long>(std::max(0.0f, seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
    return text;
}

void BoxEnergy::onEnable() {
    // A handle left from before would keep CalculateIdleEnergy from starting a new countdown.
    stopCountdown();
    InventorySlotDisplay::onEnable();
    TrovekUtility::OnChangeTime.add(this, &BoxEnergy::CalculateIdleEnergy);
}

void BoxEnergy::onDisable() {
    TrovekUtility::OnChangeTime.remove(this, &BoxEnergy::CalculateIdleEnergy);
    InventorySlotDisplay::onDisable();
}

void BoxEnergy::onApplicationPause(bool paused) {
    engine::Log::info(std::string("BoxEnergy: application pause ") + (paused ? "true" : "false"));
    if (paused) {
        // The countdown subtracts fixed steps and knows nothing of time spent away, so it is
        // dropped here and started afresh from the service on resume.
        stopAllRoutines();
        _corouProduceHeart = {};
        return;
    }
    CalculateIdleEnergy();
}

void BoxEnergy::UpdateView() {
    InventorySlotDisplay::UpdateView();
    CalculateIdleEnergy();
}

void BoxEnergy::OnBusEvent(const BehaviorInventoryEvent&) { UpdateView(); }

void BoxEnergy::CurrentQuantity(float value) {
    InventorySlotDisplay::CurrentQuantity(value);
    if (engine::Text* text = quantityDisplay.get())
        text->text(engine::format("{0}/{1}", value, EnergyService::MaxEnergy()));
}

void BoxEnergy::CalculateIdleEnergy() {
    const EnergyState state = EnergyService::Recalculate();
    curEnergy = state.curEnergy;
    ShowData();
    if (CurrentEnergy() < state.maxEnergy) {
        // A set handle means a countdown is running, and remainSeconds is then left to it.
        // Inventory events can call this too, hence the test that the object is active.
        if (!_corouProduceHeart && sceneObject().activeInHierarchy()) {
            remainSeconds = state.remainSeconds;
            _corouProduceHeart = startRoutine(ProduceEnergy());
        }
    } else {
        stopCountdown();
    }
    ValidateTimeTxtState();
}

void BoxEnergy::ShowData() {
    const int max = EnergyService::MaxEnergy();
    if (engine::Text* text = energyText.get()) text->text(engine::format("{0}/{1}", CurrentEnergy(), max));
    // Uses whole units, so 12 of 30 fills 0.4; a cap of 0 gives an empty bar instead of a division
    // by zero.
    if (engine::Image* fill = imgEnergyFill.get())
        fill->fillAmount(max > 0 ? static_cast<float>(CurrentEnergy()) / static_cast<float>(max) : 0.0f);
}

void BoxEnergy::ValidateTimeTxtState() {
    if (engine::Text* text = timeTxt.get()) text->sceneObject().setActive(CurrentEnergy() < EnergyService::MaxEnergy());
}

void BoxEnergy::stopCountdown() {
    if (_corouProduceHeart) stopRoutine(_corouProduceHeart);
    _corouProduceHeart = {};
}

engine::Routine BoxEnergy::ProduceEnergy() {
    while (remainSeconds > 0) {
        if (engine::Text* text = timeTxt.get()) text->text(CountdownText(remainSeconds));
        co_await engine::WaitForSecondsRealtime{CountdownStep};
        remainSeconds -= CountdownStep;
    }
    // Cleared before the call: with the handle still set, CalculateIdleEnergy would not start the
    // next countdown, and at the cap it would try to stop the routine it is running in.
    _corouProduceHeart = {};
    CalculateIdleEnergy();
}

void BoxEnergy::describe(engine::FieldList<BoxEnergy>& f) {
    f.base<InventorySlotDisplay>();
    f.field("energyText", &BoxEnergy::energyText);
    f.field("timeTxt", &BoxEnergy::timeTxt);
    f.field("imgEnergyFill", &BoxEnergy::imgEnergyFill);
}

}  // namespace Dravon::UI

ENGINE_KIND(Dravon::UI::BoxEnergy);
