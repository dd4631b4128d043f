#pragma once
// One buy button of a shop cell, paying with one payment way of the cell's offer.
//
// Its daily count lives in the save store under offer id + way index (the time of its last
// reset under offer id + "_Time" + way index) and returns to 0 on a new day of the game clock
// (TrovekUtility::Now), checked before the button is drawn. A video way shows its overlay
// "Free \nx{n}" while videos remain and a countdown to midnight when none do; a currency way
// shows one price widget per price ("owned/price" for keys).
//
// IsReady: a video way while videos remain; a currency way when every price can be paid for
// the units the button buys (CountBuy > 0 with dynamicCount).

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/ItemShopData.h"

class ItemShop;

struct PriceItem {
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Image> icon;

    void Enable(bool value);

    static void describe(engine::FieldList<PriceItem>& f);
};

class ButtonBuy : public engine::Component {
public:
    int countBuy = 1;
    bool dynamicCount = false;
    int indexPaymentWay = 0;
    std::vector<PriceItem> priceItems;
    engine::Ref<engine::SceneObject> layerAds;
    engine::Ref<engine::Text> layerAdsText;
    engine::Ref<engine::Text> timeCountDownADS;
    engine::Ref<engine::Text> availableWatch;
    int CacheCountBuy = 0;
    engine::Signal<ButtonBuy&> onBuy;
    bool updateData = false;

    int CountBuy() const;
    bool IsReady();
    int CountFree() const;
    void CountFree(int value);
    engine::DateTime LastTimeFree() const;
    void LastTimeFree(engine::DateTime value);
    // "" when the button has no cell or its offer no id.
    std::string CountKey() const;

    void setData(const PaymentWay& data);
    void Buy();
    void BuySuccess();
    double GetSecondsUntilMidnight() const;
    // The payment way last shown; null before the first.
    const PaymentWay* Way() const { return hasData_ ? &_data : nullptr; }
    ItemShop* Parent() const;

    // A button on the same object presses Buy while enabled.
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onLateUpdate() override;

    static void describe(engine::FieldList<ButtonBuy>& f);

private:
    bool refresh();
    // Resets the daily count on a new day of the game clock.
    void resetDay();

    PaymentWay _data;
    bool hasData_ = false;
    mutable engine::Ref<ItemShop> _parent;
};

// "hh:mm:ss" of the hour, minute and second parts of a span.
std::string FormatCountDown(double seconds);
