// The debug panel: it opens from the eleventh tap; its board and wave buttons act on a
// running battle and do nothing without one; a day on the game clock starts a new day for
// the loops on that clock and not for those on the device's; and the refresh it sends, an
// inventory event without a changed stack, is safe for every listener of that event.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/EndWaveEvent.h"
#include "battle/InteractableObject.h"
#include "battle/InteractableObjectManager.h"
#include "battle/WeaponConfig.h"
#include "battle/WeaponUIHandler.h"
#include "data/GameConfig.h"
#include "data/TrovekUtility.h"
#include "data/inventory/InventoryUltis.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/input/TextInput.h"
#include "engine/platform/JsonLinesAttribution.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "heroes/EquipmentSlot.h"
#include "heroes/InventoryPanel.h"
#include "heroes/PetEquipmentSlot.h"
#include "heroes/PurchaseSave.h"
#include "home/AvatarItem.h"
#include "home/BoxEnergy.h"
#include "home/ButtonBuy.h"
#include "home/ButtonGroupController.h"
#include "home/FreeItem.h"
#include "home/HomeSceneLoader.h"
#include "home/HudTest.h"
#include "home/InventorySlotDisplay.h"
#include "home/ItemShop.h"
#include "home/NotificationController.h"
#include "home/NotificationModules.h"
#include "home/PanelTalent.h"
#include "home/debug/Cheat.h"
#include "home/debug/CheatPanel.h"

namespace hud_test {
namespace {

using engine::DateTime;
using Sabrel::UI::Battle::InteractableObjectType;

// Exercises the debug panel from its hidden trigger down to the effects of its buttons, first on a
// plain HUD, then in a running battle, then at home after a full boot. Tests type into the panel's
// fields, call its methods directly and read the result from the hub, the saved data, the battle's
// board or the event bus. Two clocks matter throughout: the device clock, which the fixture sets,
// and the game clock, which the panel's time buttons move ahead. The small bus listener keeps what
// it hears, so a test can also show that nothing was sent.
template <class E>
class Heard : public engine::IBusListener<E> {
public:
    Heard() { engine::EventBus::Subscribe<E>(this); }
    ~Heard() override { engine::EventBus::Unsubscribe<E>(this); }
    // The bus knows the listener by its address, so a copy would never be subscribed and yet would
    // unsubscribe itself when destroyed.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    void OnBusEvent(const E& e) override { events.push_back(e); }
    std::vector<E> events;
};

class CheatTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Noon leaves twelve hours on either side, so the few seconds a test runs cannot cross
        // midnight and start a new day unasked.
        deviceClock().set(DateTime(2026, 3, 10, 12, 0, 0));
    }
    // The HUD must be started before the panel is built on it. Each call builds another panel, so
    // a test calls this once and keeps the reference.
    Cheat& panelOnHud() {
        start();
        return CheatPanel::Build(*hudObject);
    }
    static void type(engine::Ref<engine::InputField>& field, const std::string& text) { field->text(text); }
};

TEST_F(CheatTest, TenTapsLeaveThePanelClosedAndEveryTapFromTheEleventhOpensIt) {
    // Installed before the panel is built, so that the token is there to be shown when the panel
    // opens.
    engine::PlatformServices::install({.attribution = std::make_shared<engine::JsonLinesAttribution>("tok42", false)});
    Cheat& cheat = panelOnHud();
    engine::Button& trigger = *part("Cheat/CheatTrigger").getComponent<engine::Button>();
    engine::SceneObject& panel = part("Cheat/CheatPanel");
    // Ten taps, then one more below. The frame after the tenth gives a late opening the chance to
    // show up before the panel is checked.
    for (int i = 0; i < 10; ++i) trigger.onClick.invoke();
    step();
    EXPECT_FALSE(panel.activeSelf());
    trigger.onClick.invoke();
    step();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(cheat.attributionToken->text(), "tok42");

    cheat.mainPopup->close(true);
    EXPECT_FALSE(panel.activeSelf());
    // This is the twelfth tap. Closing does not start the count again, so one tap is enough, and
    // here the panel is open without a frame in between.
    trigger.onClick.invoke();
    EXPECT_TRUE(panel.activeSelf()) << "later taps open it again";
}

