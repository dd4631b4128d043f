// The item shop: unit counts and readiness, refusals that pay nothing, chest offers opened as
// often as bought, the purchase saved in one write, video buttons and free items on their
// clocks, and the button group.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/TrovekUtility.h"
#include "data/inventory/ItemPackage.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EventBus.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "heroes/OpenTreasureEvent.h"
#include "heroes/OpenTreasurePanel.h"
#include "home/ButtonBuy.h"
#include "home/ButtonGroupController.h"
#include "home/FreeItem.h"
#include "home/HudTest.h"
#include "home/ItemShop.h"
#include "home/RewardedVideo.h"
#include "home/ShowToastEvent.h"

namespace hud_test {
namespace {

// Every chest opening asked for, with the stored gem count at that moment.
class Openings : public engine::IBusListener<OpenTreasureEvent> {
public:
    // Subscribing in the constructor ties listening to the object's lifetime, so a test declares
    // it before the first Buy(). The destructor must unsubscribe, since the bus was given this
    // object's address and would otherwise keep it after the test body ends.
    Openings() { engine::EventBus::Subscribe<OpenTreasureEvent>(this); }
    ~Openings() override { engine::EventBus::Unsubscribe<OpenTreasureEvent>(this); }
    std::vector<int> quantities;
    std::vector<int> storedGems;
    // Each event adds one entry to both vectors, so their size counts openings while the entry
    // holds the units asked for. The store is read inside the handler because only then does it
    // show what had been written before the grant. Reading it after Buy() would show the finished
    // purchase and say nothing about the order of the writes.
    void OnBusEvent(const OpenTreasureEvent& e) override {
        quantities.push_back(e.quantity);
        GameData stored = engine::SaveStore::current().load("MainGame", GameData{});
        storedGems.push_back(stored.mainGameInventory->GetQuantity("Gem", "Currency"));
    }
};

// Fixture that builds offer cells by hand on top of the HUD world. Tests set balances, press or
// call the buttons, and compare the inventory, the toasts, the stored counters and the labels.
class ShopTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        start();
        // The energy counter refills from the record's last gain; from now on only a test's
        // clock step gains, so the energy a test sets is the energy it has.
        record().lastTimeEnergy = TrovekUtility::Now();
        toastsSeen = std::make_unique<Toasts>();
        // An active opening panel has to exist before a chest can be sold. The test for a missing
        // screen deactivates this one and expects the sale to be refused.
        opening = &engine::SceneObject::create("OpenTreasure").addComponent<OpenTreasurePanel>();
        RewardedVideo::Replace([this](std::function<void()> success, std::optional<std::string>) {
            ++videos;
            if (adReady) success();
        });
    }

