// The small HUD widgets: the staggered appearance, the shared object registration, the
// global camera, the shop's reward cells and the toast button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/TrovekUtility.h"
#include "data/inventory/BaseItem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateMachine.h"
#include "home/AnimationQueue.h"
#include "home/GlobalCamera.h"
#include "home/RegisterGOAddress.h"
#include "home/RewardItemShop.h"
#include "home/ShowToast.h"
#include "home/ShowToastEvent.h"
#include "support/WorldTest.h"

using RPG::Scripts::Inventory::BaseItem;

namespace {

// Built straight on WorldTest: no game content is loaded, so each test creates the assets and
// objects it needs.
class HudWidgetsTest : public testing_support::WorldTest {};

TEST_F(HudWidgetsTest, TheQueueShowsOneElementPerDelayOfGameTimeAndStopsWhenDisabled) {
    // Created inactive so that the elements and the delay are set before the queue is first
    // enabled.
    engine::SceneObject& holder = engine::SceneObject::create("Offers", false);
    auto& queue = holder.addComponent<AnimationQueue>();
    std::vector<UIElement*> cards;
    for (int i = 0; i < 3; ++i) {
        auto& card = engine::SceneObject::create("Card" + std::to_string(i), holder.transform()).addComponent<UIElement>();
        queue.elements.emplace_back(&card);
        cards.push_back(&card);
    }
    queue.delay = 0.25f;
    // One digit per card in queue order, 1 for active: "110" means the first two are shown.
    auto shown = [&] {
        std::string out;
        for (UIElement* card : cards) out += card->sceneObject().activeSelf() ? "1" : "0";
        return out;
    };
    holder.setActive(true);
    // The first card appears on enabling, without waiting for a delay. The second is due at 0.25
    // seconds and the third at 0.5, so 0.3 seconds gives "110".
    EXPECT_EQ(shown(), "100");
    stepSeconds(0.3f);
    EXPECT_EQ(shown(), "110");
    queue.enabled(false);
    // Long enough for the third card to appear if the queue were still running.
    stepSeconds(1.0f);
    EXPECT_EQ(shown(), "110");
    queue.enabled(true);  // starts over
    EXPECT_EQ(shown(), "100");
    // Counted from the restart, 0.55 seconds passes both remaining delays (0.25 and 0.5).
    stepSeconds(0.55f);
    EXPECT_EQ(shown(), "111");
}

// Two objects share one address variable. The last one activated holds it, and an object being
// deactivated clears it only if it is still the holder; otherwise closing an old screen would wipe
// the entry of the one that replaced it.
TEST_F(HudWidgetsTest, ARegistrationIsClearedOnlyByTheObjectItHolds) {
    auto& address = engine::AssetDatabase::current().create<GameObjectVariable>("ChestButton");
    engine::SceneObject& first = engine::SceneObject::create("First", false);
    first.addComponent<Dravon::UI::RegisterGOAddress>().gameObjectAddress = &address;
    engine::SceneObject& second = engine::SceneObject::create("Second", false);
    second.addComponent<Dravon::UI::RegisterGOAddress>().gameObjectAddress = &address;
    first.setActive(true);
    second.setActive(true);
    EXPECT_EQ(address.value().get(), &second);
    // The address already points to the second object, so the first one leaving must not touch it.
    first.setActive(false);
    EXPECT_EQ(address.value().get(), &second);
    second.setActive(false);
    EXPECT_EQ(address.value().get(), nullptr);

    // The same rule for the static camera reference: GlobalCamera sets it on activation, and here
    // another camera takes it over before the first is switched off.
    engine::SceneObject& uiCamera = engine::SceneObject::create("UICamera", false);
    auto& camera = uiCamera.addComponent<engine::Camera>();
    uiCamera.addComponent<GlobalCamera>();
    uiCamera.setActive(true);
    EXPECT_EQ(TrovekUtility::GlobalCamera.get(), &camera);
    engine::SceneObject& other = engine::SceneObject::create("Other");
    TrovekUtility::GlobalCamera = &other.addComponent<engine::Camera>();
    uiCamera.setActive(false);
    EXPECT_TRUE(TrovekUtility::GlobalCamera);  // not its camera any more: left alone
}

TEST_F(HudWidgetsTest, AShopCellShowsItsLineAndSpecialItemsInTheirState) {
    auto& assets = engine::AssetDatabase::current();
    BaseItem& gem = assets.create<BaseItem>("Gem");
    gem.ID = "Gem";
    BaseItem& coin = assets.create<BaseItem>("Coin");
    coin.ID = "Coin";

    // Kept inactive until texts, icon, state machine and special items are all wired, so that the
    // cell never wakes up half set.
    engine::SceneObject& cellObject = engine::SceneObject::create("Cell", false);
    auto& cell = cellObject.addComponent<Dravon::UI::RewardItemShop>();
    cell.quantityTxt = &engine::SceneObject::create("Amount", cellObject.transform()).addComponent<engine::Text>();
    cell.iconItem = &engine::SceneObject::create("Icon", cellObject.transform()).addComponent<engine::Image>();
    engine::SceneObject& glow = engine::SceneObject::create("Glow", cellObject.transform());
    auto& fsm = cellObject.addComponent<engine::VisualStateMachine>();
    // The two states differ only in whether the glow is active, which makes the chosen state
    // visible on an object as well as by name.
    fsm.states = {{"Normal", {{&glow, false}}, {}, {}}, {"Special", {{&glow, true}}, {}, {}}};
    fsm.transitions = {{"", "toNormal", "Normal"}, {"", "toSpecial", "Special"}};
    cell.stateMachine = &fsm;
    cell.specialItems.emplace_back(&gem);
    cellObject.setActive(true);

    // The gem is in specialItems, so the cell goes to "Special". Below a thousand the amount is
    // shown as it is, here "30".
    cell.setData(std::make_shared<ItemWithQuantity>(&gem, 30));
    EXPECT_EQ(fsm.currentState(), "Special");
    EXPECT_TRUE(glow.activeSelf());
    EXPECT_EQ(cell.quantityTxt->text(), "30");
    // The same cell is reused for an ordinary item and must leave the special state, or the glow
    // would stay on.
    cell.ShowReward(std::make_shared<ItemWithQuantity>(&coin, 1500));
    EXPECT_EQ(fsm.currentState(), "Normal");
    EXPECT_FALSE(glow.activeSelf());

    // 12500 becomes 12.50 thousand behind a small "x". GetAmountFormText takes that prefix off
    // again and returns text without one unchanged.
    EXPECT_EQ(Dravon::UI::RewardItem::GetTextDisplay(12500), "<size=80%>x</size>12.50K");
    EXPECT_EQ(Dravon::UI::RewardItem::GetAmountFormText("<size=80%>x</size>12.50K"), "12.50K");
    EXPECT_EQ(Dravon::UI::RewardItem::GetAmountFormText("7"), "7");
    // Counting up from the shown 1500 to 30000 over one second of real time.
    cell.DoAnimateIncreaseAmount(30000, 1.0f);
    // Halfway through the second, so the count must not have reached its end value yet. The exact
    // number is left open.
    stepSeconds(0.5f);
    const std::string midway = Dravon::UI::RewardItem::GetAmountFormText(cell.quantityTxt->text());
    EXPECT_NE(midway, "1.500");
    EXPECT_NE(midway, "30K");
    // 1.1 seconds in all, past the one-second duration, so the text has settled. A round thousand
    // is written without decimals: "30K", not "30.00K".
    stepSeconds(0.6f);
    EXPECT_EQ(cell.quantityTxt->text(), "<size=80%>x</size>30K");
    // The plain text drops the size tags but keeps the "x" between them.
    EXPECT_EQ(cell.quantityTxt->plainText(), "x30K");
}

TEST_F(HudWidgetsTest, TheToastButtonRaisesItsText) {
    struct Listener : engine::IBusListener<ShowToastEvent> {
        std::vector<std::string> texts;
        void OnBusEvent(const ShowToastEvent& e) override { texts.push_back(e.toastString); }
    } listener;
    engine::EventBus::Subscribe<ShowToastEvent>(&listener);
    engine::SceneObject& o = engine::SceneObject::create("Locked");
    auto& button = o.addComponent<engine::Button>();
    auto& toast = o.addComponent<ShowToast>();
    toast.stringToast = RPG::Scripts::Core::LocalizeString("Unlock at chapter 2-5");
    toast.button = &button;
    // The component was added to an active object before its button was assigned. Switching it off
    // and on lets it hook up with the button in place.
    toast.enabled(false);
    toast.enabled(true);
    button.onClick.invoke();
    // One text comes from the click and one from this direct call. A button hooked up twice would
    // give three.
    toast.Toast();
    // The listener is a local variable, so it has to leave the bus before it goes out of scope.
    engine::EventBus::Unsubscribe<ShowToastEvent>(&listener);
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"Unlock at chapter 2-5", "Unlock at chapter 2-5"}));
}

}  // namespace