// The panel's fields are typed into as any field: what the keyboard sends shows in them.
TEST_F(CheatTest, ThePanelsFieldsShowWhatIsTyped) {
    Cheat& cheat = panelOnHud();
    cheat.mainPopup->show(true);
    engine::InputField& wave = *cheat.indexWave;
    // The field needs the focus before the keyboard reaches it. The text goes 12, then 1 after the
    // backspace, then 14, and submit gives the focus up.
    wave.activateInputField();
    engine::TextInput::type("12");
    engine::TextInput::backspace();
    engine::TextInput::type("4");
    engine::TextInput::submit();
    EXPECT_EQ(wave.text(), "14");
    ASSERT_TRUE(wave.textComponent);
    EXPECT_EQ(wave.textComponent->text(), "14");
    EXPECT_FALSE(wave.isFocused());
}

TEST_F(CheatTest, TheSandboxSwitchIsStoredAndReadBackSilently) {
    // Stored before the panel is built, since the switch takes its first position from the
    // preference.
    engine::PreferenceStore::current().setInt(engine::IAttributionService::SandboxPreferenceKey, 1);
    Cheat& cheat = panelOnHud();
    EXPECT_TRUE(cheat.attributionSandbox->isOn());
    cheat.mainPopup->show(true);
    cheat.attributionSandbox->isOn(false);
    // The fallback is -1, so 0 can only be a value that was written, not a missing key.
    EXPECT_EQ(engine::PreferenceStore::current().getInt(engine::IAttributionService::SandboxPreferenceKey, -1), 0);
}

TEST_F(CheatTest, CurrenciesAreGrantedAndStopAtTheTopOfTheRange) {
    Cheat& cheat = panelOnHud();
    // Read first because the HUD fixture may start with any balance; the checks below are on the
    // difference.
    const int coins = hub().Coin(), gems = hub().Gem();
    cheat.AddCoin();
    cheat.AddGem();
    EXPECT_EQ(hub().Coin(), coins + 100000);
    EXPECT_EQ(hub().Gem(), gems + 10000);
    EXPECT_EQ(saved().Coin(), coins + 100000) << "saved like any grant";
    // Only 5 below the limit, so a plain addition of 100000 would overflow the int. The grant has
    // to stop at INT_MAX instead of wrapping to a negative balance.
    hub().SetCoin(INT_MAX - 5, "Cheat");
    cheat.AddCoin();
    EXPECT_EQ(hub().Coin(), INT_MAX);
}

TEST_F(CheatTest, BattleButtonsOutsideABattleDoNothing) {
    Cheat& cheat = panelOnHud();
    // Subscribed before the buttons are used, so an end of wave sent by any of the calls below is
    // caught.
    Heard<Trovek::EndWaveEvent> ends;
    // The fields hold usable values, so it is the absence of a battle that stops the buttons and
    // not an empty field.
    type(cheat.inputFieldWeaponID, "21");
    type(cheat.slot, "2");
    type(cheat.indexWave, "3");
    cheat.ClearWeapon();
    cheat.SpawnWeapon();
    cheat.SpawnSlot();
    cheat.JumpWave();
    cheat.PassWave();
    cheat.PassChapter();
    cheat.AddStar();  // no battle hero: refused and logged by the hub
    log().clear();
    // Gives anything the buttons might have delayed the time to arrive before the lists are
    // checked.
    stepSeconds(0.5f);
    EXPECT_TRUE(ends.events.empty());
    EXPECT_TRUE(Trovek::WeaponUIHandler::overrideWeapon.empty()) << "nothing waits for the next battle";
}

// The first launch starts in a battle: the panel on the HUD steers its board.
class CheatInBattleTest : public CheatTest {
protected:
    void SetUp() override {
        CheatTest::SetUp();
        // No first-game flag is stored here, unlike in the listener test at the end, so the boot
        // goes on into a battle. The long wait covers the loading; board and panel can be looked
        // up only after it.
        ASSERT_TRUE(HomeSceneLoader::Boot());
        stepSeconds(12.0f);
        board = Trovek::InteractableObjectManager::Instance().get();
        ASSERT_TRUE(board) << "a battle runs";
        cheat = world().findObjectOfType<Cheat>();
        ASSERT_TRUE(cheat) << "the debug build's HUD holds the panel";
    }
    // The offer the call added to the row.
    Trovek::InteractableObject* added(const std::function<void()>& call) {
        // The row is noted before the call and compared by pointer afterwards, so the result is
        // the first offer that was not there before. If the call adds nothing the result is null,
        // which the callers assert against.
        const auto before = board->Offers();
        call();
        for (Trovek::InteractableObject* offer : board->Offers())
            if (std::find(before.begin(), before.end(), offer) == before.end()) return offer;
        return nullptr;
    }
    Trovek::InteractableObjectManager* board = nullptr;
    Cheat* cheat = nullptr;
};

