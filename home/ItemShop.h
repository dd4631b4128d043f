#pragma once
// A shop cell: one offer (its own, `manualData`, or one given by the daily shop), its rewards,
// its description (each reward's name, with its amount past one, and the item's own
// description) and one ButtonBuy per payment way. Buy(btn) checks, pays and grants:
//
// - an energy offer at 30 energy or more: "You have full energy", nothing paid;
// - a sold entry, or a video way with no video left today: nothing;
// - a currency way: every price checked for the units bought (at least one); the first short
//   one gives "Not enough <color=\"red\">name</color>" and nothing is paid; otherwise the
//   prices, the button's daily count and the grant are saved together;
// - a video way: the video is asked for; its success checks the day's count again and then
//   saves the count and the grant together.
//
// The grant: a package the chest screen opens is opened `units` times (OpenTreasureEvent);
// any other reward is raised on the reward popup with placement "Shop", whose pending lines
// are saved with the payment and granted once on the claim. A unit count multiplies only
// chest packages, so a button buying more than one unit of an offer without one is refused
// as a content error (logged, naming the cell and the offer).

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "home/ButtonBuy.h"
#include "home/ItemShopData.h"
#include "home/ItemsDisplayPanel.h"
#include "home/ShopElementShop.h"

class ItemShop : public engine::Component {
public:
    bool manualData = false;
    ItemShopData manualDataConfig;
    engine::Ref<Dravon::UI::ItemsDisplayPanel> rewardDisplay;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::SceneObject> sold;
    engine::Signal<> onBuySuccess;
    // Raised inside the purchase's save, before the grant: what a listener keeps through
    // PurchaseSave lands in the same write as the payment and the grant.
    engine::Signal<> onBuySaving;

    const ItemShopData& Data() const { return manualData ? manualDataConfig : data_; }
    void setData(const ItemShopData& data);
    void Buy(ButtonBuy& btn);
    // Shows a daily-shop entry: its item, one coin or gem price, the sold marker. An entry
    // whose item the database no longer has shows nothing to buy (logged).
    void SetDataShopShave(const ShopElementShop& shopElementShop);
    bool Sold() const { return sold && sold->activeSelf(); }
    // Whether every reward has a receiver (the opening screen, the reward popup); a buy is
    // refused without one, so nothing is paid for a grant that would go nowhere.
    bool Deliverable() const;

    int BuyCount() const;
    void BuyCount(int value);
    engine::DateTime LastTime() const;
    void LastTime(engine::DateTime value);

    // The buttons of this cell whose unit count the offer cannot honour, as messages.
    std::vector<std::string> CheckContent() const;

    void onAfterLoad() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<ItemShop>& f);

private:
    void claim(ButtonBuy& btn);
    bool unitsHonoured(const ButtonBuy& btn) const;
    std::vector<ButtonBuy*> buttons(bool includeInactive) const;

    ItemShopData data_;
};