    // Builds one way to pay from pairs of item id and amount, where every price has to be covered.
    // A video way passes no prices and gives its videos per day in countFreeWatch.
    PaymentWay pay(std::vector<std::pair<std::string, float>> prices, PaymentType type = PaymentType::CurrencyExchange,
                   int countFreeWatch = 0) {
        PaymentWay way;
        way.paymentType = type;
        way.countFreeWatch = countFreeWatch;
        for (auto& [id, amount] : prices) {
            PriceConfig price;
            price.item = &item(id);
            price.value = ProgressValue(amount);
            way.prices.push_back(price);
        }
        return way;
    }
    // A fixed cell with one button per payment way (button i pays with way i).
    ItemShop& cell(const std::string& id, std::vector<ItemWithQuantity> rewards, std::vector<PaymentWay> ways,
                   int countBuy = 1, bool dynamicCount = false) {
        // The cell starts inactive so that the shop and its buttons can be given all their fields
        // first. Activated earlier, they would start with an empty offer and null widgets.
        engine::SceneObject& object = engine::SceneObject::create(id, false);
        auto& shop = object.addComponent<ItemShop>();
        shop.manualData = true;
        // The offer id is also the start of the key that counts purchases, followed by the index
        // of the payment way. Offer "Gold5" paid by way 0 is counted under "Gold50", so ids in one
        // test should not run into each other.
        shop.manualDataConfig.id = id;
        shop.manualDataConfig.rewards = std::move(rewards);
        shop.manualDataConfig.paymentWays = std::move(ways);
        for (size_t i = 0; i < shop.manualDataConfig.paymentWays.size(); ++i) {
            engine::SceneObject& b = engine::SceneObject::create("Button" + std::to_string(i), object.transform());
            b.addComponent<engine::Button>();
            auto& buy = b.addComponent<ButtonBuy>();
            // The index links the button to its payment way and matches the number in its object
            // name, which button() uses to find it again.
            buy.indexPaymentWay = static_cast<int>(i);
            buy.countBuy = countBuy;
            buy.dynamicCount = dynamicCount;
            PriceItem widget;
            widget.price = &engine::SceneObject::create("Price", b.transform()).addComponent<engine::Text>();
            // One price widget is made per button however many prices the way has, so only
            // priceItems[0] can be checked.
            buy.priceItems.push_back(widget);
            buy.layerAds = &engine::SceneObject::create("Ads", b.transform());
            buy.layerAdsText =
                &engine::SceneObject::create("AdsText", buy.layerAds->transform()).addComponent<engine::Text>();
            buy.timeCountDownADS =
                &engine::SceneObject::create("CountDown", b.transform()).addComponent<engine::Text>();
        }
        // Everything is wired by now. Activation lets the components start with their final data,
        // and the step runs before the test reads a label or buys.
        object.setActive(true);
        step();
        return shop;
    }
    // Looks the button up by the name that cell() gave it. The result of the search is used
    // unchecked, so i must be lower than the number of payment ways passed to cell().
    ButtonBuy& button(ItemShop& shop, int i = 0) {
        return *shop.sceneObject()
                    .transform()
                    .find("Button" + std::to_string(i))
                    ->sceneObject()
                    .getComponent<ButtonBuy>();
    }
    ItemWithQuantity chest() { return ItemWithQuantity(&item("ChestGold"), 1); }
    int held(const std::string& id) { return inventory().GetQuantity(&item(id)); }
    void setHeld(const std::string& id, int quantity) { inventory().SetQuantity(&item(id), quantity); }
    // Claims what the popup holds and then lets a short time pass, so tests compare balances only
    // after the claim has been worked off.
    void claimPopup() {
        popup().Claim();
        stepSeconds(0.05f);
    }

    static engine::SaveStore& store() { return engine::SaveStore::current(); }

    std::unique_ptr<Toasts> toastsSeen;
    std::vector<std::string>& shown() { return toastsSeen->shown; }
    int videos = 0;
    bool adReady = true;
    OpenTreasurePanel* opening = nullptr;
};

// With a dynamic count, countBuy is the upper limit and the balance decides the rest. 250 gems at
// 100 each give 2 units out of at most 10, so 200 gems are paid, 50 stay and a single opening
// carries quantity 2.
TEST_F(ShopTest, ADynamicCountBuysWhatIsAffordableAndAShortPriceIsRefused) {
    Openings openings;
    setHeld("Gem", 250);
    ItemShop& shop = cell("Chests", {chest()}, {pay({{"Gem", 100}})}, 10, true);
    ButtonBuy& buy = button(shop);
    EXPECT_EQ(buy.CountBuy(), 2);
    EXPECT_TRUE(buy.IsReady());
    buy.Buy();
    EXPECT_EQ(held("Gem"), 50);
    EXPECT_EQ(openings.quantities, std::vector<int>{2});

    // One gem below the price of a single unit makes the count 0. Buy() must then refuse with a
    // toast that names the item, and the earlier opening stays the only one.
    setHeld("Gem", 99);
    EXPECT_EQ(buy.CountBuy(), 0);
    EXPECT_FALSE(buy.IsReady());
    buy.Buy();
    EXPECT_EQ(held("Gem"), 99);
    EXPECT_EQ(shown(), std::vector<std::string>{"Not enough <color=\"red\">Gem</color>"});
    EXPECT_EQ(openings.quantities.size(), 1u);
}