TEST_F(CheatInBattleTest, SpawnSlotMakesOneTwoOrThreeCellPieces) {
    const std::vector<std::pair<std::string, InteractableObjectType>> table = {{"1", InteractableObjectType::Slot1},
                                                                               {"2", InteractableObjectType::Slot2},
                                                                               {"7", InteractableObjectType::Slot3},
                                                                               {"x", InteractableObjectType::Slot3}};
    // Only 1 and 2 choose their own size; 7 and the unreadable x both end at three cells. The
    // pieces of earlier rounds may still be in the row, which is why each round compares with the
    // row as it stands.
    for (const auto& [text, expected] : table) {
        type(cheat->slot, text);
        Trovek::InteractableObject* piece = added([&] { cheat->SpawnSlot(); });
        ASSERT_TRUE(piece) << text;
        EXPECT_EQ(piece->Type(), expected) << text;
    }
}

TEST_F(CheatInBattleTest, SpawnWeaponQueuesAnExistingIdAndOffersAWeaponEitherWay) {
    // The typed number becomes the id Weapon21. It is queued as an override and used up by the
    // offer made in the same call, so the queue is empty again at once.
    type(cheat->inputFieldWeaponID, "21");
    Trovek::InteractableObject* chosen = added([&] { cheat->SpawnWeapon(); });
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(chosen->Config());
    EXPECT_EQ(chosen->Config()->ID, "Weapon21");
    EXPECT_TRUE(Trovek::WeaponUIHandler::overrideWeapon.empty()) << "the offer took it";

    // No weapon has this id, so nothing may be queued: an id left behind would turn up in some
    // later offer.
    type(cheat->inputFieldWeaponID, "999");
    Trovek::InteractableObject* ordinary = added([&] { cheat->SpawnWeapon(); });
    ASSERT_TRUE(ordinary) << "the ordinary offer is still made";
    EXPECT_TRUE(Trovek::WeaponUIHandler::overrideWeapon.empty());
}

TEST_F(CheatTest, ADayOnTheGameClockIsANewDayForGameClockLoopsOnly) {
    Cheat& cheat = panelOnHud();
    // Energy, on the game clock: empty, last gain just now.
    record().lastTimeEnergy = TrovekUtility::Now();
    // Empty, with the last gain at the present moment, so no energy is due yet and a full bar
    // later can come only from the added day.
    hub().Energy(0);
    // A video buy button whose two videos of today are used.
    engine::SceneObject& cell = engine::SceneObject::create("Cell", false);
    auto& shop = cell.addComponent<ItemShop>();
    shop.manualData = true;
    shop.manualDataConfig.id = "FreeChest";
    shop.manualDataConfig.rewards = {ItemWithQuantity(&item("Coin"), 10)};
    PaymentWay way;
    way.paymentType = PaymentType::ADS;
    // Two videos a day. The saved count below is of videos used, so 2 of 2 leaves none and the
    // video layer is hidden.
    way.countFreeWatch = 2;
    shop.manualDataConfig.paymentWays = {way};
    engine::SceneObject& b = engine::SceneObject::create("Button0", cell.transform());
    b.addComponent<engine::Button>();
    auto& buy = b.addComponent<ButtonBuy>();
    buy.layerAds = &engine::SceneObject::create("Ads", b.transform());
    buy.layerAdsText = &engine::SceneObject::create("AdsText", buy.layerAds->transform()).addComponent<engine::Text>();
    buy.timeCountDownADS = &engine::SceneObject::create("CountDown", b.transform()).addComponent<engine::Text>();
    PriceItem widget;
    widget.price = &engine::SceneObject::create("Price", b.transform()).addComponent<engine::Text>();
    buy.priceItems.push_back(widget);
    // Count and time are saved under separate keys, both made from the offer's id and ending in
    // the button's index, 0. The time is taken from the game clock, the one this button compares
    // with.
    PurchaseSave::Set("FreeChest0", 2);
    PurchaseSave::Set("FreeChest_Time0", TrovekUtility::Now());
    // A free coin item whose claims of today (device clock) are used.
    auto& left = engine::AssetDatabase::current().create<engine::SharedVariable<int>>("CoinsLeft");
    engine::SceneObject& freeObject = engine::SceneObject::create("FreeCoin", false);
    auto& free = freeObject.addComponent<FreeItem>();
    free.freeCount = 3;
    free.freeVariable = &left;
    free.countFreeText = &engine::SceneObject::create("Count", freeObject.transform()).addComponent<engine::Text>();
    // This number is of claims left, not used: 0 shows as Free (0) even though freeCount is 3.
    PurchaseSave::Set("FreeItem_Coin", 0);
    // Stamped with the device clock, unlike the video button's time. That is the difference this
    // test is about.
    PurchaseSave::Set("FreeItem_Coin_Time", deviceClock().now());
    // Both objects were kept inactive until now, so they are enabled with their fields wired and
    // their saved counts in place.
    cell.setActive(true);
    freeObject.setActive(true);
    step();
    // Both loops must be used up before the day is added, or the checks after it would prove
    // nothing.
    ASSERT_FALSE(buy.layerAds->activeSelf());
    ASSERT_EQ(free.countFreeText->text(), "Free (0)");

    cheat.ADDDay();
    step();
    EXPECT_EQ(hub().Energy(), GameConfig::Instance()->maxEnergy) << "a day of energy came in";
    // Off and on again makes both read their clocks anew. They get the same treatment, so the
    // different results come from the clocks alone.
    for (engine::SceneObject* o : {&cell, &freeObject}) {
        o->setActive(false);
        o->setActive(true);
    }
    step();
    EXPECT_TRUE(buy.layerAds->activeSelf());
    EXPECT_EQ(buy.layerAdsText->text(), "Free \nx2") << "a new day for the video button";
    EXPECT_EQ(free.countFreeText->text(), "Free (0)") << "the device's day has not changed";
    EXPECT_EQ(TrovekUtility::AdditionTime(), engine::TimeSpan::fromDays(1));
    // One day is 24 x 60 x 60 = 86400 seconds, and the offset is saved as a double, so it can
    // outlast the session.
    EXPECT_EQ(engine::SaveStore::current().load("AdditionTime1", 0.0), 86400.0);
}

