/*
 * Sells one offer through the buttons under the cell: it shows the offer, checks a press, takes
 * the payment and hands out the rewards. onEnable ties each button to Buy, which runs its refusals
 * before any payment and then branches on the payment type. Both branches run claim inside
 * PurchaseSave::Commit and afterwards call setData to redraw. Data() chooses between the manual
 * offer and data_, so display, checks and grant read the same one.
 */
#include "home/ItemShop.h"

#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemPackage.h"
#include "data/inventory/RPGUltis.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "heroes/OpenTreasureEvent.h"
#include "heroes/PurchaseSave.h"
#include "heroes/RewardPanel.h"
#include "home/GlobalRewardEvent.h"
#include "home/RewardedVideo.h"
#include "home/ShowToastEvent.h"

namespace {

void toast(std::string text) { engine::EventBus::Raise(ShowToastEvent{std::move(text)}); }

// The rewards' names ("1000 Coin" for more than one), each line followed by its item's
// description when it has one: rows showed their buttons alone.
std::string offerText(const ItemShopData& offer) {
    std::string out;
    for (const ItemWithQuantity& line : offer.rewards) {
        const auto* item = line.item.get();
        if (!item) continue;
        // The break goes before each entry but the first, so the text has no trailing empty line.
        if (!out.empty()) out += '\n';
        if (line.quantity > 1) out += std::to_string(line.quantity) + ' ';
        out += item->Names.empty() ? item->ID : item->Name();
        if (const std::string about = item->Description(); !about.empty()) out += '\n' + about;
    }
    return out;
}

}  // namespace

// Display fills active buttons only, while wiring and content checks ask for inactive ones too, so
// a button switched on later already reaches Buy.
std::vector<ButtonBuy*> ItemShop::buttons(bool includeInactive) const {
    return sceneObject().getComponentsInChildren<ButtonBuy>(includeInactive);
}

void ItemShop::setData(const ItemShopData& data) {
    // data_ is stored even for a manual cell, but Data() then still returns manualDataConfig, so
    // that is what gets drawn.
    data_ = data;
    const ItemShopData& shown = Data();
    if (auto* display = rewardDisplay.get()) display->ShowData(RewardPanel::Lines(shown.rewards));
    if (engine::Text* text = des.get())
        text->text(offerText(shown));
    // A button whose index matches no payment way keeps what it had; Buy refuses that index as
    // well.
    for (ButtonBuy* button : buttons(false))
        if (button->indexPaymentWay >= 0 && button->indexPaymentWay < static_cast<int>(shown.paymentWays.size()))
            button->setData(shown.paymentWays[static_cast<size_t>(button->indexPaymentWay)]);
}

void ItemShop::SetDataShopShave(const ShopElementShop& entry) {
    // The marker's active flag is the sold state itself: Sold() reads it back, and a cell without
    // a marker never counts as sold.
    if (engine::SceneObject* marker = sold.get()) marker->setActive(entry.sold);
    ItemShopData offer;
    offer.id = entry.id;
    offer.oneShot = true;
    // An unknown item leaves the rewards empty, which Buy later refuses.
    if (auto* item = RPG::Scripts::Inventory::RPGUltis::GetItem(entry.item, entry.category))
        offer.rewards.emplace_back(item, entry.quantity, entry.rank);
    else
        engine::Log::error("ItemShop: the daily entry " + entry.id + " names no item \"" + entry.item + "\" (" +
                           entry.category + ")");
    PaymentWay way;
    PriceConfig price;
    price.item = RPG::Scripts::Inventory::RPGUltis::GetItem(entry.gem ? "Gem" : "Coin", "Currency");
    price.value = ProgressValue(static_cast<float>(entry.price));
    way.prices.push_back(price);
    // The entry's one price becomes payment way 0, so only buttons with indexPaymentWay 0 are
    // filled.
    offer.paymentWays.push_back(way);
    setData(offer);
}

bool ItemShop::unitsHonoured(const ButtonBuy& btn) const {
    // claim passes the unit count only to chest openings and grants any other reward once per
    // press. A button with countBuy 5 is therefore accepted only when the offer opens a chest.
    return (btn.countBuy <= 1 && !btn.dynamicCount) || Data().OpensChest();
}