// Coins are covered (1000 for 100) but gems are not (5 for 10). All prices have to be checked
// before the first is taken, otherwise the coins would be gone although the purchase is refused.
// The purchase counter stays at 0 as well.
TEST_F(ShopTest, AWayWithOneShortPriceIsNotReadyAndRefusesNamingIt) {
    setHeld("Coin", 1000);
    setHeld("Gem", 5);
    ItemShop& shop = cell("Bundle", {ItemWithQuantity(&item("Energy"), 5)}, {pay({{"Coin", 100}, {"Gem", 10}})});
    // Energy is set to 0 so that the limit on energy offers cannot be the reason for the refusal.
    // Only the short gem price is left to explain it.
    record().mainGameInventory->SetQuantity(&item("Energy"), 0);
    ButtonBuy& buy = button(shop);
    EXPECT_FALSE(buy.IsReady());
    buy.Buy();
    EXPECT_EQ(shown(), std::vector<std::string>{"Not enough <color=\"red\">Gem</color>"});
    EXPECT_EQ(held("Coin"), 1000);
    EXPECT_EQ(held("Gem"), 5);
    EXPECT_EQ(store().load("Bundle0", 0), 0);
}

// Five units at 100 gems cost 500, and the chest screen is asked once for all five instead of five
// times for one.
TEST_F(ShopTest, AChestBoughtFiveTimesOpensOnceWithQuantityFiveSavedWithThePayment) {
    Openings openings;
    setHeld("Gem", 1000);
    ItemShop& shop = cell("Gold5", {chest()}, {pay({{"Gem", 100}})}, 5);
    button(shop).Buy();
    EXPECT_EQ(openings.quantities, std::vector<int>{5});
    // The payment was not written before the grant: both land in one write.
    EXPECT_EQ(openings.storedGems, std::vector<int>{1000});
    EXPECT_EQ(saved().mainGameInventory->GetQuantity("Gem", "Currency"), 500);
    // The counter under "Gold50" (offer "Gold5", way 0) counts purchases and not units, so five
    // chests bought together add 1.
    EXPECT_EQ(store().load("Gold50", 0), 1);
}

// The balance would cover the chest three times over, so the refusal can only come from the
// inactive panel. Neither the gems nor the counter may change, because a paid chest could not be
// opened.
TEST_F(ShopTest, WithoutAnOpeningScreenAChestIsNotSold) {
    setHeld("Gem", 1000);
    ItemShop& shop = cell("Gold", {chest()}, {pay({{"Gem", 100}})});
    opening->sceneObject().setActive(false);
    button(shop).Buy();
    EXPECT_EQ(held("Gem"), 1000);
    EXPECT_EQ(store().load("Gold0", 0), 0);
    EXPECT_TRUE(log().containsSubstring("no chest-opening screen"));
    log().clear();
}

// Only chests can be sold several at a time. The content check reports the offer once, and Buy()
// refuses it too, so a wrong setting costs the player nothing even if the report is overlooked.
TEST_F(ShopTest, SeveralUnitsOfAnOfferWithoutAChestAreAContentErrorAndPayNothing) {
    setHeld("Gem", 1000);
    ItemShop& shop = cell("Coins3", {ItemWithQuantity(&item("Coin"), 500)}, {pay({{"Gem", 10}})}, 3);
    EXPECT_EQ(shop.CheckContent().size(), 1u);
    const int coins = held("Coin");
    button(shop).Buy();
    EXPECT_EQ(held("Gem"), 1000);
    EXPECT_TRUE(log().containsSubstring("offer \"Coins3\""));
    log().clear();
    // Claiming shows whether a reward was queued despite the refusal: 500 coins owed by mistake
    // would turn up in the comparison below.
    claimPopup();
    EXPECT_EQ(held("Coin"), coins);
}

// The price leaves at once (100 - 10 = 90 gems), while the coins wait as one pending reward until
// the claim. Since both are in the same save, a run that ends between the purchase and the claim
// still owes the reward.
TEST_F(ShopTest, AnOtherRewardGoesToThePopupAndIsGrantedOnceOnTheClaim) {
    setHeld("Gem", 100);
    ItemShop& shop = cell("Coins", {ItemWithQuantity(&item("Coin"), 500)}, {pay({{"Gem", 10}})});
    const int coins = held("Coin");
    button(shop).Buy();
    EXPECT_EQ(held("Gem"), 90);
    const GameData stored = saved();
    EXPECT_EQ(stored.mainGameInventory->GetQuantity("Gem", "Currency"), 90);
    ASSERT_EQ(stored.pendingRewards.size(), 1u);  // paid and owed, in the same write
    claimPopup();
    EXPECT_EQ(held("Coin"), coins + 500);
}