TEST_F(CheatTest, EveryInventoryListenerTakesAnEventWithoutAStack) {
    // The game at home, as a launch builds it: the HUD counters and energy, the home
    // buttons and their dots, the controller's modules.
    engine::SaveStore::current().save("FirstGame", false);
    // With the flag stored as false the boot stops at home, where the listeners named above are
    // built.
    ASSERT_TRUE(HomeSceneLoader::Boot());
    stepSeconds(6.5f);
    Cheat* cheat = world().findObjectOfType<Cheat>();
    ASSERT_TRUE(cheat);
    // Every other kind that listens to the event, unwired, as a screen could leave it.
    engine::SceneObject& bare = engine::SceneObject::create("Listeners", false);
    // Every listener gets its own child of the inactive parent, so none is enabled while being
    // added; setActive below then enables them all together.
    auto on = [&](auto adder) { adder(engine::SceneObject::create("L", bare.transform())); };
    on([](engine::SceneObject& o) { o.addComponent<ButtonGroupController>(); });
    on([](engine::SceneObject& o) { o.addComponent<Dravon::UI::BoxEnergy>(); });
    on([](engine::SceneObject& o) { o.addComponent<InventorySlotDisplay>(); });
    on([](engine::SceneObject& o) { o.addComponent<PanelTalent>(); });
    on([](engine::SceneObject& o) { o.addComponent<AvatarItem>(); });
    on([](engine::SceneObject& o) { o.addComponent<InventoryPanel>(); });
    on([](engine::SceneObject& o) { o.addComponent<EquipmentSlot>(); });
    on([](engine::SceneObject& o) { o.addComponent<PetEquipmentSlot>(); });
    bare.setActive(true);
    step();
    // On the bus at least the dots' three inventory modules and the six bare bus listeners;
    // the counters and the energy box (and the game manager) take the shared channel.
    EXPECT_GE(engine::EventBus::SubscriberCount<BehaviorInventoryEvent>(), 9u);
    // Drops what the boot logged, so the check at the end sees only lines from the events and
    // clock buttons.
    log().clear();

    Inventory* main = hub().MainGameInventory();
    // Each kind goes out three times: on the bus with the main inventory, on the bus with no
    // inventory either, and on the shared channel. That makes nine events, and the stack is null
    // in all of them.
    for (BehaviorType kind : {BehaviorType::Normal, BehaviorType::Equip, BehaviorType::UnEquip}) {
        engine::EventBus::Raise(BehaviorInventoryEvent{main, 0, nullptr, kind});
        engine::EventBus::Raise(BehaviorInventoryEvent{nullptr, 0, nullptr, kind});
        InventoryUltis::onInventoryChangeEvent.invoke(BehaviorInventoryEvent{main, 0, nullptr, kind});
    }
    // After the hand-made events come the panel's own calls, so the refresh they send is tried on
    // the same listeners.
    cheat->Add1Hour();
    cheat->ADDDay();
    cheat->Add1Week();
    step();
    // A listener that copes badly may only log an error, so the log is checked too. Warnings and
    // lower levels pass.
    for (const auto& line : log().lines()) EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
    log().clear();
}

}  // namespace
}  // namespace hud_test
