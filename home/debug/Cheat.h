#pragma once
// The hidden test panel (debug builds only): from the eleventh tap of its trigger it opens,
// and its buttons grant currencies, steer the board and the waves of a running battle, move
// the game clock and switch the attribution sandbox. Outside a battle the battle buttons do
// nothing. After a clock move every display that depends on time is told to recompute: a
// bus inventory event with no changed stack (Add1Week: no inventory either), then an empty
// change on the shared inventory channel.

#include <string>

#include "engine/core/TimeSpan.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UIElement.h"

class Cheat : public engine::Component {
public:
    static constexpr int TapsToOpen = 11;

    engine::Ref<UIElement> mainPopup;
    engine::Ref<engine::InputField> inputFieldWeaponID;
    engine::Ref<engine::InputField> slot;
    engine::Ref<engine::InputField> indexWave;
    engine::Ref<engine::Text> attributionToken;
    engine::Ref<engine::Toggle> attributionSandbox;
    int tapCount = 0;

    void Click();
    void AddStar();
    void AddCoin();
    void AddGem();
    void ClearWeapon();
    void SpawnWeapon();
    void SpawnSlot();
    void JumpWave();
    void PassWave();
    void PassChapter();
    void Add1Hour();
    void ADDDay();
    void Add1Week();
    void ChangeAttributionEnvironment(bool value);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<Cheat>& f);

private:
    void moveClock(engine::TimeSpan by, bool withInventory);
};