// Keys show how many are held before the price, here 3 held for a price of 1. Other prices show
// the total for all units: 5 x 120 = 600.
TEST_F(ShopTest, PriceWidgetsShowTheTotalAndKeysShowOwnedOverPrice) {
    setHeld("Key2", 3);
    ItemShop& keys = cell("KeyChest", {chest()}, {pay({{"Key2", 1}})});
    EXPECT_EQ(button(keys).priceItems[0].price->text(), "3/1");
    ItemShop& gems = cell("Gems5", {chest()}, {pay({{"Gem", 120}})}, 5);
    EXPECT_EQ(button(gems).priceItems[0].price->text(), "600");
}

TEST_F(ShopTest, ADailyEntrySellsItsItemOnceForItsPrice) {
    setHeld("Gem", 100);
    // Rewards and prices stay empty here because manualData is switched off below, and the item
    // and its price then come from the daily entry.
    ItemShop& shop = cell("Daily", {}, {pay({})});
    shop.manualData = false;
    shop.sold = &engine::SceneObject::create("Sold", shop.transform(), false);
    shop.SetDataShopShave(ShopElementShop{"2", false, "AmberGun", "Equipment", 1, 2, 40, true});
    ButtonBuy& buy = button(shop);
    EXPECT_EQ(buy.priceItems[0].price->text(), "40");
    buy.Buy();
    EXPECT_EQ(held("Gem"), 60);
    claimPopup();
    EXPECT_EQ(held("AmberGun"), 1);
    // The same entry arrives again with its sold flag set. The 60 gems left would still pay the
    // price of 40, so it is the flag that stops the second purchase.
    shop.SetDataShopShave(ShopElementShop{"2", true, "AmberGun", "Equipment", 1, 2, 40, true});
    EXPECT_TRUE(shop.sold->activeSelf());
    buy.Buy();  // a sold entry is not sold again, whatever covers the button
    EXPECT_EQ(held("Gem"), 60);
}

// The limit looks at the energy held now and not at the result. At 30 the offer is refused, while
// at 29 it is sold although 10 more would lead past 30.
TEST_F(ShopTest, AnEnergyOfferIsRefusedAtThirtyEnergy) {
    setHeld("Gem", 100);
    ItemShop& shop = cell("Energy", {ItemWithQuantity(&item("Energy"), 10)}, {pay({{"Gem", 10}})});
    setHeld("Energy", 30);
    button(shop).Buy();
    EXPECT_EQ(shown(), std::vector<std::string>{"You have full energy"});
    EXPECT_EQ(held("Gem"), 100);
    setHeld("Energy", 29);
    button(shop).Buy();
    EXPECT_EQ(held("Gem"), 90);
}