std::vector<std::string> ItemShop::CheckContent() const {
    std::vector<std::string> errors;
    for (ButtonBuy* button : buttons(true))
        if (!unitsHonoured(*button))
            errors.push_back("shop cell \"" + sceneObject().name() + "\", offer \"" + Data().id + "\", button \"" +
                             button->sceneObject().name() + "\": buys " + std::to_string(button->countBuy) +
                             " units (or a dynamic count) of an offer without a chest to open; one grant would be "
                             "charged several times");
    return errors;
}

void ItemShop::onAfterLoad() {
    // Only reports at load; the refusal itself happens in Buy when such a button is pressed.
    for (const std::string& error : CheckContent()) engine::Log::error("ItemShop: " + error);
}

void ItemShop::onEnable() {
    // The contains test keeps a repeated enable from adding a second handler, which would buy
    // twice on one press.
    for (ButtonBuy* button : buttons(true))
        if (!button->onBuy.contains(this, &ItemShop::Buy)) button->onBuy.add(this, &ItemShop::Buy);
    // A manual cell draws itself on enabling; any other waits for its owner to call setData.
    if (!manualData) return;
    setData(manualDataConfig);
}

void ItemShop::onDisable() {
    for (ButtonBuy* button : buttons(true)) button->onBuy.remove(this, &ItemShop::Buy);
}

void ItemShop::Buy(ButtonBuy& btn) {
    // Fixes the unit count for this press, so the price check, the payment and the chest quantity
    // of a currency purchase use the same number even if the button's count is dynamic.
    btn.CacheCountBuy = btn.CountBuy();
    const ItemShopData& offer = Data();
    // Only a manual offer is tested, and only by its first reward.
    if (manualData && !offer.rewards.empty() && offer.rewards[0].item && offer.rewards[0].item->ID == "Energy") {
        auto hub = GlobalVariables::Instance();
        // Fixed at 30, not the configured cap.
        if (hub && hub->Energy() >= 30) {
            toast("You have full energy");
            return;
        }
    }
    // The index is used unchecked further down, so it has to be proved in range here.
    if (btn.indexPaymentWay < 0 || btn.indexPaymentWay >= static_cast<int>(offer.paymentWays.size())) {
        engine::Log::error("ItemShop: offer \"" + offer.id + "\" has no payment way " +
                           std::to_string(btn.indexPaymentWay));
        return;
    }
    if (Sold()) return;
    // Deliverable() returns true for an empty list, so this case needs its own refusal.
    if (offer.rewards.empty()) {
        engine::Log::error("ItemShop: offer \"" + offer.id + "\" has no reward; nothing is sold");
        return;
    }
    if (!Deliverable()) {
        engine::Log::error("ItemShop: offer \"" + offer.id +
                           "\" refused; no chest-opening screen or reward popup to receive it");
        return;
    }
    if (!unitsHonoured(btn)) {
        // front() relies on btn lying under this cell: CheckContent applies the same test to
        // inactive buttons too, so it has at least one message.
        engine::Log::error("ItemShop: refused; " + CheckContent().front());
        return;
    }
    // A copy, because the video callback outlives this call and setData can replace the offer
    // meanwhile.
    const PaymentWay way = offer.paymentWays[static_cast<size_t>(btn.indexPaymentWay)];
    switch (way.paymentType) {
        case PaymentType::ADS: {
            // With countFreeWatch 3, counts 0, 1 and 2 may watch and 3 may not.
            if (btn.CountFree() >= way.countFreeWatch) return;
            // The video ends later, when the button or cell may be gone; these references then
            // read null, where raw pointers would dangle.
            engine::Ref<ButtonBuy> button(&btn);
            engine::Ref<ItemShop> self(this);
            RewardedVideo::Show(
                [button, self, way] {
                    ButtonBuy* b = button.get();
                    ItemShop* cell = self.get();
                    // The day's videos may have run out while this one played.
                    if (!b || !cell || b->CountFree() >= way.countFreeWatch || !cell->Deliverable()) return;
                    PurchaseSave::Commit([&] { cell->claim(*b); });
                    cell->setData(cell->data_);
                    cell->onBuySuccess.invoke();
                },
                "Shop", *this);
            return;
        }
        case PaymentType::CurrencyExchange: {
            const int units = btn.CacheCountBuy == 0 ? 1 : btn.CacheCountBuy;
            auto hub = GlobalVariables::Instance();
            const Inventory* inventory = hub ? hub->MainGameInventory() : nullptr;
            // Checks every price before taking any, so a short second price cannot leave the first
            // one paid. A price of 50 for 3 units needs 150 held; 149 stops the purchase.
            for (const PriceConfig& price : way.prices) {
                // A missing hub, inventory or price item counts as holding 0, so a price above 0
                // is refused.
                const int held = inventory && price.item ? inventory->GetQuantity(price.item.get()) : 0;
                if (price.value.GetValueLevel(0) * units > held) {
                    toast("Not enough <color=\"red\">" + (price.item ? price.item->Name() : std::string("?")) +
                          "</color>");
                    return;
                }
            }
            PurchaseSave::Commit([&] {
                // Payment is a negative addition: 3 units at 50 add -150. It shares the commit
                // with claim, so the deduction and the grant are saved together.
                for (const PriceConfig& price : way.prices)
                    GameManager::AddItem(price.item.get(),
                                         -(btn.CacheCountBuy * static_cast<int>(price.value.GetValueLevel(0))), "Shop");
                claim(btn);
            });
            // Hands the cell its own data only to redraw it, before the success listeners run.
            setData(data_);
            onBuySuccess.invoke();
            return;
        }
    }
}

