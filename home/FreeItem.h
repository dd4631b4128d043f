#pragma once
// A free-reward button (free coins, free gems): a rewarded video grants `rewards`, `freeCount`
// times a day of the device's local clock (without the game clock's offset). The claims left
// are kept under "FreeItem_Coin" / "FreeItem_Gem", the last claim's time under the same key
// plus "_Time"; both are saved with the popup's pending lines of the claim.

#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/core/DateTime.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

enum class FreeType { Coin = 0, Gem = 1 };
ENGINE_ENUM_NAMES(FreeType, Coin, Gem);

class FreeItem : public engine::Component {
public:
    FreeType freeType = FreeType::Coin;
    int freeCount = 0;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Text> countFreeText;
    std::vector<ItemWithQuantity> rewards;
    engine::Ref<engine::Button> btn;
    bool countDown = false;
    engine::Ref<engine::SharedVariable<int>> freeVariable;

    std::string Key() const;
    int CountFree() const;
    void CountFree(int value);
    engine::DateTime LastTimeFree() const;
    void LastTimeFree(engine::DateTime value);

    void UpdateView();
    void ChangeValue();
    void Watch();
    double GetSecondsUntilMidnight() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<FreeItem>& f);
};