// Two videos a day: the label counts down from x2 to x1, and after the second the button turns
// into a disabled countdown to midnight, 12 hours away from noon.
TEST_F(ShopTest, VideoButtonsAllowTheirDailyCountAndResetOnTheNextGameClockDay) {
    deviceClock().set(engine::DateTime(2026, 3, 10, 12, 0, 0));
    ItemShop& shop = cell("FreeChest", {chest()}, {pay({}, PaymentType::ADS, 2)});
    ButtonBuy& buy = button(shop);
    EXPECT_TRUE(buy.layerAds->activeSelf());
    EXPECT_EQ(buy.layerAdsText->text(), "Free \nx2");
    buy.Buy();
    EXPECT_EQ(buy.layerAdsText->text(), "Free \nx1");
    buy.Buy();
    EXPECT_FALSE(buy.layerAds->activeSelf());
    EXPECT_TRUE(buy.timeCountDownADS->sceneObject().activeSelf());
    EXPECT_FALSE(buy.sceneObject().getComponent<engine::Button>()->interactable());
    step();
    EXPECT_EQ(buy.timeCountDownADS->text(), "12:00:00");
    buy.Buy();  // the limit holds in the buy itself
    EXPECT_EQ(videos, 2);
    EXPECT_EQ(store().load("FreeChest0", 0), 2);

    // A video that reports after the day's last one was used grants nothing.
    adReady = false;
    deviceClock().set(engine::DateTime(2026, 3, 11, 0, 0, 1));
    // BuySuccess() is called directly, as a video that ends late would do. The label must read x2
    // and not x1, which shows that the late report did not use up one of the new day's videos.
    buy.BuySuccess();
    EXPECT_EQ(buy.layerAdsText->text(), "Free \nx2");  // the new day shows at once

    // The game clock's offset moves video buttons to the next day.
    deviceClock().set(engine::DateTime(2026, 3, 11, 10, 0, 0));
    adReady = true;
    buy.Buy();
    buy.Buy();
    EXPECT_FALSE(buy.layerAds->activeSelf());
    // The device clock stays at March 11, 10:00, while the game clock now reads March 12. The
    // refreshed count shows that video buttons take their day from the game clock.
    TrovekUtility::AdditionTime(engine::TimeSpan::fromHours(24));
    buy.BuySuccess();
    EXPECT_TRUE(buy.layerAds->activeSelf());
    EXPECT_EQ(buy.layerAdsText->text(), "Free \nx2");
}

// Three claims of 50 coins add up to 150 and then the button locks. The countdown runs to midnight
// on the device clock, so from 20:00 it shows four hours.
TEST_F(ShopTest, AFreeItemGivesItsClaimsPerDeviceDayWhateverTheGameClockOffset) {
    deviceClock().set(engine::DateTime(2026, 3, 10, 20, 0, 0));
    auto& left = engine::AssetDatabase::current().create<engine::SharedVariable<int>>("FreeCoinLeft");
    engine::SceneObject& object = engine::SceneObject::create("FreeCoin", false);
    auto& free = object.addComponent<FreeItem>();
    free.freeType = FreeType::Coin;
    free.freeCount = 3;
    free.rewards = {ItemWithQuantity(&item("Coin"), 50)};
    free.freeVariable = &left;
    free.btn = &object.addComponent<engine::Button>();
    free.countFreeText = &engine::SceneObject::create("Count", object.transform()).addComponent<engine::Text>();
    free.countDownText = &engine::SceneObject::create("CountDown", object.transform()).addComponent<engine::Text>();
    object.setActive(true);
    EXPECT_EQ(free.countFreeText->text(), "Free (3)");
    const int coins = held("Coin");
    for (int i = 0; i < 3; ++i) {
        free.Watch();
        claimPopup();
    }
    EXPECT_EQ(held("Coin"), coins + 150);
    EXPECT_EQ(free.countFreeText->text(), "Free (0)");
    EXPECT_FALSE(free.btn->interactable());
    step();
    EXPECT_EQ(free.countDownText->text(), "04:00:00");
    // A fourth watch has no claim left, and claiming the popup afterwards must not add coins. The
    // stored value is the number of claims left, and the default of 99 tells a saved 0 from a
    // missing key.
    free.Watch();
    claimPopup();
    EXPECT_EQ(held("Coin"), coins + 150);
    EXPECT_EQ(store().load("FreeItem_Coin", 99), 0);

    TrovekUtility::AdditionTime(engine::TimeSpan::fromHours(24));  // the game clock does not count here
    // Switching the object off and on makes the item compare its day again, as reopening the shop
    // would.
    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(free.countFreeText->text(), "Free (0)");

    // Only 12 hours have passed since the claims, but the device date has changed. The claims
    // return with the date and not after a full 24 hours.
    deviceClock().set(engine::DateTime(2026, 3, 11, 8, 0, 0));
    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(free.countFreeText->text(), "Free (3)");
    EXPECT_TRUE(free.btn->interactable());
}