// Inside the purchase's save: the count, then the grant (or the popup's pending lines).
void ItemShop::claim(ButtonBuy& btn) {
    btn.CountFree(btn.CountFree() + 1);
    btn.BuySuccess();
    onBuySaving.invoke();
    // A copy, since a listener of the events raised below could call setData and replace the list
    // during the loop.
    const ItemShopData offer = Data();
    for (const ItemWithQuantity& reward : offer.rewards) {
        // A null item also gives a null package and so takes the last branch.
        auto* package = dynamic_cast<const ItemPackage*>(reward.item.get());
        if (package && package->openTreasure) {
            OpenTreasureEvent open;
            open.package = package;
            open.quantity = btn.CacheCountBuy;
            engine::EventBus::Raise(open);
        } else if (package) {
            std::vector<ItemWithQuantity> lines;
            // The package's drops are drawn here, so the popup receives the resulting items and
            // not the package.
            for (const ItemTreasureInfo& drop : package->Extract()) lines.emplace_back(drop.item.get(), drop.quantity);
            engine::EventBus::Raise(GlobalRewardEvent{"Purchase Complete", {}, lines, std::string("Shop")});
        } else {
            engine::EventBus::Raise(GlobalRewardEvent{"Purchase Complete", {}, {reward}, std::string("Shop")});
        }
    }
}

// Sorts rewards into chest and popup the same way claim does; the two must change together, or a
// purchase could be paid with nobody receiving it.
bool ItemShop::Deliverable() const {
    for (const ItemWithQuantity& reward : Data().rewards) {
        auto* package = dynamic_cast<const ItemPackage*>(reward.item.get());
        const bool chest = package && package->openTreasure;
        if (chest && engine::EventBus::SubscriberCount<OpenTreasureEvent>() == 0) return false;
        if (!chest && engine::EventBus::SubscriberCount<GlobalRewardEvent>() == 0) return false;
    }
    return true;
}

// The offer's id is part of the key: "a1" is kept under "BuyCounta1". Offers with the same id
// share one count, and a changed id starts again from 0.
int ItemShop::BuyCount() const { return PurchaseSave::Get("BuyCount" + Data().id, 0); }
void ItemShop::BuyCount(int value) { PurchaseSave::Set("BuyCount" + Data().id, value); }
engine::DateTime ItemShop::LastTime() const {
    // An offer with no stored time reads as the minimum date.
    return PurchaseSave::Get("LastTime" + Data().id, engine::DateTime::minValue());
}
void ItemShop::LastTime(engine::DateTime value) { PurchaseSave::Set("LastTime" + Data().id, value); }

void ItemShop::describe(engine::FieldList<ItemShop>& f) {
    f.field("manualData", &ItemShop::manualData);
    f.field("manualDataConfig", &ItemShop::manualDataConfig);
    f.field("rewardDisplay", &ItemShop::rewardDisplay);
    f.field("des", &ItemShop::des);
    f.field("sold", &ItemShop::sold);
}

ENGINE_KIND(ItemShop);