// The order of buttonGroups is the order of preference: the video first, then 60 gems.
// DelayCheck() is called by hand so that the choice is made before the checks.
TEST_F(ShopTest, AGroupShowsTheFirstReadyButtonElseTheLast) {
    deviceClock().set(engine::DateTime(2026, 3, 10, 12, 0, 0));
    setHeld("Gem", 100);
    ItemShop& shop = cell("Group", {chest()}, {pay({}, PaymentType::ADS, 1), pay({{"Gem", 60}})});
    auto& group = shop.sceneObject().addComponent<ButtonGroupController>();
    group.buttonGroups = {&button(shop, 0), &button(shop, 1)};
    group.DelayCheck();
    EXPECT_TRUE(button(shop, 0).sceneObject().activeSelf());
    EXPECT_FALSE(button(shop, 1).sceneObject().activeSelf());
    button(shop, 0).Buy();  // the day's only video
    group.DelayCheck();
    EXPECT_FALSE(button(shop, 0).sceneObject().activeSelf());
    EXPECT_TRUE(button(shop, 1).sceneObject().activeSelf());
    // Paying 60 of the 100 gems leaves 40, too few for another chest, and the day's video is gone.
    button(shop, 1).Buy();  // 40 gems left: the group re-decides on the inventory change
    EXPECT_FALSE(button(shop, 0).sceneObject().activeSelf());
    EXPECT_TRUE(button(shop, 1).sceneObject().activeSelf());  // neither is ready: the last
    EXPECT_FALSE(button(shop, 1).IsReady());
}

}  // namespace
}  // namespace hud_test

namespace hud_test {
namespace {

// Runs the shop template from the content instead of a cell built by hand, so the wiring of its
// buttons, prices and opening screen is tested as well.
TEST_F(ShopTest, TheContentsShopSellsAGoldChestForGemsAndOpensIt) {
    TrovekUtility::TutorialStep(1);
    deviceClock().set(engine::DateTime(2026, 3, 10, 12, 0, 0));
    engine::SceneObject& shop = engine::AssetDatabase::current().find<engine::ObjectTemplate>("Shop")->instantiate();
    step();
    auto part = [&](const std::string& path) -> engine::SceneObject& {
        return shop.transform().find(path)->sceneObject();
    };
    // With the day's video left the group shows the video button.
    EXPECT_TRUE(part("GoldChest/Video").activeSelf());
    EXPECT_FALSE(part("GoldChest/Gems").activeSelf());
    EXPECT_EQ(part("FreeCoin/Count").getComponent<engine::Text>()->text(), "Free (3)");

    setHeld("Gem", 1000);
    opening->sceneObject().setActive(false);  // the template's own screen opens the chests
    opening = part("OpenTreasure").getComponent<OpenTreasurePanel>();
    // Counting the equipment held proves that each opening really granted something: one piece
    // after the video, two after the gems.
    auto equipment = [&] { return equipmentHeld(inventory()); };
    part("GoldChest/Video").getComponent<engine::Button>()->press();
    ASSERT_EQ(opening->DataSource().size(), 1u);
    EXPECT_EQ(opening->DataSource()[0].rank, 2);  // the gold chest's first opening
    EXPECT_EQ(equipment(), 1);
    // The video is used up: the gem button shows, priced.
    EXPECT_FALSE(part("GoldChest/Video").activeSelf());
    EXPECT_TRUE(part("GoldChest/Gems").activeSelf());
    EXPECT_EQ(part("GoldChest/Gems/Price").getComponent<engine::Text>()->text(), "300");
    part("GoldChest/Gems").getComponent<engine::Button>()->press();
    EXPECT_EQ(held("Gem"), 700);
    ASSERT_EQ(opening->DataSource().size(), 1u);
    // The rank after the first opening is drawn, so the test reads it, checks its upper limit and
    // later compares the label with that same rank.
    const int rank = opening->DataSource()[0].rank;
    EXPECT_LE(rank, 1);
    EXPECT_EQ(equipment(), 2);
    stepSeconds(2.0f);
    EXPECT_EQ(part("OpenTreasure/Container/Rarity").getComponent<engine::Text>()->text(),
              OpenTreasurePanel::RarityName(rank));
}

}  // namespace
}  // namespace hud_test
